// The profile text model: lookup, edits in place, and what stays untouched.
#include <gtest/gtest.h>

#include "kernel/profile.h"

namespace {

using win16::ProfileFile;

// Exercises ProfileFile in memory, except for the save test: text goes in through FromText, edits
// go through SetValue, RemoveKey and RemoveSection, and Text gives the result for an exact
// comparison. Lookups ignore case and outer blanks, while Keys and Sections return names in their
// stored spelling. Edits must leave comments, odd lines and the remaining order alone.
TEST(ProfileFile, LooksUpSectionsAndKeysWithoutCaseOrBlanks) {
    ProfileFile file = ProfileFile::FromText(
        "; comment=not a key\r\n[ Colors ]\r\n  Key One = value here  \r\nnoequals\r\n;k=v\r\n[Other]\r\nk=2\r\n");
    EXPECT_EQ(file.Value("colors", "KEY ONE"), "value here");
    EXPECT_EQ(file.Value("COLORS", " key one "), "value here");
    EXPECT_EQ(file.Value("other", "K"), "2");
    EXPECT_FALSE(file.Value("colors", "k").has_value());
    // A line starting with a semicolon is no key, even when asked for by its full left-hand side.
    EXPECT_FALSE(file.Value("colors", ";k").has_value());
    EXPECT_FALSE(file.Value("none", "k").has_value());
    EXPECT_EQ(file.Keys("Colors"), std::vector<std::string>{"Key One"});
    EXPECT_EQ(file.Sections(), (std::vector<std::string>{"Colors", "Other"}));
    EXPECT_TRUE(file.HasSection("OTHER"));
}

TEST(ProfileFile, FirstOfRepeatedSectionsAndKeysCounts) {
    // [S] and [s] are one section by the case rule, so k=third competes with the two lines above
    // it and the earliest line wins.
    ProfileFile file = ProfileFile::FromText("[S]\nk=first\nk=second\n[s]\nk=third\n");
    EXPECT_EQ(file.Value("S", "k"), "first");
}

// One edit with the whole text before and after it, so a stray change on a neighbouring line fails
// the case too.
struct EditCase {
    const char* what;
    const char* before;
    const char* section;
    const char* key;
    const char* value;  // nullptr removes the key; a nullptr key removes the section
    const char* after;
};

void Apply(ProfileFile& file, const EditCase& edit) {
    // The key is tested first because a section removal carries a null value as well and would
    // otherwise reach RemoveKey with a null key.
    if (edit.key == nullptr) {
        file.RemoveSection(edit.section);
    } else if (edit.value == nullptr) {
        file.RemoveKey(edit.section, edit.key);
    } else {
        file.SetValue(edit.section, edit.key, edit.value);
    }
}

TEST(ProfileFile, EditsChangeOnlyTheirLine) {
    // Blank lines count as layout: x=2 goes straight after a=1, ahead of the blank line that parts
    // [A] from [B], and a new section brings a blank line of its own unless the text was empty.
    // Removing [A] takes the blank line after it along.
    const EditCase cases[] = {
        {"first key of a new file", "", "S", "k", "v", "[S]\nk=v\n"},
        {"value replaced in place, key keeps its spelling", "[S]\nKey=old\nz=1\n", "s", "KEY", "new",
         "[S]\nKey=new\nz=1\n"},
        {"new key at the end of its section", "[A]\na=1\n\n[B]\nb=1\n", "a", "x", "2", "[A]\na=1\nx=2\n\n[B]\nb=1\n"},
        {"new section after a blank line", "[A]\na=1\n", "B", "b", "2", "[A]\na=1\n\n[B]\nb=2\n"},
        {"empty value keeps the key", "[S]\nk=1\n", "S", "k", "", "[S]\nk=\n"},
        {"blanks around names and values dropped", "", " S ", " k ", " v ", "[S]\nk=v\n"},
        {"comments and odd lines kept", "; top\n[S]\n; note\nodd\nk=1\n", "S", "k", "2",
         "; top\n[S]\n; note\nodd\nk=2\n"},
        {"key removed", "[S]\na=1\nb=2\n", "s", "A", nullptr, "[S]\nb=2\n"},
        {"missing key removes nothing", "[S]\na=1\n", "S", "b", nullptr, "[S]\na=1\n"},
        {"section removed up to the next", "[A]\na=1\n\n[B]\nb=1\n", "a", nullptr, nullptr, "[B]\nb=1\n"},
        {"last section removed", "[A]\na=1\n[B]\nb=1\n", "B", nullptr, nullptr, "[A]\na=1\n"},
    };
    for (const EditCase& edit : cases) {
        ProfileFile file = ProfileFile::FromText(edit.before);
        Apply(file, edit);
        EXPECT_EQ(file.Text(), edit.after) << edit.what;
    }
}

TEST(ProfileFile, SaveReplacesTheFileAndLeavesNothingBeside) {
    char pattern[] = "/tmp/win16-profile-save-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    std::filesystem::path folder = pattern;
    ProfileFile file = ProfileFile::FromText("[S]\nk=v\n");
    ASSERT_TRUE(file.SaveAs(folder / "x.ini"));
    file.SetValue("S", "k", "w");
    // The second save goes over an existing file; Load must then see w, not v.
    ASSERT_TRUE(file.SaveAs(folder / "x.ini"));
    EXPECT_EQ(ProfileFile::Load(folder / "x.ini").Value("S", "k"), "w");
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++entries;
    // A temporary or backup file left beside x.ini would make the count two.
    EXPECT_EQ(entries, 1);
    EXPECT_FALSE(file.SaveAs(folder / "missing" / "x.ini"));
    std::filesystem::remove_all(folder);
}

}  // namespace

TEST(ProfileFile, EmptyNamesMatchEmptyNames) {
    // An empty name is a real name: [] opens a section, and a line beginning with = has an empty
    // key. The blank in " = x" is dropped, so that is the empty key of [S], and "k=" is found with
    // an empty value rather than reported as absent.
    ProfileFile file = ProfileFile::FromText("[]\n=blank key\n[S]\n = x\nk=\n");
    EXPECT_EQ(file.Value("", ""), "blank key");
    EXPECT_EQ(file.Value(" ", ""), "blank key");
    EXPECT_EQ(file.Value("S", ""), "x");
    EXPECT_EQ(file.Value("S", "k"), "");
    EXPECT_FALSE(file.Value("", "k").has_value());
}

TEST(ProfileFile, AKeyIsFoundAtTheEndOfALongSectionAndNotInTheNext) {
    std::string text = "[Big]\n";
    for (int key = 0; key < 20000; ++key) text += "key" + std::to_string(key) + "=" + std::to_string(key) + "\n";
    text += "[Next]\nlast=here\n";
    ProfileFile file = ProfileFile::FromText(text);
    EXPECT_EQ(file.Value("big", "KEY19999"), "19999");
    // The key "last" sits just after the final key of [Big], so a search running past the
    // section's end would find it.
    EXPECT_FALSE(file.Value("big", "last").has_value());
    EXPECT_EQ(file.Value("next", "last"), "here");
    EXPECT_EQ(file.Keys("Big").size(), 20000u);
}
