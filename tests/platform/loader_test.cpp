/*
 * Loads small test modules and checks the order in which their code runs, how exports are looked
 * up and how failed loads are reported. TLIBA keeps a text log that the modules' entry and exit
 * code adds to, and the tests read it through an export, so a test must hold TLIBA loaded until it
 * has read the log.
 */
#include <string>

#include "kernel/module_loader.h"
#include "support/platform_test.h"

namespace win16::testing {
namespace {

class LoaderTest : public PlatformTest {
protected:
    // Returns a copy of the log, or a marker text if the export is not found, so that a failed
    // lookup shows up in the comparison instead of a call through null.
    std::string Log(HINSTANCE liba) {
        auto getLog = reinterpret_cast<LPSTR (*)()>(GetProcAddress(liba, "GetLog"));
        return getLog != nullptr ? getLog() : "<no GETLOG>";
    }
    std::optional<int> ExitCodeOf(const std::string& module) {
        for (const auto& [handle, task] : system().scheduler().Tasks()) {
            if (task->ModuleName() == module) return task->ExitCode();
        }
        return std::nullopt;
    }
};

TEST_F(LoaderTest, ImportsLoadFirstLibMainRunsInDependencyOrderAndWepAtTheLastUnload) {
    // Holding TLIBA keeps its log readable after the program's end.
    const HINSTANCE liba = LoadLibrary("TLIBA");
    // LoadLibrary answers a value below 32 for an error, so 32 and above are real handles.
    ASSERT_GE(liba, 32);
    ASSERT_EQ(system().StartProgram("TPROG", "21", SW_SHOWNORMAL), "");
    Run();
    // There is no WEP entry for TLIBA because the test's own handle keeps it loaded, while TLIBB
    // goes with the program.
    EXPECT_EQ(Log(liba), "TLIBA,TLIBB,TPROG,WEP TLIBB,");
    EXPECT_EQ(ExitCodeOf("TPROG"), 42);
    EXPECT_EQ(system().modules().FindByName("TLIBB"), nullptr);
    EXPECT_EQ(system().modules().FindByName("TPROG"), nullptr);
}

TEST_F(LoaderTest, ExportsAreFoundByNameWithoutRegardToCaseAndByOrdinal) {
    const HINSTANCE libb = LoadLibrary("tlibb.dll");
    ASSERT_GE(libb, 32);
    const FARPROC byName = GetProcAddress(libb, "twice");
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(GetProcAddress(libb, "TwIcE"), byName);
    // MAKEINTRESOURCE puts the ordinal where the name pointer would be; 7 is the ordinal of TWICE.
    EXPECT_EQ(GetProcAddress(libb, MAKEINTRESOURCE(7)), byName);
    EXPECT_EQ(reinterpret_cast<INT (*)(INT)>(byName)(21), 42);
    EXPECT_EQ(GetProcAddress(libb, "TWICEX"), nullptr);
    EXPECT_EQ(GetProcAddress(libb, MAKEINTRESOURCE(3)), nullptr);
    EXPECT_EQ(GetProcAddress(0x4321, "TWICE"), nullptr);
}

TEST_F(LoaderTest, AMissingLibraryStopsTheLoadBeforeAnyCodeOfTheProgramRuns) {
    const HINSTANCE liba = LoadLibrary("TLIBA");
    // StartProgram answers an error text, and an empty one means success.
    const std::string error = system().StartProgram("TMISS", "", SW_SHOWNORMAL);
    EXPECT_NE(error.find("NOSUCH"), std::string::npos) << error;
    Run();
    EXPECT_EQ(Log(liba), "TLIBA,");
    EXPECT_EQ(system().modules().FindByName("TMISS"), nullptr);
    EXPECT_NE(system().StartProgram("NOPE", "", SW_SHOWNORMAL).find("NOPE"), std::string::npos);
    EXPECT_LT(LoadLibrary("NOPE"), 32);
    EXPECT_NE(system().StartProgram("../x", "", SW_SHOWNORMAL), "");
    EXPECT_EQ(system().StartProgram("TLIBA", "", SW_SHOWNORMAL), "module TLIBA is not a program");
}

}  // namespace
}  // namespace win16::testing
