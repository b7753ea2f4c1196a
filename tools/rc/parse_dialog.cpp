// DIALOG statements and their controls.
#include "script_parser.h"

namespace rc {

namespace {

// The starting style of each control. A script can still take a bit away, for example with `NOT
// WS_VISIBLE`.
constexpr std::uint32_t ChildStyle = WS_CHILD | WS_VISIBLE;
// Holds only for dialogs without a STYLE statement, which replaces it rather than adding to it.
constexpr std::uint32_t DefaultDialogStyle = WS_POPUP | WS_BORDER | WS_SYSMENU;

// The control statements other than CONTROL, with the class and the style
// bits that each implies.
struct Shorthand {
    const char* keyword;
    const char* className;
    std::uint32_t style;
};

// Keywords must be in capitals here, as IsKeyword compares them with the capitalised token.
const Shorthand ShorthandTable[] = {
    {"LTEXT", "STATIC", SS_LEFT | WS_GROUP},
    {"CTEXT", "STATIC", SS_CENTER | WS_GROUP},
    {"RTEXT", "STATIC", SS_RIGHT | WS_GROUP},
    {"PUSHBUTTON", "BUTTON", BS_PUSHBUTTON | WS_TABSTOP},
    {"DEFPUSHBUTTON", "BUTTON", BS_DEFPUSHBUTTON | WS_TABSTOP},
    {"GROUPBOX", "BUTTON", BS_GROUPBOX},
    {"ICON", "STATIC", SS_ICON},
};

// Class names that CONTROL statements may give without quotes.
const char* const PredefinedClasses[] = {"BUTTON", "STATIC", "EDIT", "LISTBOX", "SCROLLBAR", "COMBOBOX"};

}  // namespace

win16::DialogTemplate ScriptParser::Dialog() {
    SkipMemoryOptions();
    win16::DialogTemplate dialog;
    dialog.x = Int("dialog x");
    Comma("after the dialog's x");
    dialog.y = Int("dialog y");
    Comma("after the dialog's y");
    dialog.cx = Int("dialog width");
    Comma("after the dialog's width");
    dialog.cy = Int("dialog height");
    // Must be set before the options are read, otherwise it would overwrite the script's STYLE.
    dialog.style = DefaultDialogStyle;
    DialogOptions(dialog);
    // Done after all options, so that a STYLE following FONT cannot drop the bit. A size of 0
    // stands for "no FONT statement".
    if (dialog.fontSize != 0) dialog.style |= DS_SETFONT;
    cursor_.ExpectBlockStart("to open the dialog's controls");
    while (!cursor_.AcceptBlockEnd()) dialog.controls.push_back(Control());
    return dialog;
}

// Reads the statements between the dialog's size and its controls, in any order; a repeated one
// replaces the earlier value. The opening BEGIN or brace is only peeked at, because Dialog
// consumes it.
void ScriptParser::DialogOptions(win16::DialogTemplate& dialog) {
    while (!cursor_.Peek().IsKeyword("BEGIN") && !cursor_.Peek().IsPunctuation("{")) {
        Token option = cursor_.Next();
        // Without this test a script that ends early would be reported as an unknown dialog
        // statement.
        if (option.kind == TokenKind::End) cursor_.Fail(option, "expected BEGIN or { to open the dialog's controls");
        if (option.IsKeyword("STYLE")) {
            dialog.style = Style(0);
        } else if (option.IsKeyword("EXSTYLE")) {
            dialog.exStyle = Style(0);
        } else if (option.IsKeyword("CAPTION")) {
            dialog.caption = String("the caption");
        } else if (option.IsKeyword("FONT")) {
            dialog.fontSize = Word("font size");
            // Zero is refused because Dialog takes it to mean that no font was given, and would
            // leave out DS_SETFONT.
            if (dialog.fontSize == 0) cursor_.Fail(option, "font size must not be 0");
            Comma("after the font size");
            dialog.fontFace = String("the font face");
        } else if (option.IsKeyword("MENU")) {
            dialog.menuName = Reference("a menu name");
        } else if (option.IsKeyword("CLASS")) {
            dialog.className = Reference("a class name");
        } else {
            cursor_.Fail(option, "unknown dialog statement " + option.Describe());
        }
    }
}

// Reads one control. CONTROL names its class and gives the style before the rectangle; the
// shorthand statements imply a class and put an optional style after the rectangle.
win16::DialogControlTemplate ScriptParser::Control() {
    Token keyword = cursor_.Next();
    if (!keyword.IsKeyword("CONTROL")) return ShorthandControl(keyword);
    win16::DialogControlTemplate control;
    control.text = Reference("the control text");
    Comma("after the control text");
    control.id = Word("control id");
    Comma("after the control id");
    Token classToken = cursor_.Next();
    // A quoted class is taken as written. An unquoted one must be in the table and is stored in
    // the table's spelling, so `button` becomes "BUTTON".
    if (classToken.kind == TokenKind::String) {
        control.className = classToken.text;
    } else {
        for (const char* name : PredefinedClasses) {
            if (classToken.IsKeyword(name)) control.className = name;
        }
        // Still empty means that no predefined name matched.
        if (control.className.empty()) cursor_.Fail(classToken, "expected a class name, found " + classToken.Describe());
    }
    Comma("after the class name");
    // The child bits serve as the base, so a script need not write WS_CHILD or WS_VISIBLE.
    control.style = Style(ChildStyle);
    Comma("after the control style");
    ControlRectangle(control);
    if (cursor_.Accept(",")) control.exStyle = Style(0);
    return control;
}

win16::DialogControlTemplate ScriptParser::ShorthandControl(const Token& keyword) {
    const Shorthand* shorthand = nullptr;
    for (const Shorthand& candidate : ShorthandTable) {
        if (keyword.IsKeyword(candidate.keyword)) shorthand = &candidate;
    }
    // This is where anything that is not a control statement ends up, including the end of the
    // tokens when END is missing.
    if (shorthand == nullptr) {
        cursor_.Fail(keyword, "expected a control statement or END in a dialog, found " + keyword.Describe());
    }
    bool icon = keyword.IsKeyword("ICON");
    win16::DialogControlTemplate control;
    control.className = shorthand->className;
    // An icon's text names a resource, so it is read like the text of CONTROL; the other
    // shorthands require a quoted string.
    control.text = icon ? Reference("an icon name") : String("the control text");
    Comma("after the control text");
    control.id = Word("control id");
    Comma("after the control id");
    control.x = Int("control x");
    Comma("after the control's x");
    control.y = Int("control y");
    // An icon takes the size of its image; the size may be left out.
    if (!icon || cursor_.Accept(",")) {
        // For an icon the condition above has already consumed this comma, so demanding it again
        // would fail. It also means that a comma after an icon's y always introduces the width: a
        // style can follow only when the size is given.
        if (!icon) Comma("after the control's y");
        control.cx = Int("control width");
        Comma("after the control's width");
        control.cy = Int("control height");
    }
    control.style = ChildStyle | shorthand->style;
    // The implied style is the base here. `PUSHBUTTON "OK", 1, 10, 20, 40, 14, NOT WS_TABSTOP`
    // starts with the child bits, BS_PUSHBUTTON and WS_TABSTOP, and loses only the last. Without
    // the comma the implied style stands.
    if (cursor_.Accept(",")) control.style = Style(control.style);
    if (cursor_.Accept(",")) control.exStyle = Style(0);
    return control;
}

// Used by CONTROL, where all four numbers are required. The shorthands read theirs separately
// because an icon may omit its size.
void ScriptParser::ControlRectangle(win16::DialogControlTemplate& control) {
    control.x = Int("control x");
    Comma("after the control's x");
    control.y = Int("control y");
    Comma("after the control's y");
    control.cx = Int("control width");
    Comma("after the control's width");
    control.cy = Int("control height");
}

}  // namespace rc
