// What a list box keeps for itself: its entries, which one is selected,
// which one stands at the top, and what the mouse is doing in it.
#pragma once

#include <string>
#include <vector>

#include "win16/user.h"

namespace win16 {

struct ListBoxEntry {
    std::string text;
    DWORD data = 0;  // LB_SETITEMDATA's value
};

// What a press in the list box started, followed until the button is let go.
enum class ListBoxDrag { None, Selecting, Thumb };

struct ListBoxState {
    std::vector<ListBoxEntry> entries;
    int selection = LB_ERR;  // LB_ERR when nothing is selected
    int top = 0;             // the first entry shown
    ListBoxDrag drag = ListBoxDrag::None;
    // While the thumb is dragged: how far below the thumb's top it was taken.
    int thumbGrip = 0;
};

}  // namespace win16
