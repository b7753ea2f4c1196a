// The Windows directory of a script run: a fresh temporary folder removed at
// exit, unless the script names one with `windir`.
#include <gtest/gtest.h>

#include <fstream>

#include "scenario_harness.h"

namespace korvane::scenario {
namespace {

// Runs the desktop on a script with TMPDIR pointing into the scenario's own folder, so that
// whatever a run leaves behind can be seen there after it exits. The helper returns the exit
// status once the process has ended, and only then do the tests look at the disk.
int RunWithTemporaryFolder(Scenario& scenario, const std::string& script) {
    std::filesystem::create_directories(scenario.Folder() / "tmp");
    // The unnamed stream is destroyed at the end of this statement, so the script is flushed and
    // closed before the host starts.
    std::ofstream(scenario.Folder() / "script.txt") << script;
    return WaitProcess(StartProcess(KORVANE_DESKTOP, {"--script", "script.txt"}, scenario.Folder(),
                                    {{"TMPDIR", (scenario.Folder() / "tmp").string()}}));
}

TEST(Windir, AScriptRunGetsATemporaryFolderThatGoesAwayAtExit) {
    Scenario scenario;
    ASSERT_EQ(RunWithTemporaryFolder(scenario, "app \"A\" 0 0 100 100\ndump\n"), 0);
    // `is_empty` throws if the folder is missing, so `tmp` itself must outlive the run.
    EXPECT_TRUE(std::filesystem::is_empty(scenario.Folder() / "tmp"));
}

TEST(Windir, TheTemporaryFolderGoesAwayAfterAFailedLineToo) {
    Scenario scenario;
    ASSERT_EQ(RunWithTemporaryFolder(scenario, "app \"A\" 0 0 100 100\nbogus\n"), 2);
    EXPECT_TRUE(std::filesystem::is_empty(scenario.Folder() / "tmp"));
}

TEST(Windir, TheScriptCanNameTheFolderWhichIsCreatedAndKept) {
    Scenario scenario;
    ASSERT_EQ(RunWithTemporaryFolder(scenario, "windir \"my windows\"\napp \"A\" 0 0 100 100\n"), 0);
    EXPECT_TRUE(std::filesystem::is_directory(scenario.Folder() / "my windows"));
}

TEST(Windir, ComesBeforeTheFirstProgram) {
    Scenario scenario;
    // `Run` is used here because the test needs the error text besides the status.
    RunResult result = scenario.Run("app \"A\" 0 0 100 100\nwindir other\n");
    EXPECT_EQ(result.exitStatus, 2);
    EXPECT_NE(result.errors.find("script.txt:2: windir must come before the first app or start"), std::string::npos)
        << result.errors;
    EXPECT_FALSE(std::filesystem::exists(scenario.Folder() / "other"));
}

}  // namespace
}  // namespace korvane::scenario
