// The one owner of all platform state: a simulated desktop. Every API call
// reaches the desktop it belongs to through System::Current(), so that a test
// can boot a fresh desktop for each case.
#pragma once

#include <filesystem>
#include <memory>
#include <vector>

namespace win16 {

class Clock;
class Scheduler;
class ModuleLoader;
class WindowManager;
class InputQueue;
class HookRegistry;
class Graphics;
class SystemFigures;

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
    static System& Current();
    static bool Exists();

    const SystemConfig& config() const { return config_; }
    Clock& clock() { return *clock_; }
    Scheduler& scheduler() { return *scheduler_; }
    ModuleLoader& modules() { return *modules_; }
    WindowManager& windows() { return *windows_; }
    InputQueue& input() { return *input_; }
    HookRegistry& hooks() { return *hooks_; }
    Graphics& graphics() { return *graphics_; }
    SystemFigures& figures() { return *figures_; }

private:
    static System* current_;

    SystemConfig config_;
    std::unique_ptr<Clock> clock_;
    std::unique_ptr<SystemFigures> figures_;
    std::unique_ptr<Graphics> graphics_;
    std::unique_ptr<HookRegistry> hooks_;
    std::unique_ptr<InputQueue> input_;
    std::unique_ptr<WindowManager> windows_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ModuleLoader> modules_;
};

}  // namespace win16
