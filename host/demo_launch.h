// How the host starts the demo application: its command line and show command.
#pragma once

#include <string>

#include "script_parser.h"

namespace korvane::host {

// "X Y W H \"TITLE\"", a quote inside the title doubled.
std::string DemoCommandLine(const AppCommand& app);

// SW_SHOWNORMAL, SW_SHOWMINIMIZED, SW_SHOWMAXIMIZED or SW_HIDE.
int ShowCommandFor(WindowState state);

}  // namespace korvane::host
