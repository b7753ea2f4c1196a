// KORVANE's description of itself: kind, imports, exports, the menu of its
// main window class and its version resource.

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <win16.h>

#include "kernel/resources.h"
#include "support/module_checks.h"

namespace {

// Looks the definition up by its symbol and returns a pointer to the module's own data, not a
// copy. The tests assert that it is not null before they read through it.
const MODULEDEF* Definition(const LoadedModule& module) {
    return module.Symbol<const MODULEDEF*>(WIN16_MODULE_SYMBOL);
}

TEST(KorvaneModule, DescribesAProgramThatImportsBothLibraries) {
    LoadedModule module(KORVANE_PATH);
    const MODULEDEF* definition = Definition(module);
    ASSERT_NE(definition, nullptr);
    EXPECT_STREQ(definition->lpszName, "KORVANE");
    EXPECT_NE(std::strstr(definition->lpszDescription, "1.15"), nullptr) << definition->lpszDescription;
    EXPECT_EQ(definition->wKind, MODULE_PROGRAM);
    // A program is entered through WinMain, so the library entry must stay null.
    EXPECT_NE(definition->lpfnWinMain, nullptr);
    EXPECT_EQ(definition->lpfnLibMain, nullptr);
    std::vector<std::string> imports;
    // The import list ends with a null pointer. A null list is also accepted by the loop and
    // leaves the vector empty, so the comparison below fails instead of the test crashing.
    for (const LPCSTR* import = definition->lpImports; import != nullptr && *import != nullptr; ++import)
        imports.push_back(*import);
    EXPECT_EQ(imports, (std::vector<std::string>{"PANLIB", "AUXLIB"}));
}

TEST(KorvaneModule, ExportsItsWindowProceduresByTheirUpperCaseNames) {
    LoadedModule module(KORVANE_PATH);
    const MODULEDEF* definition = Definition(module);
    ASSERT_NE(definition, nullptr);
    ExpectExportTable(*definition, module, {{1, "WNDPROC"}, {2, "VIRTUALPROC"}, {3, "WNDCHILDPROC"}, {4, "DISPPROC"}, {5, "TITLEDISPPROC"}, {6, "ABOUTPROC"}});
}

// One menu item without its children. The depth, 0 for the menu bar, keeps the nesting once the
// tree is a flat list.
struct MenuRow {
    int depth;
    std::string text;
    WORD id;
    bool popup;
    bool separator;
};

// Appends each item before its children, depth first, so order and depth together give back the
// tree: "&Cascade" at depth 2 followed by "&Replace" at depth 1 means that the "&DispType" popup
// has ended.
void Flatten(const std::vector<win16::MenuItemTemplate>& items, int depth, std::vector<MenuRow>& rows) {
    for (const win16::MenuItemTemplate& item : items) {
        rows.push_back({depth, item.text, item.id, item.IsPopup(), item.IsSeparator()});
        // Checked during the walk because MenuRow does not carry these states.
        EXPECT_FALSE(item.IsChecked() || item.IsGrayed() || item.IsDisabled()) << item.text;
        Flatten(item.children, depth + 1, rows);
    }
}

// EXPECT_EQ on the two vectors needs this; a new field of MenuRow must be added here or
// differences in it go unnoticed.
bool operator==(const MenuRow& a, const MenuRow& b) {
    return a.depth == b.depth && a.text == b.text && a.id == b.id && a.popup == b.popup && a.separator == b.separator;
}

// Lets a failed comparison print readable rows, indented two spaces per level: the "&Layout" row
// appears as four spaces, then "&Layout" 258.
std::ostream& operator<<(std::ostream& out, const MenuRow& row) {
    return out << std::string(row.depth * 2, ' ') << '"' << row.text << "\" " << row.id << (row.popup ? " popup" : "")
               << (row.separator ? " separator" : "");
}

// The menu is found by its name without regard to case and has no item
// checked, greyed or disabled.
TEST(KorvaneModule, CarriesTheMainMenuWithItsCommandIds) {
    LoadedModule module(KORVANE_PATH);
    const MODULEDEF* definition = Definition(module);
    ASSERT_NE(definition, nullptr);
    const RESOURCEENTRY* entry = win16::FindResourceEntry(definition->lpResources, RT_MENU, "MainMenu");
    ASSERT_NE(entry, nullptr);
    std::optional<win16::MenuTemplate> menu = win16::ParseMenuTemplate(win16::ResourceBytes(*entry));
    ASSERT_TRUE(menu.has_value());
    std::vector<MenuRow> rows;
    Flatten(menu->items, 0, rows);
    // Rows stand in the order Flatten visits them. Popups and the separator carry ID 0; the other
    // items have the command IDs 256, 258 to 260, 263 and 264.
    const std::vector<MenuRow> expected = {
        {0, "&Options", 0, true, false},
        {1, "&DispType", 0, true, false},
        {2, "&Layout", 258, false, false},
        {2, "&Cascade", 256, false, false},
        {1, "&Replace", 260, false, false},
        {1, "&DragMode", 0, true, false},
        {2, "&ON", 263, false, false},
        {2, "O&FF", 264, false, false},
        {1, "", 0, false, true},
        {1, "&About...", 259, false, false},
    };
    EXPECT_EQ(rows, expected);
}

TEST(KorvaneModule, CarriesAJapaneseVersionResourceOfVersion116) {
    LoadedModule module(KORVANE_PATH);
    const MODULEDEF* definition = Definition(module);
    ASSERT_NE(definition, nullptr);
    // The definition is passed dereferenced, so the null check has to come first.
    ExpectJapaneseVersionResource(*definition, {0x00010001u, 0x00060000u, "1.16", (DWORD)VFT_APP, "Main part"});
}

}  // namespace
