// korvane-desktop: boots a simulated desktop, runs a script on it headless,
// and/or hands it to a person in an SDL2 window.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>

#include <CLI/CLI.hpp>

#if defined(__SANITIZE_ADDRESS__)
#define KORVANE_CHECKS_LEAKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KORVANE_CHECKS_LEAKS 1
#endif
#endif
#ifdef KORVANE_CHECKS_LEAKS
#include <sanitizer/lsan_interface.h>
#endif

#include "desktop_session.h"
#include "host_paths.h"
#include "recorder.h"
#include "recording_file.h"
#include "script_parser.h"
#include "script_runner.h"
#include "sdl_front_end.h"

namespace {

using namespace korvane::host;

constexpr int kScriptFailed = 2;

struct CommandLine {
    std::string script;
    bool interactive = false;
    std::string screen = "640x480";
    std::string windir;
    int scale = 1;
    std::string record;
};

// The temporary Windows directory of a script run, removed however the host ends.
std::unique_ptr<TemporaryDirectory> temporaryWindows;

// The host stops at once, as when the power goes off: no task runs again and
// nothing is torn down but the temporary Windows directory.
[[noreturn]] void Finish(int status) {
    std::cout.flush();
    if (!std::cout && status == 0) {
        std::cerr << "korvane-desktop: cannot write to standard output\n";
        status = kScriptFailed;
    }
    std::cerr.flush();
    std::fflush(nullptr);
    if (temporaryWindows) temporaryWindows->Remove();
#ifdef KORVANE_CHECKS_LEAKS
    // _Exit skips the leak check that a checked build makes at exit.
    __lsan_do_leak_check();
#endif
    std::_Exit(status);
}

[[noreturn]] void Fail(const std::string& message) {
    std::cerr << "korvane-desktop: " << message << "\n";
    Finish(kScriptFailed);
}

std::string ReadScript(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::exists(file, error)) Fail("cannot read the script " + file.string() + ": no such file");
    if (!std::filesystem::is_regular_file(file, error)) Fail("cannot read the script " + file.string() + ": not a file");
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    if (!stream) Fail("cannot read the script " + file.string() + ": " + std::strerror(errno));
    return text.str();
}

std::filesystem::path DefaultSessionScript(const std::filesystem::path& executableDirectory) {
    std::filesystem::path beside = executableDirectory / "sessions" / "default.script";
    std::error_code error;
    if (std::filesystem::is_regular_file(beside, error)) return beside;
    return std::filesystem::path(KORVANE_SOURCE_DIR) / "host" / "sessions" / "default.script";
}

void ParseScreen(const std::string& text, DesktopOptions& options) {
    std::smatch match;
    if (!std::regex_match(text, match, std::regex(R"((\d{1,5})x(\d{1,5}))")))
        Fail("--screen takes WxH, for example 800x600, not " + text);
    int width = std::stoi(match[1]), height = std::stoi(match[2]);
    if (!IsSupportedScreen(width, height)) Fail("--screen can be 640x480, 800x600 or 1024x768, not " + text);
    options.screenWidth = width;
    options.screenHeight = height;
}

// The Windows directory: --windir when given. Otherwise a script run gets a
// fresh temporary folder, so that one script gives one run whatever the
// environment holds, and a session for a person uses KORVANE_WINDIR or the
// user's own folder.
std::filesystem::path FindWindowsDirectory(const CommandLine& line) {
    if (!line.windir.empty()) return std::filesystem::absolute(line.windir);
    if (!line.script.empty()) {
        temporaryWindows = std::make_unique<TemporaryDirectory>();
        return temporaryWindows->Path();
    }
    if (const char* fromEnvironment = std::getenv("KORVANE_WINDIR"); fromEnvironment && *fromEnvironment)
        return std::filesystem::absolute(fromEnvironment);
    std::filesystem::path folder = DefaultWindowsDirectory(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (folder.empty()) Fail("neither XDG_DATA_HOME nor HOME is set; say where the Windows directory is with --windir");
    return folder;
}

// A folder that cannot be made would lose every profile the programs write,
// so the run stops before it starts, as the windir command does.
std::filesystem::path ChooseWindowsDirectory(const CommandLine& line) {
    std::filesystem::path folder = FindWindowsDirectory(line);
    // The message names the folder as the person wrote it.
    std::filesystem::path named = line.windir.empty() ? folder : std::filesystem::path(line.windir);
    if (std::string problem = MakeWindowsDirectory(named); !problem.empty()) Fail(problem);
    return folder;
}

CommandLine ReadCommandLine(int argc, char** argv) {
    CommandLine line;
    CLI::App app{"korvane-desktop: a simulated Windows 3.1 desktop, run headless under a script or shown in a window"};
    app.add_option("--script", line.script, "Run the script FILE headless")->type_name("FILE");
    app.add_flag("--interactive", line.interactive, "After the script, hand the desktop to the person in a window");
    app.add_option("--screen", line.screen, "Screen size: 640x480 (default), 800x600 or 1024x768")->type_name("WxH");
    app.add_option("--windir", line.windir,
                   "The Windows directory (default: a fresh temporary one for --script, else $KORVANE_WINDIR "
                   "or ~/.local/share/korvane/windows)")
        ->type_name("DIR");
    app.add_option("--scale", line.scale, "Window pixels per screen pixel (window only)")
        ->check(CLI::Range(1, 8))
        ->type_name("N");
    app.add_option("--record", line.record,
                   "Write what the person does in the window to FILE, as a script that --script replays "
                   "(window only)")
        ->type_name("FILE");
    const std::string docs = std::string(KORVANE_SOURCE_DIR) + "/docs/";
    app.footer("Without --script the window opens with the default session.\n"
               "Environment: KORVANE_WINDIR (the Windows directory of a session in the window),\n"
               "KORVANE_MODULE_PATH (folders of the program modules, separated by :).\n"
               "The script language: " + docs + "scripting.md\n"
               "The state dump:      " + docs + "state-dump.md\n"
               "Using KORVANE:       " + docs + "user-guide.md");
    app.set_version_flag("--version", std::string("korvane-desktop ") + KORVANE_VERSION);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        int status = app.exit(error);
        std::exit(status == 0 ? 0 : kScriptFailed);
    }
    return line;
}

// A recording starts with the session it was made in: the screen size and
// the script that ran before the window opened.
std::string RecordingPrologue(const DesktopOptions& options, std::string script) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (script.rfind(kByteOrderMark, 0) == 0) script.erase(0, kByteOrderMark.size());
    std::string prologue;
    if (options.screenWidth != 640 || options.screenHeight != 480)
        prologue += "screen " + std::to_string(options.screenWidth) + " " + std::to_string(options.screenHeight) + "\n";
    if (!script.empty() && script.back() != '\n') script += '\n';
    return prologue + script;
}

// The script, read whole before anything runs: a line that cannot be read
// stops the run with its line and column.
std::vector<ScriptLine> LoadScript(const std::filesystem::path& file) {
    std::vector<ScriptLine> script = ParseScript(ReadScript(file));
    int lineNumber = 0;
    if (const ParseError* error = FirstParseError(script, lineNumber)) {
        std::cerr << file.string() << ":" << lineNumber << ": column " << error->column << ": " << error->message
                  << "\n";
        Finish(kScriptFailed);
    }
    return script;
}

}  // namespace

int main(int argc, char** argv) {
    // A closed pipe or a full device is reported as a failed write, not a signal.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    CommandLine line = ReadCommandLine(argc, argv);
    std::filesystem::path executableDirectory = ExecutableDirectory();
    bool defaultSession = line.script.empty();
    bool window = defaultSession || line.interactive;

    std::filesystem::path scriptFile =
        defaultSession ? DefaultSessionScript(executableDirectory) : std::filesystem::path(line.script);
    std::vector<ScriptLine> script = LoadScript(scriptFile);

    DesktopOptions options;
    ParseScreen(line.screen, options);
    options.moduleDirectories = ModuleDirectories(std::getenv("KORVANE_MODULE_PATH"), executableDirectory);

    Recorder recorder;
    std::optional<RecordingFile> recording;
    if (!line.record.empty()) {
        if (!window) Fail("--record is for the window: give no --script, or add --interactive");
        recorder.SetPrologue(RecordingPrologue(options, ReadScript(scriptFile)));
        // Written at once, so that a file that cannot be kept is told before the person starts.
        recording.emplace(line.record, recorder);
        if (std::string error = recording->Start(); !error.empty()) Fail(error);
    }
    SdlFrontEnd frontEnd(line.scale, recording ? &recorder : nullptr, recording ? &*recording : nullptr);
    // Without a display the window cannot open: say so before anything runs.
    if (window) {
        if (std::string problem = frontEnd.StartVideo(); !problem.empty())
            Fail(problem + "; korvane-desktop --script FILE runs a desktop without one");
    }
    options.windowsDirectory = ChooseWindowsDirectory(line);

    DesktopSession session(options);
    ScriptRunner runner(session, RunnerSettings{defaultSession}, std::cout, std::cerr);
    if (auto failure = runner.Run(script)) {
        std::cerr << scriptFile.string() << ":" << failure->line << ": " << failure->message << "\n";
        Finish(kScriptFailed);
    }
    if (!window) Finish(0);

    Desktop& desktop = session.Get();
    if (desktop.SessionEnded()) {
        std::cerr << "korvane-desktop: the script ended the session; there is no desktop left to show\n";
        Finish(0);
    }
    if (std::string problem = frontEnd.Open(desktop); !problem.empty()) Fail(problem);
    int status = frontEnd.Run(desktop);
    if (recording)
        if (std::string error = recording->Save(); !error.empty()) Fail(error);
    Finish(status);
}
