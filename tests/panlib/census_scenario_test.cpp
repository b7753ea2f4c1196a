// The census, centring and hook installation on a running desktop: demo
// applications provide the windows, and the probe program CENSUS, loaded
// with PANLIB and AUXLIB by the real loader, reports what the routines give.

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scenario_harness.h"

namespace korvane::scenario {
namespace {

using nlohmann::json;

struct ProbeReport {
    std::vector<int> census;
    int kept = -1;
    std::vector<int> center;
    std::vector<int> hooks;
};

// Runs the script, starts the probe and reads its report from the dump.
ProbeReport RunProbe(Scenario& scenario, const std::string& script, json& dump) {
    RunResult result = scenario.Run(script + "start census\ndump state.json\n");
    EXPECT_EQ(result.exitStatus, 0) << result.errors;
    ProbeReport report;
    if (!scenario.Exists("state.json")) return report;
    dump = scenario.ReadJson("state.json");
    for (const json& window : dump.at("windows")) {
        if (window.at("class") != "CENSUS") continue;
        std::istringstream words(window.at("title").get<std::string>());
        std::string word;
        words >> word;
        EXPECT_EQ(word, "census");
        report.census.resize(36);
        for (int& hwnd : report.census) words >> hwnd;
        words >> word >> report.kept;
        report.center.resize(4);
        words >> word;
        for (int& value : report.center) words >> value;
        report.hooks.resize(3);
        words >> word;
        for (int& value : report.hooks) words >> value;
    }
    EXPECT_EQ(report.census.size(), 36u) << "no report in " << dump.dump(2);
    return report;
}

int HandleOf(const json& dump, const std::string& title) {
    const json* window = FindWindow(dump, title);
    EXPECT_NE(window, nullptr) << title;
    return window != nullptr ? window->at("hwnd").get<int>() : -1;
}

// The expected census: the given titles front to back, then empty slots.
std::vector<int> Slots(const json& dump, const std::vector<std::string>& titles) {
    std::vector<int> slots(36, 0);
    for (size_t i = 0; i < titles.size(); i++) slots[i] = HandleOf(dump, titles[i]);
    return slots;
}

// No window titled "mode" or "MODE" is ever tracked, also one behind
// another of that name, nor is the main window's title "KorVane"; the
// titles are compared without regard to case.
TEST(CensusOnTheDesktop, KeepsTallVisibleRestoredWindowsFrontToBack) {
    for (const char* mode : {"mode", "MODE"}) {
        Scenario scenario;
        json dump;
        ProbeReport report = RunProbe(scenario,
                                      "app \"Tall\" 10 10 200 49\n"
                                      "app \"Short\" 10 100 200 48\n"
                                      "app \"mOdE\" 350 150 200 200\n"
                                      "app \"" + std::string(mode) + "\" 300 10 200 200\n"
                                      "app \"KorVane\" 300 90 200 200\n"
                                      "app \"Hidden\" 50 50 200 200 hidden\n"
                                      "app \"Icon\" 50 50 200 200 minimized\n"
                                      "app \"Front\" 100 50 201 200\n",
                                      dump);
        EXPECT_EQ(report.census, Slots(dump, {"Front", "Tall"})) << mode << "\n" << dump.dump(2);
        EXPECT_EQ(report.kept, 36) << mode;
    }
}

TEST(CensusOnTheDesktop, StopsAtTheThirtySixFrontMostWindows) {
    Scenario scenario;
    std::string script;
    for (int i = 1; i <= 40; i++) script += "app \"W" + std::to_string(i) + "\" " + std::to_string(i * 5) + " 10 200 100\n";
    json dump;
    ProbeReport report = RunProbe(scenario, script, dump);
    std::vector<std::string> frontMost;
    for (int i = 40; i > 4; i--) frontMost.push_back("W" + std::to_string(i));
    EXPECT_EQ(report.census, Slots(dump, frontMost));
}

TEST(CensusOnTheDesktop, CentresTheFrontWindowFromEitherOrigin) {
    Scenario scenario;
    json dump;
    ProbeReport report = RunProbe(scenario, "app \"Front\" 100 50 201 200\n", dump);
    EXPECT_EQ(report.center, (std::vector<int>{219, 140, 1499, 140}));
}

TEST(CensusOnTheDesktop, InstallsHooksByExportNameOnly) {
    Scenario scenario;
    json dump;
    ProbeReport report = RunProbe(scenario, "app \"Front\" 100 50 201 200\n", dump);
    EXPECT_EQ(report.hooks, (std::vector<int>{1, 0, 1}));
    // The mouse hook was removed again; the window-event hook stays.
    EXPECT_EQ(dump.at("hooks").at("mouse"), 0) << dump.at("hooks").dump();
    EXPECT_EQ(dump.at("hooks").at("cbt"), 1) << dump.at("hooks").dump();
}

}  // namespace
}  // namespace korvane::scenario
