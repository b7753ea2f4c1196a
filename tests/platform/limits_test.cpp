// What the platform does with input at and past its limits: titles of any
// length and any bytes, and more windows or GDI objects than handles exist.
// Nothing crashes, a creation past the limit answers 0, and what was there
// before stays usable.
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "support/platform_test.h"

namespace win16::host {
nlohmann::json DumpState(System& system);
}

namespace win16::testing {
namespace {

class LimitsTest : public PlatformTest {};

struct TitleCase {
    const char* what;
    std::string title;
    // What the dump shows, as UTF-8.
    std::string dumped;
};

std::string ControlCharacters() {
    std::string title;
    for (int c = 1; c < 32; ++c) title += static_cast<char>(c);
    return title;
}

TEST_F(LimitsTest, ATitleOfAnyLengthAndAnyBytesIsKeptAndDumped) {
    const std::vector<TitleCase> table = {
        {"empty", "", ""},
        {"79 characters", std::string(79, 'a'), std::string(79, 'a')},
        {"80 characters", std::string(80, 'b'), std::string(80, 'b')},
        {"10 000 characters", std::string(10000, 'c'), std::string(10000, 'c')},
        {"control characters", ControlCharacters(), ControlCharacters()},
        {"bytes cp1252 leaves undefined", "\x81\x8D\x8F\x90\x9D",
         "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    Worker& worker = NewWorker();
    for (const TitleCase& example : table) {
        HWND window = 0;
        Do(worker, [&] {
            window = CreateTestWindow("first", 10, 10, 200, 100, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
            ASSERT_NE(window, 0) << example.what;
            SetWindowText(window, example.title.c_str());
            EXPECT_EQ(GetWindowTextLength(window), static_cast<INT>(example.title.size())) << example.what;
            // A buffer of 80 takes the first 79 characters and the end mark.
            char buffer[80];
            const std::string expected = example.title.substr(0, 79);
            EXPECT_EQ(GetWindowText(window, buffer, sizeof buffer), static_cast<INT>(expected.size())) << example.what;
            EXPECT_EQ(std::string(buffer), expected) << example.what;
        });
        const nlohmann::json dump = win16::host::DumpState(system());
        bool found = false;
        for (const nlohmann::json& entry : dump["windows"]) {
            if (entry["hwnd"].get<int>() == window) {
                EXPECT_EQ(entry["title"].get<std::string>(), example.dumped) << example.what;
                found = true;
            }
        }
        EXPECT_TRUE(found) << example.what;
        // The dump's text is valid UTF-8 whatever the title held.
        EXPECT_NO_THROW((void)dump.dump(2)) << example.what;
        Do(worker, [&] { DestroyWindow(window); });
    }
}

TEST_F(LimitsTest, CreatingWindowsPastTheLastHandleAnswersNullAndFreesNothing) {
    Worker& worker = NewWorker();
    Do(worker, [] {
        // Ten thousand top-level windows, then children of theirs until no
        // handle is left: more than the 16-bit handle space could ever hold.
        std::vector<HWND> windows;
        for (int count = 0; count < 10000; ++count) {
            windows.push_back(CreateTestWindow("many", 0, 0, 20, 20, WS_POPUP));
            ASSERT_NE(windows.back(), 0) << "window " << count;
        }
        HWND child = 0;
        for (int count = 0; count < 0x10000; ++count) {
            child = CreateTestWindow("child", 0, 0, 5, 5, WS_CHILD, windows[std::size_t(count) % 10000]);
            if (child == 0) break;
        }
        EXPECT_EQ(child, 0);
        EXPECT_EQ(CreateTestWindow("one too many", 0, 0, 20, 20, WS_POPUP), 0);
        // What was made is still there, and one window gone makes room for one.
        EXPECT_TRUE(IsWindow(windows.front()));
        EXPECT_TRUE(IsWindow(GetWindow(windows.back(), GW_CHILD)));
        ASSERT_TRUE(DestroyWindow(windows.back()));
        windows.pop_back();
        HWND again = CreateTestWindow("room again", 0, 0, 20, 20, WS_POPUP);
        EXPECT_NE(again, 0);
    });
}

TEST_F(LimitsTest, CreatingGdiObjectsPastTheLastHandleAnswersNullAndFreesNothing) {
    std::vector<HBRUSH> brushes;
    HBRUSH brush = 0;
    for (int count = 0; count < 0x10000; ++count) {
        brush = CreateSolidBrush(RGB(count & 0xFF, 0, 0));
        if (brush == 0) break;
        brushes.push_back(brush);
    }
    EXPECT_EQ(brush, 0);
    ASSERT_GT(brushes.size(), 10000u);
    EXPECT_EQ(CreatePen(PS_SOLID, 1, RGB(0, 0, 0)), 0);
    LOGBRUSH kept{};
    EXPECT_EQ(GetObject(brushes.front(), sizeof kept, &kept), static_cast<INT>(sizeof kept));
    ASSERT_TRUE(DeleteObject(brushes.back()));
    brushes.pop_back();
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    EXPECT_NE(pen, 0);
    DeleteObject(pen);
}

}  // namespace
}  // namespace win16::testing
