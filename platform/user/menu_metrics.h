// The measures of menu items, and the pieces of an item's text.
#pragma once

#include <string>

#include "win16/types.h"

namespace win16 {

constexpr int kBarItemPadding = 8;        // on each side of a bar item's text
constexpr int kPopupBorder = 1;           // the pop-up window's border
constexpr int kPopupItemExtraHeight = 2;  // added to the font's height
constexpr int kSeparatorHeight = 8;
constexpr int kCheckColumn = 16;    // left of the text, where check marks go
constexpr int kArrowColumn = 16;    // right of the text, where a pop-up's arrow goes
constexpr int kAcceleratorGap = 16;  // between the text and the accelerator

// The text as shown: no '&' marks ("&&" is one '&'), nothing from the tab on.
std::string MenuLabelText(const std::string& text);
// What follows the tab: the accelerator shown right-aligned.
std::string MenuAcceleratorText(const std::string& text);
// Measures texts in the system font, through one device context kept while
// it lives: a menu's items are laid out with one measure, not a context each.
class MenuTextMeasure {
public:
    MenuTextMeasure();
    ~MenuTextMeasure();
    MenuTextMeasure(const MenuTextMeasure&) = delete;
    MenuTextMeasure& operator=(const MenuTextMeasure&) = delete;

    // The width and height of `text`.
    SIZE Of(const std::string& text) const;

private:
    HDC dc_;
    INT height_ = 0;
};

}  // namespace win16
