// The state dump writes the desktop's cp1252 text as UTF-8, whatever bytes
// a program put in a title.
#include <nlohmann/json.hpp>

#include "support/platform_test.h"

namespace win16::host {
nlohmann::json DumpState(System& system);
}

namespace win16::testing {
namespace {

class StateDumpTest : public PlatformTest {};

TEST_F(StateDumpTest, WritesCp1252TitlesAsUtf8AndUndefinedBytesAsReplacements) {
    Worker& worker = NewWorker();
    Do(worker, [] {
        HWND window = CreateTestWindow("x", 10, 10, 200, 100, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        SetWindowText(window, "Caf\xE9 \x80\x81\x9D");
    });
    nlohmann::json dump = win16::host::DumpState(system());
    std::string text = dump.dump(2);
    EXPECT_NE(text.find("\"title\": \"Caf\xC3\xA9 \xE2\x82\xAC\xEF\xBF\xBD\xEF\xBF\xBD\""), std::string::npos);
}

}  // namespace
}  // namespace win16::testing
