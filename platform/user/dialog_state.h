// What the dialog manager keeps for each dialog window.
#pragma once

#include "win16/user.h"

namespace win16 {

struct DialogState {
    DLGPROC procedure = nullptr;
    HFONT font = 0;          // 0: the system font
    bool ownsFont = false;   // created from the template's FONT statement
    HWND savedFocus = 0;     // the control that gets the focus back
    WORD defaultId = 0;      // set by DM_SETDEFID; 0 when never set
    bool ended = false;
    INT result = 0;
    INT baseX = 8;           // average character width of the dialog font
    INT baseY = 16;          // character height of the dialog font
};

}  // namespace win16
