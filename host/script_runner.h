// Runs a parsed desktop script against a desktop session, line by line, and
// stops at the first line it cannot run.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "desktop_session.h"
#include "input_plan.h"
#include "script_parser.h"

namespace korvane::host {

struct ScriptFailure {
    int line = 0;
    std::string message;
};

struct RunnerSettings {
    // `start NAME` of a module not built yet prints a note instead of failing
    // (the default session starts programs that may not exist yet).
    bool skipMissingModules = false;
};

class ScriptRunner {
public:
    // Dumps without a file go to `output`; notes that do not stop the script go to `notes`.
    ScriptRunner(DesktopSession& session, RunnerSettings settings, std::ostream& output, std::ostream& notes);

    // Runs the lines in order; the failure of the first line that cannot run.
    std::optional<ScriptFailure> Run(const std::vector<ScriptLine>& lines);

private:
    Outcome Execute(const Command& command);
    void BeginCommand();
    void Perform(const InputPlan& plan);
    // Where the next input plan of the current command starts.
    std::uint32_t NextOffset() const;

    Outcome Run(const ScreenCommand& command);
    Outcome Run(const WindirCommand& command);
    Outcome Run(const AppCommand& command);
    Outcome Run(const StartCommand& command);
    Outcome Run(const MouseMoveCommand& command);
    Outcome Run(const MouseButtonCommand& command);
    Outcome Run(const ClickCommand& command);
    Outcome Run(const ClickTextCommand& command);
    Outcome Run(const DoubleClickCommand& command);
    Outcome Run(const DragCommand& command);
    Outcome Run(const MenuCommand& command);
    Outcome Run(const KeyCommand& command);
    Outcome Run(const TypeCommand& command);
    Outcome Run(const WaitCommand& command);
    Outcome Run(const DoCommand& command);
    Outcome Run(const SetResourcesCommand& command);
    Outcome Run(const SetFreeSpaceCommand& command);
    Outcome Run(const DumpCommand& command);
    Outcome Run(const ScreenshotCommand& command);
    Outcome Run(const EndSessionCommand& command);
    Outcome Run(const BootCommand& command);
    Outcome CheckEdges(const win16::host::WindowSummary& window, const DoCommand& command);

    DesktopSession& session_;
    RunnerSettings settings_;
    std::ostream& output_;
    std::ostream& notes_;
    CommandClock clock_;
    std::optional<std::uint32_t> lastEventOffset_;
    int currentLine_ = 0;
    // Where a script's endsession ended the session; later commands need a boot first.
    std::optional<int> endedOnLine_;
};

}  // namespace korvane::host
