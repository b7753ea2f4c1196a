// The kinder parts of the script language, as a user's script meets them:
// key combinations, programs started by name, and menus that are in the way.
#include <gtest/gtest.h>

#include "scenario_harness.h"

namespace korvane::scenario {
namespace {

TEST(ScriptLanguage, AKeyCombinationPressesAndReleasesItsKeysInOrder) {
    Scenario scenario;
    RunResult result = scenario.Run("app \"Other\" 300 10 200 100\napp \"Closing\" 10 10 200 100\n"
                                    "key ALT+F4\ndump\n");
    ASSERT_EQ(result.exitStatus, 0) << result.errors;
    nlohmann::json dump = nlohmann::json::parse(result.output);
    EXPECT_EQ(FindWindow(dump, "Closing"), nullptr);
    EXPECT_NE(FindWindow(dump, "Other"), nullptr);
}

TEST(ScriptLanguage, StartsTheDemoProgramAndKorvaneByName) {
    Scenario scenario;
    RunResult result = scenario.Run("start demoapp\nstart korvane\nstart korvane\ndump\n");
    ASSERT_EQ(result.exitStatus, 0) << result.errors;
    EXPECT_NE(result.errors.find("line 3: note: KORVANE is already running and does not start twice"),
              std::string::npos)
        << result.errors;
    nlohmann::json dump = nlohmann::json::parse(result.output);
    std::vector<std::string> modules;
    for (const nlohmann::json& task : dump.at("tasks"))
        if (task.at("running") == true) modules.push_back(task.at("module"));
    EXPECT_EQ(modules, (std::vector<std::string>{"DEMOAPP", "KORVANE"}));
}

TEST(ScriptLanguage, AMistypedProgramNameGetsSuggestions) {
    Scenario scenario;
    RunResult result = scenario.Run("start korvan\n");
    EXPECT_EQ(result.exitStatus, 2);
    EXPECT_NE(result.errors.find("cannot start KORVAN: "), std::string::npos) << result.errors;
    EXPECT_NE(result.errors.find("(did you mean korvane?)"), std::string::npos) << result.errors;
}

TEST(ScriptLanguage, AMenuCommandSaysWhatIsInTheWay) {
    Scenario scenario;
    RunResult covered = scenario.Run("app \"Under\" 10 10 300 200\napp \"Over\" 0 0 200 60\nmenu \"Under\" \"App\"\n");
    EXPECT_EQ(covered.exitStatus, 2);
    EXPECT_NE(covered.errors.find("the menu bar of \"Under\" is covered at \"App\" by the window \"Over\""),
              std::string::npos)
        << covered.errors;
    RunResult icon = scenario.Run("app \"Small\" 10 10 300 200 minimized\nmenu \"Small\" \"App\"\n");
    EXPECT_NE(icon.errors.find("the window \"Small\" is an icon"), std::string::npos) << icon.errors;
}

// A click by title presses the middle of what of the window is on the screen,
// and refuses when that is nothing or another window would take the click.
TEST(ScriptLanguage, AClickByTitleReachesTheWindowOrSaysWhatIsInTheWay) {
    Scenario scenario;
    RunResult partly =
        scenario.Run("app \"Half\" -250 50 300 100\napp \"Front\" 300 300 200 100\nclick \"Half\"\ndump\n");
    ASSERT_EQ(partly.exitStatus, 0) << partly.errors;
    nlohmann::json dump = nlohmann::json::parse(partly.output);
    EXPECT_EQ(dump.at("active"), FindWindow(dump, "Half")->at("hwnd"));
    EXPECT_EQ(dump.at("pointer").at("x"), 25);

    // A button is found by its text as it reads, without the & that marks its letter.
    RunResult button = scenario.Run("app \"Far\" 700 50 300 100\nkey CTRL+ESC\nclick \"Cascade\"\ndump\n");
    ASSERT_EQ(button.exitStatus, 0) << button.errors;
    EXPECT_EQ(Rect(*FindWindow(nlohmann::json::parse(button.output), "Far"))[0], 0);

    RunResult gone = scenario.Run("app \"Gone\" 700 50 300 100\nclick \"Gone\"\n");
    EXPECT_EQ(gone.exitStatus, 2);
    EXPECT_NE(gone.errors.find("\"Gone\" lies off the screen (at 700, 50, 1000, 150)"), std::string::npos)
        << gone.errors;
    RunResult covered = scenario.Run("app \"Under\" 10 10 300 200\napp \"Over\" 100 50 300 200\nclick \"Under\"\n");
    EXPECT_EQ(covered.exitStatus, 2);
    EXPECT_NE(covered.errors.find("\"Under\" is covered where it would be clicked by the window \"Over\""),
              std::string::npos)
        << covered.errors;
}

}  // namespace
}  // namespace korvane::scenario
