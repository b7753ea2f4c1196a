// System metrics, figures and the cursor and icon calls.
#include "gdi/graphics.h"
#include "kernel/module_loader.h"
#include "kernel/system_figures.h"
#include "user/input.h"
#include "user/metrics.h"
#include "user/user_internal.h"
#include "win16/resources.h"

using namespace win16;

// Answers a program's questions about the screen and the sizes of window parts, and turns cursor
// and icon names into handles. Screen sizes are asked of the window manager on each call, while
// the other metrics are constants; an index with no case gives 0. A cursor handle is a plain
// number that SetCursor passes on to the input unit, whereas icon handles come from Graphics.
WIN16API INT GetSystemMetrics(INT nIndex) {
    WindowManager& windows = Windows();
    switch (nIndex) {
    case SM_CXSCREEN: return static_cast<INT>(windows.ScreenWidth());
    case SM_CYSCREEN: return static_cast<INT>(windows.ScreenHeight());
    case SM_CXVSCROLL: return kScrollArrowWidth;
    case SM_CYHSCROLL: return kScrollArrowHeight;
    case SM_CYCAPTION: return kCaptionHeight;
    case SM_CXBORDER: return kBorderWidth;
    case SM_CYBORDER: return kBorderHeight;
    case SM_CXDLGFRAME: return kDialogFrameWidth;
    case SM_CYDLGFRAME: return kDialogFrameHeight;
    case SM_CYVTHUMB: return kScrollArrowHeight;
    case SM_CXHTHUMB: return kScrollArrowWidth;
    case SM_CXICON: return kIconWidth;
    case SM_CYICON: return kIconHeight;
    case SM_CXCURSOR: return 32;
    case SM_CYCURSOR: return 32;
    case SM_CYMENU: return kMenuHeight;
    case SM_CXFULLSCREEN: return static_cast<INT>(windows.ScreenWidth());
    case SM_CYFULLSCREEN: return static_cast<INT>(windows.ScreenHeight() - kCaptionHeight);
    case SM_MOUSEPRESENT: return 1;
    case SM_CYVSCROLL: return kScrollArrowHeight;
    case SM_CXHSCROLL: return kScrollArrowWidth;
    case SM_CXMIN: return 100;
    // The caption plus the frame above and below it; SM_CYMINTRACK repeats this sum, so the two
    // must change together.
    case SM_CYMIN: return kCaptionHeight + 2 * kFrameHeight;
    case SM_CXSIZE: return kCaptionBoxWidth;
    case SM_CYSIZE: return kCaptionBoxHeight;
    case SM_CXFRAME: return kFrameWidth;
    case SM_CYFRAME: return kFrameHeight;
    case SM_CXMINTRACK: return 100;
    case SM_CYMINTRACK: return kCaptionHeight + 2 * kFrameHeight;
    case SM_CXDOUBLECLK: return kDoubleClickWidth;
    case SM_CYDOUBLECLK: return kDoubleClickHeight;
    case SM_CXICONSPACING: return kIconSpacingX;
    case SM_CYICONSPACING: return kIconSpacingY;
    default: return 0;
    }
}

// The argument is ignored, so every kind of resource reports the same percentage.
WIN16API UINT GetFreeSystemResources(UINT /*fuSysResource*/) {
    return static_cast<UINT>(System::Current().figures().freeResourcesPercent);
}

WIN16API void MessageBeep(UINT /*uAlert*/) {}

// The host draws the pointer in the shape last set; cursors are kept as
// their resource numbers (a program's own cursor resource shows as the arrow).
WIN16API HCURSOR LoadCursor(HINSTANCE /*hinst*/, LPCSTR lpszCursor) {
    if (lpszCursor == nullptr) return 0;
    // A numeric name becomes its own handle: IDC_IBEAM, 32513, comes back as 32513. A string name
    // gives 0x7F00, the number of IDC_ARROW. The module plays no part, so equal numbers from two
    // modules share a handle.
    return IS_INTRESOURCE(lpszCursor) ? static_cast<HCURSOR>(reinterpret_cast<std::uintptr_t>(lpszCursor)) : 0x7F00;
}

WIN16API HCURSOR SetCursor(HCURSOR hcur) { return System::Current().input().SetCursorShape(hcur); }

WIN16API HICON LoadIcon(HINSTANCE hinst, LPCSTR lpszIcon) {
    Graphics& graphics = System::Current().graphics();
    // Without a module the name is not looked at: IDI_HAND and IDI_QUESTION both give the
    // application icon.
    if (hinst == 0) return graphics.ApplicationIcon();
    const auto bytes = LoadModuleResource(hinst, RT_ICON, lpszIcon);
    // No bytes means no icon to build, and the caller gets 0.
    return bytes.empty() ? 0 : graphics.CreateIconFromFile(bytes);
}
