// AUXLIB's description of itself: kind, imports and export table.

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <win16.h>

#include "loaded_module.h"

namespace {

TEST(AuxlibModule, DescribesALibraryThatImportsNothing) {
    LoadedModule module(AUXLIB_PATH);
    const MODULEDEF* definition = module.Symbol<const MODULEDEF*>(WIN16_MODULE_SYMBOL);
    ASSERT_NE(definition, nullptr);
    EXPECT_STREQ(definition->lpszName, "AUXLIB");
    EXPECT_NE(std::strstr(definition->lpszDescription, "1.01"), nullptr) << definition->lpszDescription;
    EXPECT_EQ(definition->wKind, MODULE_LIBRARY);
    EXPECT_NE(definition->cbHeapSize, 0);
    EXPECT_EQ(definition->lpfnWinMain, nullptr);
    EXPECT_EQ((void*)definition->lpfnLibMain, module.Symbol<void*>("LIBMAIN"));
    ASSERT_NE(definition->lpImports, nullptr);
    EXPECT_EQ(definition->lpImports[0], nullptr);
}

TEST(AuxlibModule, ExportsEachRoutineUnderItsOrdinal) {
    LoadedModule module(AUXLIB_PATH);
    const MODULEDEF* definition = module.Symbol<const MODULEDEF*>(WIN16_MODULE_SYMBOL);
    ASSERT_NE(definition, nullptr);
    const std::vector<std::pair<WORD, std::string>> expected = {
        {2, "WEP"}, {3, "DRAWBITMAP"}, {4, "DRAWBITMAPAREA"}, {5, "CLICKJUDGE"}, {6, "SETWINDOWCENTER"},
    };
    ASSERT_EQ(definition->nExports, expected.size());
    for (WORD i = 0; i < definition->nExports; i++) {
        const EXPORTENTRY& entry = definition->lpExports[i];
        SCOPED_TRACE(entry.lpszName);
        EXPECT_EQ(entry.wOrdinal, expected[i].first);
        EXPECT_EQ(entry.lpszName, expected[i].second);
        // The entry points at the routine of the same upper-case symbol.
        EXPECT_EQ((void*)entry.lpfn, module.Symbol<void*>(expected[i].second.c_str()));
    }
}

}  // namespace
