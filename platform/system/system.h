// The one owner of all platform state: a simulated desktop. Every API call
// reaches the desktop it belongs to through System::Current(), so that a test
// can boot a fresh desktop for each case.
//
// This is the platform's composition root: it builds and wires the kernel,
// USER and GDI subsystems, so it sits above all of them. The layers below
// include only this header, which names the subsystems without defining them;
// what the subsystems are is known to system.cpp alone.
#pragma once

#include <cassert>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace win16 {

class Clock;
class Scheduler;
class ModuleLoader;
class WindowManager;
class InputQueue;
class HookRegistry;
class Graphics;
struct SystemFigures;
class GlobalMemory;
class FileTable;
struct MenuSystem;
class Task;
class DeferredPlacements;
struct ActivationState;
struct PendingPaint;
class LowMemoryPool;
class WaitingWork;

struct SystemConfig {
    int screenWidth = 640;
    int screenHeight = 480;
    std::filesystem::path windowsDirectory;
    std::vector<std::filesystem::path> moduleDirectories;
};

class System {
public:
    explicit System(const SystemConfig& config);
    ~System();
    System(const System&) = delete;
    System& operator=(const System&) = delete;

    // The desktop that API calls act on. Exactly one exists at a time.
    // Inline: nearly every API call and many platform functions ask for it.
    static System& Current() {
        assert(current_ != nullptr && "no desktop has been booted");
        return *current_;
    }
    static bool Exists() { return current_ != nullptr; }

    const SystemConfig& config() const { return config_; }
    Clock& clock() { return *clock_; }
    Scheduler& scheduler() { return *scheduler_; }
    ModuleLoader& modules() { return *modules_; }
    WindowManager& windows() { return *windows_; }
    InputQueue& input() { return *input_; }
    HookRegistry& hooks() { return *hooks_; }
    Graphics& graphics() { return *graphics_; }
    SystemFigures& figures() { return *figures_; }
    GlobalMemory& memory() { return *memory_; }
    FileTable& files() { return *files_; }
    MenuSystem& menus() { return *menus_; }
    DeferredPlacements& placements() { return *placements_; }
    ActivationState& activation() { return *activation_; }
    PendingPaint& pendingPaint() { return *pendingPaint_; }
    LowMemoryPool& lowMemory() { return *lowMemory_; }

    // Starts program module `name` as a new task. Returns an empty string,
    // or why the program could not be started (no code of it has run then).
    std::string StartProgram(const std::string& name, const std::string& commandLine, int showCommand);

    // Work the host hands to the system task, which runs it on a task's
    // stack so that it may send messages like any program.
    void RunOnSystemTask(std::function<void()> work);
    Task& SystemTask() { return *systemTask_; }

    // Asks every program WM_QUERYENDSESSION; when all agree, sends
    // WM_ENDSESSION and ends the session. Runs on a task.
    bool EndSession();
    bool SessionEnded() const { return sessionEnded_; }

private:
    static System* current_;

    friend class WaitingWork;
    void SystemTaskLoop();
    void CloseOtherTasksLoops();
    void FinishProgram(Task& task, int exitCode);
    void ReleaseProgram(Task& task);

    SystemConfig config_;
    // Declared first so that it goes last, after everything that frees into it.
    std::unique_ptr<LowMemoryPool> lowMemory_;
    std::unique_ptr<Clock> clock_;
    std::unique_ptr<SystemFigures> figures_;
    std::unique_ptr<Graphics> graphics_;
    std::unique_ptr<HookRegistry> hooks_;
    std::unique_ptr<InputQueue> input_;
    std::unique_ptr<WindowManager> windows_;
    // Tells the scheduler which waiting task has work; outlives it.
    std::unique_ptr<WaitingWork> waitingWork_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ModuleLoader> modules_;
    std::unique_ptr<GlobalMemory> memory_;
    std::unique_ptr<FileTable> files_;
    std::unique_ptr<MenuSystem> menus_;
    std::unique_ptr<DeferredPlacements> placements_;
    std::unique_ptr<ActivationState> activation_;
    std::unique_ptr<PendingPaint> pendingPaint_;
    Task* systemTask_ = nullptr;
    std::deque<std::function<void()>> systemWork_;
    bool sessionEnded_ = false;
};

}  // namespace win16
