// AUXLIB's description of itself: kind, imports, export table and version resource.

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

TEST(AuxlibModule, DescribesALibraryThatImportsNothing) {
    LoadedModule module(AUXLIB_PATH);
    const MODULEDEF* definition = module.Symbol<const MODULEDEF*>(WIN16_MODULE_SYMBOL);
    ASSERT_NE(definition, nullptr);
    EXPECT_STREQ(definition->lpszName, "AUXLIB");
    // Only the presence of this text in the description is checked. It is separate from the 1.02
    // that the version resource test expects, so a change to one does not carry over to the other.
    EXPECT_NE(std::strstr(definition->lpszDescription, "1.01"), nullptr) << definition->lpszDescription;
    EXPECT_EQ(definition->wKind, MODULE_LIBRARY);
    EXPECT_NE(definition->cbHeapSize, 0);
    EXPECT_EQ(definition->lpfnWinMain, nullptr);
    EXPECT_EQ((void*)definition->lpfnLibMain, module.Symbol<void*>("LIBMAIN"));
    ASSERT_NE(definition->lpImports, nullptr);
    // The import list ends at a null entry, so a null in first place means an empty list; the list
    // pointer itself must still be set.
    EXPECT_EQ(definition->lpImports[0], nullptr);
}

TEST(AuxlibModule, ExportsEachRoutineUnderItsOrdinal) {
    LoadedModule module(AUXLIB_PATH);
    const MODULEDEF* definition = module.Symbol<const MODULEDEF*>(WIN16_MODULE_SYMBOL);
    ASSERT_NE(definition, nullptr);
    // Each name is tied to a fixed number, starting at 2. Programs may import by ordinal alone, so
    // renumbering a routine would break them even if its name stayed.
    const std::vector<std::pair<WORD, std::string>> expected = {
        {2, "WEP"}, {3, "DRAWBITMAP"}, {4, "DRAWBITMAPAREA"}, {5, "CLICKJUDGE"}, {6, "SETWINDOWCENTER"},
        {7, "FREAD"}, {8, "FWRITE"}, {9, "FCLEAR"}, {10, "FEXIST"}, {11, "FCREAT"},
    };
    ExpectExportTable(*definition, module, expected);
}

TEST(AuxlibModule, CarriesAJapaneseVersionResourceOfADll) {
    LoadedModule module(AUXLIB_PATH);
    const MODULEDEF* definition = module.Symbol<const MODULEDEF*>(WIN16_MODULE_SYMBOL);
    ASSERT_NE(definition, nullptr);
    ExpectJapaneseVersionResource(*definition, {0x00010000u, 0x00020000u, "1.02", (DWORD)VFT_DLL, "Common function library"});
}

}  // namespace
