// AUXLIB's description of itself: kind, imports, export table and version resource.

#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <win16.h>

#include "kernel/resources.h"

#include "support/loaded_module.h"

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

TEST(AuxlibModule, CarriesAJapaneseVersionResourceOfADll) {
    LoadedModule module(AUXLIB_PATH);
    const MODULEDEF* definition = module.Symbol<const MODULEDEF*>(WIN16_MODULE_SYMBOL);
    ASSERT_NE(definition, nullptr);
    const RESOURCEENTRY* entry =
        win16::FindResourceEntry(definition->lpResources, RT_VERSION, MAKEINTRESOURCE(VS_VERSION_INFO));
    ASSERT_NE(entry, nullptr);
    std::optional<win16::VersionInfo> info = win16::ParseVersionInfo(win16::ResourceBytes(*entry));
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->fileVersion.MostSignificant(), 0x00010000u);
    EXPECT_EQ(info->fileVersion.LeastSignificant(), 0x00020000u);
    EXPECT_EQ(info->productVersion.MostSignificant(), 0x00010000u);
    EXPECT_EQ(info->productVersion.LeastSignificant(), 0x00020000u);
    EXPECT_EQ(info->fileType, (DWORD)VFT_DLL);
    ASSERT_EQ(info->translations.size(), 1u);
    EXPECT_EQ(info->translations[0].language, 0x0411);
    EXPECT_EQ(info->translations[0].codePage, 1252);
    for (const char* name : {"FileVersion", "ProductVersion"}) {
        const std::string* value = info->FindString(0x0411, 1252, name);
        ASSERT_NE(value, nullptr) << name;
        EXPECT_EQ(*value, "1.02") << name;
    }
    const std::string* description = info->FindString(0x0411, 1252, "FileDescription");
    ASSERT_NE(description, nullptr);
    EXPECT_NE(description->find("Common function library"), std::string::npos) << *description;
}

}  // namespace
