/*
 * Turns a parsed app command into the text and the show command for starting the demo application.
 */
#include "demo_launch.h"

#include <win16/user.h>

namespace korvane::host {

std::string DemoCommandLine(const AppCommand& app) {
    std::string line = std::to_string(app.x) + " " + std::to_string(app.y) + " " + std::to_string(app.width) + " " +
                       std::to_string(app.height) + " \"";
    for (char character : app.title) {
        // The title `Say "hi"` goes out as `"Say ""hi"""`, so an inner quote can be told from the
        // closing one.
        if (character == '"') line.push_back('"');
        line.push_back(character);
    }
    return line + "\"";
}

int ShowCommandFor(WindowState state) {
    switch (state) {
        case WindowState::Minimized: return SW_SHOWMINIMIZED;
        case WindowState::Maximized: return SW_SHOWMAXIMIZED;
        case WindowState::Hidden: return SW_HIDE;
        case WindowState::Normal: break;
    }
    return SW_SHOWNORMAL;
}

}  // namespace korvane::host
