#include "system/system.h"

#include <cassert>
#include <cstring>

#include "gdi/box.h"
#include "gdi/graphics.h"
#include "kernel/clock.h"
#include "kernel/file_table.h"
#include "kernel/global_memory.h"
#include "kernel/low_memory.h"
#include "kernel/module_loader.h"
#include "kernel/scheduler.h"
#include "kernel/system_figures.h"
#include "user/activation.h"
#include "user/hooks.h"
#include "user/input.h"
#include "user/menu.h"
#include "user/modal_loop.h"
#include "user/painting.h"
#include "user/placement.h"
#include "user/task_switching.h"
#include "user/window_manager.h"

namespace win16 {

System* System::current_ = nullptr;

// What a waiting task may have to do besides its posted messages: the
// host's work for the system task, input at the head of the queue for one
// of its windows, or a window to paint.
class WaitingWork final : public Scheduler::WorkProbe {
public:
    explicit WaitingWork(System& system) : system_(system) {}

    bool HasWork(Task& task) override {
        if (&task == system_.systemTask_ && !system_.systemWork_.empty()) return true;
        return system_.input_->HasInputFor(task, system_.scheduler_->CurrentLook()) || HasPaintFor(task);
    }

private:
    System& system_;
};

LRESULT DesktopWindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void DestroyWindowsOfTask(HTASK task);
void RegisterControlClasses();

System::System(const SystemConfig& config) : config_(config) {
    assert(current_ == nullptr && "only one desktop at a time");
    lowMemory_ = std::make_unique<LowMemoryPool>();
    current_ = this;
    clock_ = std::make_unique<Clock>();
    figures_ = std::make_unique<SystemFigures>();
    memory_ = std::make_unique<GlobalMemory>();
    files_ = std::make_unique<FileTable>();
    menus_ = std::make_unique<MenuSystem>();
    placements_ = std::make_unique<DeferredPlacements>();
    activation_ = std::make_unique<ActivationState>();
    pendingPaint_ = std::make_unique<PendingPaint>();
    graphics_ = std::make_unique<Graphics>(config.screenWidth, config.screenHeight);
    hooks_ = std::make_unique<HookRegistry>();
    input_ = std::make_unique<InputQueue>();
    windows_ = std::make_unique<WindowManager>(config.screenWidth, config.screenHeight);
    waitingWork_ = std::make_unique<WaitingWork>(*this);
    scheduler_ = std::make_unique<Scheduler>(*waitingWork_);
    modules_ = std::make_unique<ModuleLoader>(config.moduleDirectories);
    systemTask_ = scheduler_->CreateTask(nullptr, 0, [this] { SystemTaskLoop(); });
    assert(systemTask_ != nullptr && "no memory for the system task");
    systemTask_->MarkAsSystemTask();
    windows_->CreateDesktop(systemTask_->Handle(), DesktopWindowProcedure);
    RegisterControlClasses();
    InvalidateScreenRect(Box{0, 0, config.screenWidth, config.screenHeight}.ToRect());
}

System::~System() {
    // Tasks stop where they are; modules go without WEP, as at power-off.
    scheduler_.reset();
    modules_.reset();
    current_ = nullptr;
}

void System::RunOnSystemTask(std::function<void()> work) {
    systemWork_.push_back(std::move(work));
    scheduler_->NoteActivity();
}

// The system task owns the desktop window and the Task List, and carries
// out the host's work.
void System::SystemTaskLoop() {
    for (;;) {
        while (!systemWork_.empty()) {
            auto work = std::move(systemWork_.front());
            systemWork_.pop_front();
            work();
        }
        MSG message;
        if (PeekMessage(&message, 0, 0, 0, PM_REMOVE | PM_NOYIELD)) {
            if (!TaskListTakesMessage(message)) DispatchMessage(&message);
            continue;
        }
        if (systemWork_.empty()) scheduler_->WaitForWork();
    }
}

std::string System::StartProgram(const std::string& name, const std::string& commandLine, int showCommand) {
    LoadResult loaded = modules_->Load(name);
    if (loaded.module == nullptr) return loaded.error;
    Module& module = *loaded.module;
    // The name is taken before a failed start releases the module.
    const std::string moduleName = module.Name();
    if (module.IsLibrary() || module.Definition().lpfnWinMain == nullptr) {
        modules_->Release(module);
        return "module " + moduleName + " is not a program";
    }
    const HINSTANCE instance = modules_->NewInstance(module);
    const HINSTANCE previous = modules_->OtherInstance(module, instance);
    std::vector<Module*> libraries = loaded.freshLibraries;
    Task* task = scheduler_->CreateTask(&module, instance, [this, &module, instance, previous, libraries, commandLine, showCommand] {
        Task& self = *scheduler_->Current();
        for (Module* library : libraries) modules_->RunLibMain(*library);
        // The command line lives below 4 GB for the whole run of WinMain.
        char* line = static_cast<char*>(AllocateLowMemory(commandLine.size() + 1));
        std::memcpy(line, commandLine.c_str(), commandLine.size() + 1);
        const int exitCode =
            module.Definition().lpfnWinMain(instance, previous, line, static_cast<INT>(showCommand));
        FreeLowMemory(line, commandLine.size() + 1);
        FinishProgram(self, exitCode);
    });
    if (task == nullptr) {
        modules_->FreeInstance(instance);
        // Libraries loaded for this start were never initialised, so they go without WEP.
        modules_->Release(module);
        return "cannot start " + moduleName + ": too many tasks are running";
    }
    task->SetModuleName(moduleName);
    return {};
}

// A menu or tracking loop of another task closes before the programs are
// asked: it holds the mouse, and its task must be free to answer.
void System::CloseOtherTasksLoops() {
    constexpr int kMostNestedLoops = 8;
    for (int loops = 0; loops < kMostNestedLoops; ++loops) {
        Window* captured = windows_->Find(GetCapture());
        Task* caller = scheduler_->Current();
        if (captured == nullptr || caller == nullptr || captured->task == caller->Handle()) return;
        CancelCaptureLoop();
        scheduler_->YieldTurn();
    }
}

void System::FinishProgram(Task& task, int exitCode) {
    task.SetExitCode(static_cast<INT>(exitCode));
    DestroyWindowsOfTask(task.Handle());
    ReleaseProgram(task);
}

// What a program holds besides its windows goes when it ends: its hooks, its
// instance, its classes once no instance is left, and its use of the module.
void System::ReleaseProgram(Task& task) {
    hooks_->RemoveInstalledBy(task.Handle());
    Module* module = task.OwnerModule();
    if (module == nullptr) return;
    modules_->FreeInstance(task.Instance());
    if (modules_->InstanceCount(*module) == 0) windows_->UnregisterClassesOf(module->Handle());
    task.DetachModule();
    modules_->Release(*module);
}

bool System::EndSession() {
    CloseOtherTasksLoops();
    std::vector<HWND> asked;
    for (HWND handle : std::vector<HWND>(windows_->TopLevelWindows())) {
        Window* window = windows_->Find(handle);
        if (window == nullptr || window->task == systemTask_->Handle()) continue;
        asked.push_back(handle);
        if (SendMessage(handle, WM_QUERYENDSESSION, 0, 0) == 0) {
            for (HWND other : asked) SendMessage(other, WM_ENDSESSION, FALSE, 0);
            return false;
        }
    }
    for (HWND handle : asked) SendMessage(handle, WM_ENDSESSION, TRUE, 0);
    sessionEnded_ = true;
    // The session is over: programs stop where they are, without further
    // messages. Everything else ends as at a program's normal end, so that a
    // program started afterwards loads its modules afresh.
    Task* caller = scheduler_->Current();
    std::vector<Task*> ending;
    for (const auto& [handle, task] : scheduler_->Tasks()) {
        if (task.get() == systemTask_ || task.get() == caller || task->State() == TaskState::Finished) continue;
        ending.push_back(task.get());
    }
    for (Task* task : ending) {
        for (HWND gone : windows_->DiscardWindowsOf(task->Handle())) activation_->Forget(gone);
        scheduler_->Stop(*task);
        ReleaseProgram(*task);
    }
    scheduler_->NoteActivity();
    return true;
}

}  // namespace win16

WIN16API BOOL ExitWindows(DWORD /*dwReturnCode*/, UINT /*reserved*/) {
    return win16::System::Current().EndSession() ? TRUE : FALSE;
}
