// FindResourceEntry over a table built by hand, and the readers over
// templates written byte by byte in the documented layout.
#include <gtest/gtest.h>

#include <vector>

#include "kernel/resources.h"

namespace {

// Checks resource lookup and template reading without the resource compiler, on a table and bytes
// laid out in the test itself. The lookup cases run against one constant table and compare the
// returned pointer with the address of the expected entry. The reader tests feed in byte arrays,
// with numbers stored low byte first, and check the fields that come out.
const BYTE Bytes[] = {0};
// An entry is either named, with number 0, or numbered, with a null name. Their order matters
// because LookupCase refers to them by index.
const RESOURCEENTRY Entries[] = {
    {RT_MENU, "MainMenu", 0, Bytes, 1},
    {RT_DIALOG, nullptr, 300, Bytes, 1},
    {RT_BITMAP, "Size2", 0, Bytes, 1},
    {RT_BITMAP, nullptr, 7, Bytes, 1},
};
// The count has to agree with the length of Entries.
const RESOURCETABLE Table = {Entries, 4};

struct LookupCase {
    const char* what;
    WORD type;
    LPCSTR name;
    int expected;  // index into Entries, or -1 for none
};

TEST(FindResourceEntry, MatchesNamesWithoutCaseAndNumbersInBothForms) {
    // The #65836 case guards against wrapping: 65836 - 65536 = 300, so a number cut to 16 bits
    // would hit the dialog. The last case asks for number 0, which is also the number field of the
    // bitmap Size2, and must not match it.
    const LookupCase cases[] = {
        {"exact name", RT_MENU, "MainMenu", 0},
        {"name in lower case", RT_MENU, "mainmenu", 0},
        {"name in upper case", RT_MENU, "MAINMENU", 0},
        {"name of another type", RT_DIALOG, "MainMenu", -1},
        {"longer name", RT_MENU, "MainMenu2", -1},
        {"number", RT_DIALOG, MAKEINTRESOURCE(300), 1},
        {"number as #text", RT_DIALOG, "#300", 1},
        {"other number", RT_DIALOG, MAKEINTRESOURCE(301), -1},
        {"number as plain text", RT_DIALOG, "300", -1},
        {"# with junk", RT_DIALOG, "#300x", -1},
        {"# alone", RT_DIALOG, "#", -1},
        {"# beyond a word", RT_DIALOG, "#65836", -1},
        {"named bitmap", RT_BITMAP, "SIZE2", 2},
        {"numbered bitmap", RT_BITMAP, MAKEINTRESOURCE(7), 3},
        {"number of a named entry", RT_BITMAP, MAKEINTRESOURCE(0), -1},
    };
    for (const LookupCase& c : cases) {
        const RESOURCEENTRY* found = win16::FindResourceEntry(&Table, c.type, c.name);
        const RESOURCEENTRY* expected = c.expected < 0 ? nullptr : &Entries[c.expected];
        EXPECT_EQ(found, expected) << c.what;
    }
}

TEST(FindResourceEntry, NullTableOrNameFindsNothing) {
    EXPECT_EQ(win16::FindResourceEntry(nullptr, RT_MENU, "MainMenu"), nullptr);
    EXPECT_EQ(win16::FindResourceEntry(&Table, RT_MENU, nullptr), nullptr);
    EXPECT_FALSE(win16::FindStringResource(nullptr, 1).has_value());
}

TEST(TemplateReaders, ReadTheDocumentedLayout) {
    // Version 1; one pop-up "&F" holding item "&N" (id 0x0102, checked).
    const std::vector<BYTE> menuBytes = {1, 0, 1, 0, 0x10, 0, 0, 0, 2, 0, '&', 'F', 1, 0,
                                         8, 0, 2, 1, 2, 0, '&', 'N'};
    // After the version and an item count of 1 come flags 0x10, id 0, text length 2 and "&F". A
    // pop-up then has a child count, here 1; the plain item ends with its text. Its id bytes 2, 1
    // read as 0x0102.
    std::optional<win16::MenuTemplate> menu = win16::ParseMenuTemplate(menuBytes);
    ASSERT_TRUE(menu.has_value());
    ASSERT_EQ(menu->items.size(), 1u);
    EXPECT_TRUE(menu->items[0].IsPopup());
    EXPECT_EQ(menu->items[0].text, "&F");
    ASSERT_EQ(menu->items[0].children.size(), 1u);
    EXPECT_EQ(menu->items[0].children[0].text, "&N");
    EXPECT_EQ(menu->items[0].children[0].id, 0x0102);
    EXPECT_TRUE(menu->items[0].children[0].IsChecked());

    // Style 0x80C00000, no extended style, at (-1, 2) size 3 x 4, caption "C",
    // font 8 "H", one control "B"/"T" id 5 style 0x50000000 at (6, 7) size 8 x 9.
    const std::vector<BYTE> dialogBytes = {
        1, 0, 0, 0, 0xC0, 0x80, 0, 0, 0, 0, 0xFF, 0xFF, 2, 0, 3, 0, 4, 0,
        0, 0, 0, 0, 1, 0, 'C', 8, 0, 1, 0, 'H', 1, 0,
        6, 0, 7, 0, 8, 0, 9, 0, 5, 0, 0, 0, 0, 0x50, 0, 0, 0, 0, 1, 0, 'B', 1, 0, 'T'};
    // Strings carry a length word and no terminating null: 1, 0, 'C' is the caption. The style
    // bytes 0, 0, 0xC0, 0x80 read as 0x80C00000, and 0xFF, 0xFF as the signed word -1. The 1, 0
    // after the font face counts the controls.
    std::optional<win16::DialogTemplate> dialog = win16::ParseDialogTemplate(dialogBytes);
    ASSERT_TRUE(dialog.has_value());
    EXPECT_EQ(dialog->style, 0x80C00000u);
    EXPECT_EQ(dialog->x, -1);
    EXPECT_EQ(dialog->cy, 4);
    EXPECT_EQ(dialog->caption, "C");
    EXPECT_EQ(dialog->fontSize, 8);
    EXPECT_EQ(dialog->fontFace, "H");
    ASSERT_EQ(dialog->controls.size(), 1u);
    EXPECT_EQ(dialog->controls[0].className, "B");
    EXPECT_EQ(dialog->controls[0].text, "T");
    EXPECT_EQ(dialog->controls[0].id, 5);
    EXPECT_EQ(dialog->controls[0].style, 0x50000000u);
    EXPECT_EQ(dialog->controls[0].cy, 9);
}

TEST(TemplateReaders, VersionTableKeyMustBeEightHexDigits) {
    std::vector<BYTE> bytes = {1, 0};
    // Nine zero 32-bit values fill the fixed part, so the tables start at offset 2 + 36 = 38. The
    // table count and key length take four bytes more, which puts the key at 42 and its second
    // half at 46.
    bytes.resize(2 + 9 * 4, 0);
    const char key[] = "0411XYZW";
    bytes.insert(bytes.end(), {1, 0, 8, 0});
    // Eight characters, without the array's terminating null.
    bytes.insert(bytes.end(), key, key + 8);
    bytes.insert(bytes.end(), {0, 0, 0, 0});
    EXPECT_FALSE(win16::ParseVersionInfo(bytes).has_value());
    // Turns the key into 041104E4 and leaves the other bytes alone, so acceptance now shows that
    // the key caused the refusal.
    std::copy(key, key + 4, bytes.begin() + 42);
    std::copy("04E4", "04E4" + 4, bytes.begin() + 46);
    EXPECT_TRUE(win16::ParseVersionInfo(bytes).has_value());
}

}  // namespace
