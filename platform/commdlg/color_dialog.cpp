// ChooseColor in its basic form: the 48 basic colours in 6 rows of 8, the
// 16 custom colours of the caller in 2 rows of 8, OK and Cancel, and the
// "Define Custom Colors >>" button shown greyed. A click selects a swatch, a
// double click selects it and accepts, the arrows move the selection, Enter
// accepts and Escape cancels. Only OK changes the caller's record.
#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "win16.h"
#include "commdlg/color_swatches.h"
#include "kernel/low_memory.h"
#include "user/dialog.h"
#include "user/user_internal.h"

namespace win16 {

namespace {

constexpr WORD kBasicGridId = 720;
constexpr WORD kCustomGridId = 721;
constexpr WORD kDefineButtonId = 719;
constexpr int kCustomColours = 16;

constexpr std::array<COLORREF, kMaximumSwatches> kBasicColours = {
    RGB(255, 128, 128), RGB(255, 255, 128), RGB(128, 255, 128), RGB(0, 255, 128),
    RGB(128, 255, 255), RGB(0, 128, 255),   RGB(255, 128, 192), RGB(255, 128, 255),
    RGB(255, 0, 0),     RGB(255, 255, 0),   RGB(128, 255, 0),   RGB(0, 255, 64),
    RGB(0, 255, 255),   RGB(0, 128, 192),   RGB(128, 128, 192), RGB(255, 0, 255),
    RGB(128, 64, 64),   RGB(255, 128, 64),  RGB(0, 255, 0),     RGB(0, 128, 128),
    RGB(0, 64, 128),    RGB(128, 128, 255), RGB(128, 0, 64),    RGB(255, 0, 128),
    RGB(128, 0, 0),     RGB(255, 128, 0),   RGB(0, 128, 0),     RGB(0, 128, 64),
    RGB(0, 0, 255),     RGB(0, 0, 160),     RGB(128, 0, 128),   RGB(128, 0, 255),
    RGB(64, 0, 0),      RGB(128, 64, 0),    RGB(0, 64, 0),      RGB(0, 64, 64),
    RGB(0, 0, 128),     RGB(0, 0, 64),      RGB(64, 0, 64),     RGB(64, 0, 128),
    RGB(0, 0, 0),       RGB(128, 128, 0),   RGB(128, 128, 64),  RGB(128, 128, 128),
    RGB(64, 128, 128),  RGB(192, 192, 192), RGB(64, 0, 64),     RGB(255, 255, 255),
};

// What the dialog works on; it lives in low memory, since its address is
// WM_INITDIALOG's parameter. The dialog finds it through its window record.
struct ColourChoice {
    COLORREF current = 0;
    COLORREF custom[kCustomColours] = {};
    SwatchSet basic;
    SwatchSet customSet;
    COMMDLGHOOKPROC hook = nullptr;
    CHOOSECOLOR* record = nullptr;
};

ColourChoice* ChoiceOf(HWND dialog) {
    const Window* window = LookupWindow(dialog);
    return window != nullptr ? window->BuiltinState<ColourChoice>() : nullptr;
}

DialogTemplate ColourTemplate() {
    DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_ABSALIGN;
    t.cx = 148;
    t.cy = 180;
    t.caption = "Color";
    t.controls = {
        VisibleChildControl("static", "&Basic Colors:", 0xFFFF, SS_LEFT, 4, 4, 140, 9),
        VisibleChildControl(kSwatchClassName, "", kBasicGridId, WS_TABSTOP, 4, 14, 140, 84),
        VisibleChildControl("static", "&Custom Colors:", 0xFFFF, SS_LEFT, 4, 102, 140, 9),
        VisibleChildControl(kSwatchClassName, "", kCustomGridId, WS_TABSTOP, 4, 112, 140, 28),
        VisibleChildControl("button", "&Define Custom Colors >>", kDefineButtonId, WS_DISABLED | BS_PUSHBUTTON, 4, 144,
                            140, 14),
        VisibleChildControl("button", "OK", IDOK, WS_TABSTOP | BS_DEFPUSHBUTTON, 4, 162, 44, 14),
        VisibleChildControl("button", "Cancel", IDCANCEL, WS_TABSTOP | BS_PUSHBUTTON, 52, 162, 44, 14),
    };
    return t;
}

// The initial colour is selected where it first appears, basic colours
// first; the focus starts on that grid (the basic one when it is nowhere).
void InitialiseDialog(HWND dialog, ColourChoice& choice) {
    CentreDialogOnScreen(dialog);
    const HWND basic = GetDlgItem(dialog, kBasicGridId);
    const HWND custom = GetDlgItem(dialog, kCustomGridId);
    AttachSwatches(basic, &choice.basic, kBasicColours);
    AttachSwatches(custom, &choice.customSet, std::span<const COLORREF>(choice.custom, kCustomColours));
    HWND focusGrid = basic;
    if (const auto index = FindSwatch(basic, choice.current)) {
        SelectSwatch(basic, *index);
    } else if (const auto customIndex = FindSwatch(custom, choice.current)) {
        SelectSwatch(custom, *customIndex);
        focusGrid = custom;
    }
    if (auto state = ReadDialogState(dialog)) {
        state->savedFocus = focusGrid;
        WriteDialogState(dialog, *state);
    }
}

void OnSwatch(HWND dialog, ColourChoice& choice, HWND grid, WORD code) {
    const auto index = SwatchSelection(grid);
    if (!index) return;
    choice.current = SwatchColour(grid, *index);
    const HWND other = GetDlgItem(dialog, GetDlgCtrlID(grid) == kBasicGridId ? kCustomGridId : kBasicGridId);
    SelectSwatch(other, std::nullopt);
    if (code == kSwatchChosen) EndDialog(dialog, IDOK);
}

BOOL ColourDialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG)
        if (Window* window = LookupWindow(dialog)) window->builtinState = PTR_FROM_LPARAM(ColourChoice*, lParam);
    ColourChoice* choice = ChoiceOf(dialog);
    if (choice == nullptr) return FALSE;
    if (choice->hook != nullptr) {
        const LPARAM hookParam = message == WM_INITDIALOG ? LPARAM_FROM_PTR(choice->record) : lParam;
        if (choice->hook(dialog, message, wParam, hookParam) != 0) return TRUE;
    }
    switch (message) {
    case WM_INITDIALOG:
        InitialiseDialog(dialog, *choice);
        return FALSE;
    case WM_COMMAND:
        switch (wParam) {
        case kBasicGridId:
        case kCustomGridId: OnSwatch(dialog, *choice, static_cast<HWND>(LOWORD(lParam)), HIWORD(lParam)); break;
        case IDOK: EndDialog(dialog, IDOK); break;
        case IDCANCEL: EndDialog(dialog, IDCANCEL); break;
        default: break;
        }
        return TRUE;
    default:
        return FALSE;
    }
}

bool FitsInLParam(const void* pointer) { return reinterpret_cast<std::uintptr_t>(pointer) <= 0xFFFFFFFFu; }

// The record must be of this size and carry the custom colours; a hook must
// be given when asked for, and be reachable by a 32-bit parameter. Our
// dialog has no replaceable template, so the template flags are refused.
bool IsValidRequest(const CHOOSECOLOR* record) {
    if (record == nullptr || record->lStructSize != sizeof(CHOOSECOLOR)) return false;
    if (record->lpCustColors == nullptr) return false;
    if (record->hwndOwner != 0 && !IsWindow(record->hwndOwner)) return false;
    if (record->Flags & (CC_ENABLETEMPLATE | CC_ENABLETEMPLATEHANDLE)) return false;
    if ((record->Flags & CC_ENABLEHOOK) && (record->lpfnHook == nullptr || !FitsInLParam(record))) return false;
    return true;
}

}  // namespace

}  // namespace win16

using namespace win16;

WIN16API BOOL ChooseColor(LPCHOOSECOLOR lpcc) {
    if (!IsValidRequest(lpcc)) return FALSE;
    EnsureSwatchClass();
    LowRecord<ColourChoice> choice;
    choice->current = (lpcc->Flags & CC_RGBINIT) ? lpcc->rgbResult : RGB(0, 0, 0);
    for (int i = 0; i < kCustomColours; ++i) choice->custom[i] = lpcc->lpCustColors[i];
    if (lpcc->Flags & CC_ENABLEHOOK) {
        choice->hook = lpcc->lpfnHook;
        choice->record = lpcc;
    }
    const INT result = DialogBoxFromTemplate(ColourTemplate(), 0, lpcc->hwndOwner, ColourDialogProcedure,
                                             LPARAM_FROM_PTR(choice.get()));
    if (result != IDOK) return FALSE;
    lpcc->rgbResult = choice->current;
    return TRUE;
}
