// PANLIB's description of itself: kind, imports, export table and version resource.

#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <win16.h>

#include "kernel/resources.h"

#include "support/module_checks.h"

namespace {

// Each test loads the library through its own LoadedModule and reads the MODULEDEF found under
// WIN16_MODULE_SYMBOL, so the tests share no state. The null check is an ASSERT because the
// following lines dereference the pointer. The first test compares fields directly, while the
// other two pass the definition to shared helpers.
TEST(PanlibModule, DescribesALibraryThatImportsAuxlib) {
    LoadedModule module(PANLIB_PATH);
    const MODULEDEF* definition = module.Symbol<const MODULEDEF*>(WIN16_MODULE_SYMBOL);
    ASSERT_NE(definition, nullptr);
    EXPECT_STREQ(definition->lpszName, "PANLIB");
    EXPECT_NE(std::strstr(definition->lpszDescription, "1.00"), nullptr) << definition->lpszDescription;
    EXPECT_EQ(definition->wKind, MODULE_LIBRARY);
    EXPECT_NE(definition->cbHeapSize, 0);
    EXPECT_EQ(definition->lpfnWinMain, nullptr);
    EXPECT_EQ((void*)definition->lpfnLibMain, module.Symbol<void*>("LIBMAIN"));
    ASSERT_NE(definition->lpImports, nullptr);
    // Stops here on an empty list, whose terminator would be entry 0, so that entry 1 is not read
    // past the end.
    ASSERT_NE(definition->lpImports[0], nullptr);
    EXPECT_STREQ(definition->lpImports[0], "AUXLIB");
    EXPECT_EQ(definition->lpImports[1], nullptr);
}

TEST(PanlibModule, ExportsEachRoutineUnderItsOrdinal) {
    LoadedModule module(PANLIB_PATH);
    const MODULEDEF* definition = module.Symbol<const MODULEDEF*>(WIN16_MODULE_SYMBOL);
    ASSERT_NE(definition, nullptr);
    // Ordinals may have gaps: 1, 5 and 6 have no entry.
    const std::vector<std::pair<WORD, std::string>> expected = {
        {2, "WEP"},          {3, "SETMOUSEHOOK"},      {4, "MOUSEPROC"},           {7, "SETCBTHOOK"},
        {8, "CBTPROC"},      {9, "FREEHOOK"},          {10, "WNDENUMPROC"},        {11, "GETALLWINDOWHWND"},
        {12, "MOVEALLWINDOW"},    {13, "TRUEPOINTTOVIRTUAL"}, {14, "CHANGEVIRTUALWINDOW"}, {15, "VIRTUALTOTRUEPOINT"},
        {16, "CHECKSTATEWINDOW"}, {17, "SETCASCADEWINDOW"},   {18, "SETALLWINDOWPOS"},
    };
    ExpectExportTable(*definition, module, expected);
}

TEST(PanlibModule, CarriesAJapaneseVersionResourceOfADll) {
    LoadedModule module(PANLIB_PATH);
    const MODULEDEF* definition = module.Symbol<const MODULEDEF*>(WIN16_MODULE_SYMBOL);
    ASSERT_NE(definition, nullptr);
    // The "1.02" here and the "1.00" sought in the module description are separate values, so
    // changing one to match the other fails a test.
    ExpectJapaneseVersionResource(*definition, {0x00010000u, 0x00020000u, "1.02", (DWORD)VFT_DLL, "Hook part"});
}

}  // namespace
