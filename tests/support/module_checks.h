// Checks of what a module says of itself, shared by the suites of the
// libraries and the main program: its export table and its version resource.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <win16.h>

#include "kernel/resources.h"
#include "support/loaded_module.h"

// Every export stands under its ordinal and points at the routine of the
// same upper-case symbol.
inline void ExpectExportTable(const MODULEDEF& definition, const LoadedModule& module,
                              const std::vector<std::pair<WORD, std::string>>& expected) {
    ASSERT_EQ(definition.nExports, expected.size());
    for (WORD i = 0; i < definition.nExports; i++) {
        const EXPORTENTRY& entry = definition.lpExports[i];
        SCOPED_TRACE(entry.lpszName);
        EXPECT_EQ(entry.wOrdinal, expected[i].first);
        EXPECT_EQ(entry.lpszName, expected[i].second);
        EXPECT_EQ((void*)entry.lpfn, module.Symbol<void*>(expected[i].second.c_str()));
    }
}

struct VersionExpectation {
    DWORD mostSignificant;   // of both the file and the product version
    DWORD leastSignificant;
    std::string text;        // "FileVersion" and "ProductVersion"
    DWORD fileType;
    std::string descriptionPart;
};

// A version resource in Japanese (0x0411) with code page 1252.
inline void ExpectJapaneseVersionResource(const MODULEDEF& definition, const VersionExpectation& expected) {
    const RESOURCEENTRY* entry =
        win16::FindResourceEntry(definition.lpResources, RT_VERSION, MAKEINTRESOURCE(VS_VERSION_INFO));
    ASSERT_NE(entry, nullptr);
    std::optional<win16::VersionInfo> info = win16::ParseVersionInfo(win16::ResourceBytes(*entry));
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->fileVersion.MostSignificant(), expected.mostSignificant);
    EXPECT_EQ(info->fileVersion.LeastSignificant(), expected.leastSignificant);
    EXPECT_EQ(info->productVersion.MostSignificant(), expected.mostSignificant);
    EXPECT_EQ(info->productVersion.LeastSignificant(), expected.leastSignificant);
    EXPECT_EQ(info->fileType, expected.fileType);
    ASSERT_EQ(info->translations.size(), 1u);
    EXPECT_EQ(info->translations[0].language, 0x0411);
    EXPECT_EQ(info->translations[0].codePage, 1252);
    for (const char* name : {"FileVersion", "ProductVersion"}) {
        const std::string* value = info->FindString(0x0411, 1252, name);
        ASSERT_NE(value, nullptr) << name;
        EXPECT_EQ(*value, expected.text) << name;
    }
    const std::string* description = info->FindString(0x0411, 1252, "FileDescription");
    ASSERT_NE(description, nullptr);
    EXPECT_NE(description->find(expected.descriptionPart), std::string::npos) << *description;
}
