// The fixture script, compiled by win16-rc at build time and linked into this
// test, read back with the platform's template readers.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kernel/resources.h"

namespace {

using win16::DialogControlTemplate;
using win16::MenuItemTemplate;

// Reads the resource table compiled from the fixture script and compares it with values written
// out by hand. Entry finds a resource by type and name, ResourceBytes gives its bytes, and a Parse
// function turns them into a template, whose menu items or controls become comparable rows.
// Bitmaps and icons are compared with their source files instead, and the last test damages good
// templates to see the readers refuse them. Entry throws for an absent resource, which ends the
// test, so its callers need not handle a null.
const RESOURCEENTRY& Entry(WORD type, LPCSTR name) {
    const RESOURCEENTRY* entry = win16::FindResourceEntry(&Win16Resources, type, name);
    if (entry == nullptr) throw std::runtime_error("resource missing from the fixture");
    return *entry;
}

// A file that cannot be opened gives an empty vector, so callers check the size before comparing.
std::vector<BYTE> FixtureFile(const std::string& name) {
    std::ifstream stream(std::string(RC_FIXTURE_DIR) + "/" + name, std::ios::binary);
    return std::vector<BYTE>((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
}

// One menu item taken out of its tree, with its nesting kept as depth; the defaulted == compares
// whole rows, so one wrong field fails the comparison.
struct MenuRow {
    int depth;
    std::string text;
    WORD id;
    WORD flags;
    bool operator==(const MenuRow&) const = default;
};

// Walks the tree depth first and adds a parent before its children, so the rows come out in
// reading order and depth rises by one per level. An item without children ends the recursion.
void Flatten(const std::vector<MenuItemTemplate>& items, int depth, std::vector<MenuRow>& rows) {
    for (const MenuItemTemplate& item : items) {
        rows.push_back(MenuRow{depth, item.text, item.id, item.flags});
        Flatten(item.children, depth + 1, rows);
    }
}

// Lets the test framework print rows readably when a comparison fails. The stream goes back to
// decimal at the end because the hex setting stays on it and would spoil the next row's depth and
// id.
std::ostream& operator<<(std::ostream& out, const MenuRow& row) {
    return out << "{depth " << row.depth << ", \"" << row.text << "\", id " << row.id << ", flags 0x" << std::hex
               << row.flags << std::dec << "}";
}

TEST(CompiledFixture, MenuTreeKeepsOrderNestingIdsAndOptions) {
    std::optional<win16::MenuTemplate> menu = win16::ParseMenuTemplate(win16::ResourceBytes(Entry(RT_MENU, "mainmenu")));
    ASSERT_TRUE(menu.has_value());
    std::vector<MenuRow> rows;
    Flatten(menu->items, 0, rows);
    // Columns are depth, text, id and flags. Flags add up: &DragMode has 0x0010 for a pop-up plus
    // 0x0002, and O&FF has 0x0020 plus 0x0008 for checked. Pop-ups carry id 0, as does the
    // textless row with 0x0800.
    const std::vector<MenuRow> expected = {
        {0, "&Options", 0, 0x0010},
        {1, "&DispType", 0, 0x0010},
        {2, "&Layout", 258, 0},
        {2, "&Cascade", 256, 0x0008},
        {1, "&Replace", 260, 0x0001},
        {1, "&DragMode", 0, 0x0012},
        {2, "&ON", 263, 0x0040},
        {2, "O&FF", 264, 0x0028},
        {1, "", 0, 0x0800},
        {1, "&About...", 259, 0},
        {0, "&Help", 0x300, 0x4000},
    };
    EXPECT_EQ(rows, expected);
}

// The class name alone does not tell the kind of control, since STATIC and BUTTON each cover
// several, so the style is compared along with it.
struct ControlRow {
    std::string className;
    std::string text;
    WORD id;
    DWORD style;
    DWORD exStyle;
    INT x, y, cx, cy;
    bool operator==(const ControlRow&) const = default;
};

std::ostream& operator<<(std::ostream& out, const ControlRow& row) {
    return out << "{" << row.className << " \"" << row.text << "\" id " << row.id << " style 0x" << std::hex
               << row.style << " ex 0x" << row.exStyle << std::dec << " at " << row.x << "," << row.y << " size "
               << row.cx << "x" << row.cy << "}";
}

std::vector<ControlRow> Rows(const std::vector<DialogControlTemplate>& controls) {
    std::vector<ControlRow> rows;
    for (const DialogControlTemplate& c : controls) {
        rows.push_back(ControlRow{c.className, c.text, c.id, c.style, c.exStyle, c.x, c.y, c.cx, c.cy});
    }
    return rows;
}

TEST(CompiledFixture, AboutDialogControlsCarryImpliedClassesAndStyles) {
    std::optional<win16::DialogTemplate> dialog =
        win16::ParseDialogTemplate(win16::ResourceBytes(Entry(RT_DIALOG, "About")));
    ASSERT_TRUE(dialog.has_value());
    EXPECT_EQ(dialog->style, 0x80C00000u);
    EXPECT_EQ(dialog->caption, "About KorVane");
    EXPECT_EQ((std::vector<INT>{dialog->x, dialog->y, dialog->cx, dialog->cy}), (std::vector<INT>{10, 18, 188, 106}));
    // What the script does not set reads as zero or empty here, unlike in dialog 300 below.
    EXPECT_EQ(dialog->fontSize, 0);
    EXPECT_EQ(dialog->menuName, "");
    EXPECT_EQ(dialog->className, "");
    // Each style holds 0x50000000, WS_CHILD | WS_VISIBLE, plus bits for the kind of control: Left
    // and Right differ just in the low 0x0002, and Group has 0x58000007 where Push has 0x50010000.
    // The DragIcon controls keep the icon's name as their text.
    const std::vector<ControlRow> expected = {
        {"STATIC", "DragIcon", 512, 0x50000003, 0, 8, 8, 12, 12},
        {"STATIC", "KorVane Version 1.16", 0xFFFF, 0x50000001, 0, 24, 14, 140, 8},
        {"STATIC", "Copyright line", 0xFFFF, 0x50000001, 0, 24, 24, 140, 8},
        {"STATIC", "Left", 10, 0x50020000, 0, 1, 2, 3, 4},
        {"STATIC", "Right", 11, 0x50020002, 0, 5, 6, 7, 8},
        {"BUTTON", "Push", 12, 0x50010000, 0, 9, 10, 11, 12},
        {"BUTTON", "Group", 13, 0x58000007, 0, 0, 0, 100, 50},
        {"STATIC", "DragIcon", 14, 0x50000003, 0, 30, 40, 0, 0},
        {"BUTTON", "OK", 768, 0x50010001, 0, 74, 88, 40, 14},
    };
    EXPECT_EQ(Rows(dialog->controls), expected);
}

TEST(CompiledFixture, NumberedDialogWithEveryOptionalStatement) {
    std::optional<win16::DialogTemplate> dialog =
        win16::ParseDialogTemplate(win16::ResourceBytes(Entry(RT_DIALOG, MAKEINTRESOURCE(300))));
    ASSERT_TRUE(dialog.has_value());
    // DS_MODALFRAME | WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU, and DS_SETFONT for the FONT line.
    EXPECT_EQ(dialog->style, 0x90C800C0u);
    EXPECT_EQ(dialog->exStyle, 0x00000008u);
    // The x of -2 shows that positions are read as signed values.
    EXPECT_EQ((std::vector<INT>{dialog->x, dialog->y, dialog->cx, dialog->cy}), (std::vector<INT>{-2, 12, 101, 50}));
    EXPECT_EQ(dialog->caption, "Numbered \"quoted\" \\ dialog");
    EXPECT_EQ(dialog->fontSize, 8);
    EXPECT_EQ(dialog->fontFace, "Helv");
    EXPECT_EQ(dialog->menuName, "MainMenu");
    EXPECT_EQ(dialog->className, "FIXTURECLASS");
    EXPECT_EQ(Rows(dialog->controls),
              (std::vector<ControlRow>{{"EDITOR", "", 99, 0x50810000, 0x00000004, 1, 2, 3, 4}}));
}

TEST(CompiledFixture, EmptyPopupDialogHasOnlyItsFrame) {
    std::optional<win16::DialogTemplate> dialog =
        win16::ParseDialogTemplate(win16::ResourceBytes(Entry(RT_DIALOG, "DispDialog")));
    ASSERT_TRUE(dialog.has_value());
    // WS_POPUP | WS_BORDER; About has 0x80C00000 instead because WS_CAPTION takes in 0x00400000 as
    // well.
    EXPECT_EQ(dialog->style, 0x80800000u);
    EXPECT_EQ((std::vector<INT>{dialog->x, dialog->y, dialog->cx, dialog->cy}), (std::vector<INT>{0, 0, 51, 8}));
    EXPECT_TRUE(dialog->controls.empty());
    EXPECT_EQ(dialog->caption, "");
}

TEST(CompiledFixture, BitmapAndIconAreTheFilesBytes) {
    std::vector<BYTE> bitmapFile = FixtureFile("tiny.bmp");
    std::vector<BYTE> iconFile = FixtureFile("tiny.ico");
    // A bitmap file's headers take 14 + 40 = 54 bytes and an icon file's directory with one entry
    // 6 + 16 = 22, so both files must hold something beyond them. The checks also stop unreadable
    // fixture files from passing as empty vectors.
    ASSERT_GT(bitmapFile.size(), 54u);
    ASSERT_GT(iconFile.size(), 22u);
    std::span<const BYTE> bitmap = win16::ResourceBytes(Entry(RT_BITMAP, "TINY"));
    std::span<const BYTE> icon = win16::ResourceBytes(Entry(RT_ICON, "dragicon"));
    EXPECT_EQ(std::vector<BYTE>(bitmap.begin(), bitmap.end()), bitmapFile);
    EXPECT_EQ(std::vector<BYTE>(icon.begin(), icon.end()), iconFile);
}

TEST(CompiledFixture, StringTableEntriesByNumber) {
    EXPECT_EQ(win16::FindStringResource(&Win16Resources, 17), "Hello\tthere");
    EXPECT_EQ(win16::FindStringResource(&Win16Resources, 18), "second");
    // An unused number gives no value at all, which a caller can tell from an empty string.
    EXPECT_FALSE(win16::FindStringResource(&Win16Resources, 19).has_value());
}

TEST(CompiledFixture, VersionInfoFixedPartStringsAndTranslations) {
    std::optional<win16::VersionInfo> info =
        win16::ParseVersionInfo(win16::ResourceBytes(Entry(RT_VERSION, MAKEINTRESOURCE(1))));
    ASSERT_TRUE(info.has_value());
    // Each half packs two 16-bit parts: 0x0001 and 0x0010 are 1 and 16, agreeing with the
    // FileVersion string 1.16 below, and the lower half adds 0 and 2.
    EXPECT_EQ(info->fileVersion.MostSignificant(), 0x00010010u);
    EXPECT_EQ(info->fileVersion.LeastSignificant(), 0x00000002u);
    EXPECT_EQ(info->productVersion.MostSignificant(), 0x00010010u);
    EXPECT_EQ(info->productVersion.LeastSignificant(), 0u);
    EXPECT_EQ(info->fileFlagsMask, 0x3Fu);
    EXPECT_EQ(info->fileFlags, 0x2u);
    EXPECT_EQ(info->fileOS, 0x00010001u);
    EXPECT_EQ(info->fileType, 2u);
    EXPECT_EQ(info->fileSubtype, 0u);
    ASSERT_EQ(info->stringTables.size(), 2u);
    // The key spells language and code page in hex: 0411 is the language, and 04E4 is 4 * 256 +
    // 228 = 1252.
    EXPECT_EQ(info->stringTables[0].key, "041104E4");
    EXPECT_EQ(info->stringTables[0].language, 0x0411);
    EXPECT_EQ(info->stringTables[0].codePage, 1252);
    // Key names match without case. The result is null for an absent name, so it is asserted
    // before it is dereferenced.
    const std::string* description = info->FindString(0x411, 1252, "filedescription");
    ASSERT_NE(description, nullptr);
    EXPECT_EQ(*description, "Fixture of the resource compiler");
    const std::string* version = info->FindString(0x411, 1252, "FileVersion");
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(*version, "1.16");
    // Same code page, other language: a lookup that ignored the language would return the first
    // table's text.
    const std::string* english = info->FindString(0x409, 1252, "FileDescription");
    ASSERT_NE(english, nullptr);
    EXPECT_EQ(*english, "English");
    EXPECT_EQ(info->FindString(0x411, 1252, "LegalCopyright"), nullptr);
    ASSERT_EQ(info->translations.size(), 2u);
    EXPECT_EQ(info->translations[0].language, 0x411);
    EXPECT_EQ(info->translations[0].codePage, 1252);
    EXPECT_EQ(info->translations[1].language, 0x409);
    EXPECT_EQ(info->translations[1].codePage, 1252);
}

// A reader must refuse every cut-short or padded copy of a good template.
TEST(CompiledFixture, ReadersRefuseTruncatedAndPaddedTemplates) {
    // Ties a good resource to the reader of its layout. The lambdas capture nothing, so they
    // convert to a plain function pointer that reduces the three result types to parsed or not.
    struct Case {
        const char* what;
        const RESOURCEENTRY& entry;
        bool (*parses)(std::span<const BYTE>);
    };
    const Case cases[] = {
        {"menu", Entry(RT_MENU, "MainMenu"), [](std::span<const BYTE> b) { return win16::ParseMenuTemplate(b).has_value(); }},
        {"dialog", Entry(RT_DIALOG, "About"), [](std::span<const BYTE> b) { return win16::ParseDialogTemplate(b).has_value(); }},
        {"version", Entry(RT_VERSION, "#1"), [](std::span<const BYTE> b) { return win16::ParseVersionInfo(b).has_value(); }},
    };
    for (const Case& c : cases) {
        std::vector<BYTE> bytes(c.entry.lpData, c.entry.lpData + c.entry.cbData);
        // The unharmed copy must parse first, or the refusals below would prove nothing.
        ASSERT_TRUE(c.parses(bytes)) << c.what;
        // Covers every cut, from no bytes at all to one byte short of the whole.
        for (std::size_t length = 0; length < bytes.size(); ++length) {
            EXPECT_FALSE(c.parses(std::span<const BYTE>(bytes.data(), length))) << c.what << " cut to " << length;
        }
        // Trailing data counts as damage, even a single zero byte.
        std::vector<BYTE> padded = bytes;
        padded.push_back(0);
        EXPECT_FALSE(c.parses(padded)) << c.what << " with a byte more";
        std::vector<BYTE> otherVersion = bytes;
        // The first byte is the low half of the layout version, which is 1 in a good template.
        otherVersion[0] = 2;
        EXPECT_FALSE(c.parses(otherVersion)) << c.what << " of another layout version";
    }
}

}  // namespace
