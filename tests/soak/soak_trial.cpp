#include "soak_trial.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "soak_invariants.h"
#include "soak_session.h"
#include "step_generator.h"

namespace korvane::soak {

namespace {

using nlohmann::json;

// The child writes one record a line: "L <line>" for each line before it
// runs, "F <index> <message>" for a failure, "M <step> <kB>" for memory.
class Reporter {
public:
    explicit Reporter(int fd) : stream_(fdopen(fd, "w")) {}
    void Line(const std::string& line) { Write("L " + line); }
    void Failure(std::size_t index, const std::string& message) { Write("F " + std::to_string(index) + " " + message); }
    void Memory(long step, long kilobytes) { Write("M " + std::to_string(step) + " " + std::to_string(kilobytes)); }

private:
    // A record must stay on one line for ReadReports, so line breaks in it become blanks. The
    // flush hands it to the pipe at once; records left in the buffer would be lost in a crash.
    void Write(const std::string& record) {
        std::string flat = record;
        for (char& c : flat) {
            if (c == '\n') c = ' ';
        }
        std::fprintf(stream_, "%s\n", flat.c_str());
        std::fflush(stream_);
    }
    FILE* stream_;
};

bool IsDemoProgram(const json& dump, const json& window) {
    for (const json& task : dump["tasks"]) {
        if (task["id"] == window["task"]) return task["module"] == "DEMOAPP";
    }
    return false;
}

// Reads the process's own resident size from Linux's /proc, where the figure is in kB. Without
// such a line the answer is 0, the same as a mark not reached.
long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    }
    return 0;
}

// The comment line after which every program should have ended.
const std::string kAllEnded = "# every program has ended";

class Child {
public:
    Child(const TrialPlan& plan, Reporter& report) : plan_(plan), report_(report), generator_(plan.seed) {}

    void Run() {
        // Taken before the first line runs, as the baseline for the comparison after closing.
        holdingsAtStart_ = HoldingsOf(session_.Dump());
        const bool replaying = !plan_.replay.empty();
        const std::vector<std::string> start = replaying ? plan_.replay : StepGenerator::SessionStart();
        for (const std::string& line : start) {
            // The check that every program has ended belongs to the closing
            // below, which a replay runs afresh.
            if (line != kAllEnded && !Step(line)) return;
        }
        for (long step = 1; !replaying && step <= plan_.steps; ++step) {
            // The generator gets a new dump each time, since the step before may have moved or
            // closed the windows it would pick.
            if (!Step(generator_.Next(session_.Dump()))) return;
            // Random input can close KORVANE, and it is started again at once. Those extra lines
            // are reported but do not count as generated steps.
            if (MainWindow(session_.Dump()) == nullptr && !RestartKorvane()) return;
            if (step == 1000) report_.Memory(1000, ResidentKilobytes());
            if (step == 10000) report_.Memory(10000, ResidentKilobytes());
        }
        if (plan_.closeAtEnd) CloseEverything();
    }

private:
    // Runs a line and checks; false once a rule is broken.
    bool Step(const std::string& line) {
        // What Run answers is ignored on purpose: a random line may name a window that has gone,
        // and that breaks no rule.
        report_.Line(line);
        ++index_;
        (void)session_.Run(line);
        json dump = session_.Dump();
        std::optional<std::string> broken = CheckEveryStep(dump);
        // The tiles are compared exactly only after this very line, while the census is fresh;
        // later the windows may have moved on.
        if (!broken && line == "start korvane") broken = CheckFreshMap(dump);
        if (broken) report_.Failure(index_ - 1, *broken);
        return !broken;
    }

    // The comment line is reported but not run, which gives a failure found here a line of its own
    // to point at.
    bool AllEnded() {
        report_.Line(kAllEnded);
        ++index_;
        if (auto broken = CheckAllEnded(session_.Dump())) {
            report_.Failure(index_ - 1, *broken);
            return false;
        }
        return true;
    }

    std::optional<std::string> CheckAllEnded(const json& dump) {
        // Tasks come before counts, because a program still running is named directly, where a
        // count would only show that something was left.
        for (const json& task : dump["tasks"]) {
            if (task["running"].get<bool>()) {
                return "closing " + task["module"].get<std::string>() + ": task " +
                       std::to_string(task["id"].get<int>()) + " still runs after every program was closed";
            }
        }
        return CheckHoldingsReturned(holdingsAtStart_, HoldingsOf(dump));
    }

    // Menus and dialogs are closed first, so that the new census is taken
    // of the windows alone.
    bool RestartKorvane() { return Step("key ESCAPE") && Step("key ESCAPE") && Step("start korvane"); }

    bool CloseEverything() {
        for (int round = 0; round < 40; ++round) {
            if (!Step("key ESCAPE")) return false;
            json dump = session_.Dump();
            const json* target = nullptr;
            for (const json& window : dump["windows"]) {
                if (IsDemoProgram(dump, window) && window["title"] != "") target = &window;
            }
            if (target != nullptr) {
                if (!Step("do \"" + (*target)["title"].get<std::string>() + "\" destroy")) return false;
                continue;
            }
            if (const json* main = MainWindow(dump); main != nullptr && !(*main)["visible"].get<bool>()) {
                // KORVANE hides its window while one is maximised, until a
                // tracked window is restored.
                if (!Step("app \"Closing\" 10 10 200 150") || !Step("do \"Closing\" maximize") ||
                    !Step("do \"Closing\" restore") || !Step("do \"Closing\" destroy")) {
                    return false;
                }
                continue;
            }
            if (const json* main = MainWindow(dump)) {
                if (!CloseMainWindow(dump, *main)) return false;
                continue;
            }
            return AllEnded();
        }
        return AllEnded();
    }

    // A click two pixels inside the main window's top left corner lands on
    // the system-menu box of the open window (or on the icon) and opens that
    // menu: the first Escape closes the pop-up, the second leaves the menu
    // bar, and Alt+F4 closes the window. That corner may lie off the screen
    // (an icon dragged against the top edge), under the edge bar, or the
    // window may be disabled by a colour dialog that a scroll of the view
    // carried off the screen; then no click there reaches it, and the Task
    // List's End Task closes KORVANE, as a person would do it.
    bool CloseMainWindow(const json& dump, const json& main) {
        const auto rect = main["rect"].get<std::vector<int>>();
        const int x = rect[0] + 2, y = rect[1] + 2;
        if (ClickReaches(dump, main, x, y)) {
            return Step("click " + std::to_string(x) + " " + std::to_string(y)) && Step("key ESCAPE") &&
                   Step("key ESCAPE") && Step("key ALT+F4");
        }
        return Step("key CTRL+ESCAPE") && Step("click \"End Task\"");
    }

    bool ClickReaches(const json& dump, const json& main, int x, int y) {
        const json& screen = dump["screen"];
        const bool onScreen = x >= 0 && y >= 0 && x < screen["width"].get<int>() && y < screen["height"].get<int>();
        return onScreen && main["enabled"].get<bool>() && session_.WindowAt(x, y) == main["hwnd"].get<int>();
    }

    const TrialPlan& plan_;
    Reporter& report_;
    StepGenerator generator_;
    SoakSession session_;
    Holdings holdingsAtStart_;
    // Counts the lines reported, so it must go up with each of them: the parent uses index_ - 1 as
    // an index into the lines it received.
    std::size_t index_ = 0;
};

// Reads until every writing end of the pipe is closed. The record "F 12 tiles: too many" gives
// failedAfter 12 and the failure "tiles: too many".
TrialResult ReadReports(FILE* stream) {
    TrialResult result;
    char* buffer = nullptr;
    std::size_t capacity = 0;
    ssize_t length;
    while ((length = getline(&buffer, &capacity, stream)) > 0) {
        std::string record(buffer, std::size_t(length));
        if (!record.empty() && record.back() == '\n') record.pop_back();
        if (record.rfind("L ", 0) == 0) result.lines.push_back(record.substr(2));
        if (record.rfind("F ", 0) == 0) {
            std::istringstream fields(record.substr(2));
            fields >> result.failedAfter;
            std::getline(fields >> std::ws, result.failure);
        }
        // The blank after the number keeps "M 10000" from matching here.
        if (record.rfind("M 1000 ", 0) == 0) result.memoryAt1000 = std::atol(record.c_str() + 7);
        if (record.rfind("M 10000 ", 0) == 0) result.memoryAt10000 = std::atol(record.c_str() + 8);
    }
    std::free(buffer);
    return result;
}

}  // namespace

// Text without a colon is returned whole.
std::string RuleOf(const std::string& failure) { return failure.substr(0, failure.find(':')); }

TrialResult RunTrial(const TrialPlan& plan) {
    int pipes[2];
    if (pipe(pipes) != 0) {
        std::perror("korvane-soak: pipe");
        std::exit(2);
    }
    // Output still buffered would be copied into the child by the fork and could appear twice.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        close(pipes[0]);
        // What the programs print is not the soak's output.
        std::freopen("/dev/null", "w", stdout);
        Reporter report(pipes[1]);
        Child(plan, report).Run();
        std::fflush(nullptr);
        // Leaves without running the exit handlers and static destructors copied from the parent.
        // The session has already been torn down, so a crash in that is noticed too.
        std::_Exit(0);
    }
    // While the parent held this end open, reading would never come to an end.
    close(pipes[1]);
    FILE* stream = fdopen(pipes[0], "r");
    TrialResult result = ReadReports(stream);
    std::fclose(stream);
    int status = 0;
    waitpid(child, &status, 0);
    // A failure the child reported itself takes precedence over the way it ended.
    if (result.failure.empty() && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
        result.failure = WIFSIGNALED(status) ? "alive: the desktop died of signal " + std::to_string(WTERMSIG(status)) +
                                                   " (" + strsignal(WTERMSIG(status)) + ")"
                                             : "alive: the desktop exited with status " +
                                                   std::to_string(WEXITSTATUS(status));
        result.failedAfter = result.lines.empty() ? 0 : result.lines.size() - 1;
    }
    return result;
}

}  // namespace korvane::soak
