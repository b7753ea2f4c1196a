// The colour profile's reader and writer on a booted desktop: the file that
// a first run makes, what a save writes from the window table, how damaged
// files read, and which titles find their saved colour again.
//
// apcolor.cpp is built into this test with a window table of its own; its
// one call into AUXLIB, FEXIST, is bound to the built library's export, as
// the loader binds it for the program.

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "korvane.h"
#include "support/loaded_module.h"
#include "support/platform_test.h"

WINDOWPOS WinTable[36];

namespace {

using FileName = INT (*)(LPSTR);
FileName boundFexist = nullptr;

}  // namespace

INT FEXIST(LPSTR lpFilename) { return boundFexist(lpFilename); }

namespace {

constexpr COLORREF kWhite = 0x00FFFFFF;

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// The file as a fresh save writes it: the pairs given, then empty names and 0.
std::string SavedFile(const std::vector<std::pair<std::string, std::string>>& pairs) {
    std::string text = "[KORVANE]\n";
    for (int n = 1; n <= 36; n++) {
        bool used = n <= int(pairs.size());
        text += "APINAME-" + std::to_string(n) + "=" + (used ? pairs[n - 1].first : "") + "\n";
        text += "APICOLOR-" + std::to_string(n) + "=" + (used ? pairs[n - 1].second : "0") + "\n";
    }
    return text;
}

// The bytes of a literal, zeros included.
template <std::size_t N>
std::string Bytes(const char (&literal)[N]) {
    return std::string(literal, N - 1);
}

LRESULT TileProcedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

class ProfileTest : public win16::testing::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        boundFexist = auxlib.Symbol<FileName>("FEXIST");
        ASSERT_NE(boundFexist, nullptr);
        // An empty current directory, so that only the Windows directory
        // can hold a korvane.ini.
        folder_ = std::filesystem::temp_directory_path() / ("korvane-profile-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder_);
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_);
        std::memset(WinTable, 0, sizeof WinTable);
        std::memset(ApColor, 0, sizeof ApColor);
        worker_ = &NewWorker();
        Do(*worker_, [] {
            WNDCLASS wc{};
            wc.style = CS_GLOBALCLASS;
            wc.lpfnWndProc = TileProcedure;
            wc.cbWndExtra = 6;
            wc.lpszClassName = "TileLike";
            RegisterClass(&wc);
        });
    }
    void TearDown() override {
        std::filesystem::current_path(previous_);
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
        PlatformTest::TearDown();
    }

    std::filesystem::path Profile() { return system().config().windowsDirectory / "korvane.ini"; }
    void Load() {
        std::memset(ApColor, 0, sizeof ApColor);
        Do(*worker_, [] { LoadApColor(); });
    }
    void Save() {
        Do(*worker_, [] { SaveApColor(); });
    }
    // Tracks a window of that title in table entry k, with a tile of that colour.
    HWND Track(int k, const std::string& title, COLORREF colour) {
        HWND window = 0;
        Do(*worker_, [&] {
            window = win16::testing::CreateTestWindow(title.c_str(), 10, 10, 100, 80);
            HWND tile = CreateWindow("TileLike", "", WS_POPUP, 0, 0, 4, 4, 0, 0, 0, nullptr);
            SetWindowLong(tile, GWL_TILECOLOR, LONG(colour));
            WinTable[k].hwnd = window;
            WinTable[k].hwndInsertAfter = tile;
        });
        return window;
    }
    COLORREF Lookup(const std::string& title) {
        COLORREF colour = 0;
        Do(*worker_, [&] { colour = FindApColor(title.c_str()); });
        return colour;
    }

    LoadedModule auxlib{AUXLIB_PATH};
    win16::testing::Worker* worker_ = nullptr;

private:
    std::filesystem::path folder_;
    std::filesystem::path previous_;
};

TEST_F(ProfileTest, AFirstRunWritesEveryKeyAsNoneAndKeepsTheTableEmpty) {
    Load();
    std::string expected = "[KORVANE]\n";
    for (int n = 1; n <= 36; n++)
        expected += "APINAME-" + std::to_string(n) + "=none\nAPICOLOR-" + std::to_string(n) + "=none\n";
    EXPECT_EQ(ReadText(Profile()), expected);
    for (const APCOLOR& record : ApColor) {
        EXPECT_STREQ(record.szName, "");
        EXPECT_EQ(record.crColor, 0u);
    }
    EXPECT_EQ(Lookup(""), 0u) << "the empty title matches the first empty record";
    EXPECT_EQ(Lookup("Notes"), kWhite);
    EXPECT_EQ(Lookup("none"), kWhite);

    Load();
    EXPECT_EQ(ReadText(Profile()), expected) << "a later run only reads";
    for (const APCOLOR& record : ApColor) {
        EXPECT_STREQ(record.szName, "none");
        EXPECT_EQ(record.crColor, 0u);
    }
    EXPECT_EQ(Lookup("none"), 0u);
    EXPECT_EQ(Lookup(""), kWhite);
    EXPECT_EQ(Lookup("Notes"), kWhite);
}

// Entries are packed in table order; a window that has gone is written with
// an empty title and its tile's colour.
TEST_F(ProfileTest, ASaveWritesTheTrackedWindowsInTableOrderThenEmptyKeys) {
    WriteText(Profile(), SavedFile({{"Old window", "255"}}));
    Track(2, "Notes", 0x000000FF);
    Track(5, "Paint", 0x00FFFFFF);
    HWND gone = Track(9, "Gone", 0x00123456);
    Track(35, "Last", 0xFF000000);
    Do(*worker_, [gone] { DestroyWindow(gone); });
    Save();
    EXPECT_EQ(ReadText(Profile()),
              SavedFile({{"Notes", "255"}, {"Paint", "16777215"}, {"", "1193046"}, {"Last", "-16777216"}}));
    Load();
    EXPECT_STREQ(ApColor[0].szName, "Notes");
    EXPECT_EQ(ApColor[3].crColor, 0xFF000000u) << "signed decimals read back to the same 32 bits";
    EXPECT_EQ(Lookup("Notes"), 0x000000FFu);
    EXPECT_EQ(Lookup("Old window"), kWhite) << "untracked titles leave the file";
    EXPECT_EQ(Lookup(""), 0x00123456u) << "the first empty name is the gone window's";
}

// A title is saved in its file form and every title finds its colour again
// by that form, whatever its length and whatever characters it holds.
TEST_F(ProfileTest, EveryTitleFindsItsSavedColourAgain) {
    const std::string thirtyNine = "A window title of thirty-nine letters.";
    struct TitleCase {
        std::string title;
        std::string fileForm;
    };
    const std::vector<TitleCase> cases = {
        {"Short", "Short"},
        {"Exactly twenty-nine characte", "Exactly twenty-nine characte"},
        {"Thirty characters in the titl", "Thirty characters in the titl"},
        {"Exactly thirty-three characters!", "Exactly thirty-three characters!"},
        {thirtyNine + "X", thirtyNine.substr(0, 33)},
        {"  blanks around  ", "blanks around"},
        {"two\r\nlines", "two  lines"},
        {"x\n[OTHER]\nAPINAME-1=evil", "x [OTHER] APINAME-1=evil"},
        {"key=value; comment", "key=value; comment"},
        {"[KORVANE]", "[KORVANE]"},
        {"none", "none"},
    };
    std::vector<std::pair<std::string, std::string>> saved;
    for (std::size_t k = 0; k < cases.size(); k++) {
        COLORREF colour = COLORREF(0x00010101 * (k + 1));
        Track(int(k), cases[k].title, colour);
        saved.emplace_back(cases[k].fileForm, std::to_string(colour));
    }
    Save();
    EXPECT_EQ(ReadText(Profile()), SavedFile(saved));
    Load();
    for (std::size_t k = 0; k < cases.size(); k++) {
        COLORREF colour = COLORREF(0x00010101 * (k + 1));
        EXPECT_EQ(Lookup(cases[k].title), colour) << "\"" << cases[k].title << "\"";
        char form[40];
        MakeProfileName(form, cases[k].title.c_str());
        EXPECT_EQ(std::string(form), cases[k].fileForm);
    }
    EXPECT_EQ(Lookup("short"), kWhite) << "names tell case apart";
    EXPECT_EQ(Lookup("two lines"), kWhite);
}

TEST_F(ProfileTest, TwoWindowsOfOneTitleBothGetTheColourSavedFirst) {
    Track(0, "Twin", 0x00000011);
    Track(1, "Twin", 0x00000022);
    Save();
    Load();
    EXPECT_EQ(Lookup("Twin"), 0x00000011u);
    EXPECT_STREQ(ApColor[1].szName, "Twin");
}

// A file a person has edited or damaged still loads: each value that is
// missing or bad reads as its default, and the next save makes it sound.
TEST_F(ProfileTest, DamagedFilesLoadAndAreRewrittenSound) {
    const std::string longLine(5000, 'L');
    struct DamageCase {
        const char* what;
        std::string text;
        std::string name1;
        COLORREF color1;
        std::string name2;
        COLORREF color2;
    };
    const std::vector<DamageCase> cases = {
        {"missing keys", "[KORVANE]\nAPINAME-2=B\n", "nine", 0, "B", 0},
        {"colour text that is no number", "[KORVANE]\nAPINAME-1=A\nAPICOLOR-1=red\nAPICOLOR-2= +42x\n", "A", 0,
         "nine", 42},
        {"a colour too long to hold", "[KORVANE]\nAPICOLOR-1=99999999999\nAPICOLOR-2=-1\n", "nine",
         COLORREF(1215752191), "nine", 0xFFFFFFFFu},
        {"duplicate keys: the first wins", "[KORVANE]\nAPINAME-1=A\nAPINAME-1=B\nAPICOLOR-1=7\nAPICOLOR-1=8\n", "A", 7,
         "nine", 0},
        {"lines without '='", "[KORVANE]\nAPINAME-1\nrubbish\nAPINAME-2=B\n", "nine", 0, "B", 0},
        {"very long lines", "[KORVANE]\nAPINAME-1=" + longLine + "\nAPICOLOR-1=" + longLine + "\n",
         longLine.substr(0, 33), 0, "nine", 0},
        {"truncated in the middle of a line", "[KORVANE]\nAPINAME-1=Trunc\nAPICOLOR-1=12", "Trunc", 12, "nine", 0},
        {"binary bytes", Bytes("\x00\xff\x01\n[KORVANE]\nAPINAME-1=\x01\x02\nAPINAME-2=ab\0" "cd\nAPIC\xffOLOR-2=3\n\x1a"),
         "\x01\x02", 0, "ab", 0},
        {"no section", "APINAME-1=A\nAPICOLOR-1=5\n", "nine", 0, "nine", 0},
        {"an empty file", "", "nine", 0, "nine", 0},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.what);
        WriteText(Profile(), c.text);
        Load();
        EXPECT_EQ(std::string(ApColor[0].szName), c.name1);
        EXPECT_EQ(ApColor[0].crColor, c.color1);
        EXPECT_EQ(std::string(ApColor[1].szName), c.name2);
        EXPECT_EQ(ApColor[1].crColor, c.color2);
        EXPECT_STREQ(ApColor[35].szName, "nine");
        std::memset(WinTable, 0, sizeof WinTable);
        Track(0, "Kept", 0x00ABCDEF);
        Save();
        Load();
        EXPECT_STREQ(ApColor[0].szName, "Kept");
        EXPECT_EQ(ApColor[0].crColor, 0x00ABCDEFu);
        EXPECT_STREQ(ApColor[1].szName, "");
        EXPECT_STREQ(ApColor[35].szName, "");
        EXPECT_EQ(ApColor[35].crColor, 0u);
    }
}

}  // namespace
