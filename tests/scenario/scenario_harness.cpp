/*
 * Starts a program as a child process with its output sent to files in a folder, waits for it to
 * end and reads those files back. Scenario::Run writes the script and hands over to RunArguments,
 * which must wait before it reads, since the output is complete only once the child has ended.
 * Runs of one Scenario share its folder: stdout.txt and stderr.txt are emptied each time, but a
 * dump from an earlier run can still be there.
 */
#include "scenario_harness.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace korvane::scenario {

namespace {

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

}  // namespace

pid_t StartProcess(const std::string& program, const std::vector<std::string>& arguments,
                   const std::filesystem::path& folder, const std::vector<std::pair<std::string, std::string>>& environment) {
    std::vector<std::string> words = {program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // These pointers lead into the strings of words, which must stay unchanged until execvp.
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t child = fork();
    if (child != 0) return child;
    // The child is a copy of the test process, so on failure it leaves by _exit and never runs on
    // into the tests.
    if (chdir(folder.c_str()) != 0) _exit(127);
    int output = open("stdout.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int errors = open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (output < 0 || errors < 0) _exit(127);
    dup2(output, STDOUT_FILENO);
    dup2(errors, STDERR_FILENO);
    // The run's Windows directory is the fresh one each script gets.
    unsetenv("KORVANE_WINDIR");
    for (const auto& [name, value] : environment) {
        if (value.empty()) unsetenv(name.c_str());
        else setenv(name.c_str(), value.c_str(), 1);
    }
    execvp(argv[0], argv.data());
    _exit(127);
}

int WaitProcess(pid_t child) {
    int status = 0;
    // A failed fork gives -1, and waitpid(-1) would wait for whichever child ends first.
    if (child < 0 || waitpid(child, &status, 0) != child) return -1;
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return WEXITSTATUS(status);
}


RunResult Scenario::Run(const std::string& script, const std::vector<std::string>& extraArguments) {
    // The temporary stream closes at the end of this statement, so the script is written out
    // before the child starts.
    std::ofstream(Folder() / "script.txt", std::ios::binary) << script;
    std::vector<std::string> arguments = {"--script", "script.txt"};
    arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
    return RunArguments(arguments);
}

RunResult Scenario::RunArguments(const std::vector<std::string>& arguments) {
    RunResult result;
    result.exitStatus = WaitProcess(StartProcess(KORVANE_DESKTOP, arguments, Folder()));
    result.output = ReadFile(Folder() / "stdout.txt");
    result.errors = ReadFile(Folder() / "stderr.txt");
    return result;
}

nlohmann::json Scenario::ReadJson(const std::string& file) const {
    std::string text = ReadFile(Folder() / file);
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    EXPECT_FALSE(parsed.is_discarded()) << file << " is not JSON: " << text.substr(0, 200);
    return parsed;
}

// The result points into dump and must not outlive it.
const nlohmann::json* FindWindow(const nlohmann::json& dump, const std::string& title) {
    if (!dump.is_object() || !dump.contains("windows")) return nullptr;
    for (const nlohmann::json& window : dump["windows"])
        if (window.value("title", "") == title) return &window;
    return nullptr;
}

std::vector<int> Rect(const nlohmann::json& window) { return window.at("rect").get<std::vector<int>>(); }

}  // namespace korvane::scenario
