// USER: windows, classes, placement, messages, input, hooks, menus, dialogs.
#pragma once

#include "win16/types.h"

// Defines the window side of the Win16 API: the records and numbers that programs and the platform
// exchange, and the calls that use them. A program registers a WNDCLASS, creates windows of that
// class and loops over GetMessage, TranslateMessage and DispatchMessage; dispatching hands the MSG
// to the window's WINDOWPROC, which passes what it does not handle to DefWindowProc. Some messages
// and hook codes carry a pointer to one of the records in lParam, so the receiver reads or changes
// it in place. Values are distinct only within their own family, and the same number recurs
// elsewhere with another meaning.
typedef LRESULT (*WINDOWPROC)(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Unlike a WINDOWPROC, this returns whether it handled the message: on zero the dialog's own
// default handling runs, so a dialog procedure does not call DefDlgProc itself.
typedef BOOL (*DLGPROC)(HWND hwndDlg, UINT msg, WPARAM wParam, LPARAM lParam);
// A negative nCode is not for the hook to act on; it hands the call to CallNextHookEx and returns
// that result.
typedef LRESULT (*HOOKPROC)(INT nCode, WPARAM wParam, LPARAM lParam);
// Returning zero ends the enumeration early; nonzero asks for the next window.
typedef BOOL (*ENUMWINDOWSPROC)(HWND hwnd, LPARAM lParam);

// ---- Records --------------------------------------------------------------

typedef struct tagMSG {
    // Null for a message posted to a task and not to a window, as PostAppMessage does.
    // DispatchMessage has no procedure to call for it, so the message loop must deal with it.
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    // The cursor in screen coordinates when the message was posted, which may differ from where
    // GetCursorPos finds it now.
    POINT pt;
} MSG, *LPMSG;

typedef struct tagWNDCLASS {
    UINT style;
    WINDOWPROC lpfnWndProc;
    INT cbClsExtra;
    // Extra bytes per window, reached through GetWindowWord and GetWindowLong at offsets from 0
    // up. The built-in GWL_ and GWW_ values have negative offsets, so the two ranges cannot meet.
    INT cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    // Either a brush handle or a COLOR_ index plus one. The one is needed because COLOR_SCROLLBAR
    // is 0 and would look like no brush at all: COLOR_WINDOW (5) is stored as 6.
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
} WNDCLASS, *LPWNDCLASS;

// Reaches the window procedure in lParam of WM_NCCREATE and WM_CREATE. The fields are the
// parameters of CreateWindowEx in exactly reverse order, from lpvParam back to dwExStyle, so cy
// comes before cx and y before x.
typedef struct tagCREATESTRUCT {
    void* lpCreateParams;
    HINSTANCE hInstance;
    // For a WS_CHILD window this holds the control's number and not a menu, as does the hmenu
    // argument it comes from.
    HMENU hMenu;
    HWND hwndParent;
    INT cy;
    INT cx;
    INT y;
    INT x;
    // Signed here though dwStyle is a DWORD: a WS_POPUP window has the top bit set and reads as
    // negative, so test bits with & and do not compare sizes.
    LONG style;
    LPCSTR lpszName;
    LPCSTR lpszClass;
    DWORD dwExStyle;
} CREATESTRUCT, *LPCREATESTRUCT;

// Seven 16-bit fields in this order; programs keep tables of these records.
typedef struct tagWINDOWPOS {
    HWND hwnd;
    HWND hwndInsertAfter;
    INT x;
    INT y;
    INT cx;
    INT cy;
    // SWP_ bits. A window that handles WM_WINDOWPOSCHANGING may alter them, for example adding
    // SWP_NOSIZE to refuse a new size.
    UINT flags;
} WINDOWPOS, *LPWINDOWPOS;

// The lParam of WM_GETMINMAXINFO, already filled with defaults when it arrives; the window changes
// just the limits it cares about.
typedef struct tagMINMAXINFO {
    POINT ptReserved;
    POINT ptMaxSize;
    POINT ptMaxPosition;
    POINT ptMinTrackSize;
    POINT ptMaxTrackSize;
} MINMAXINFO, *LPMINMAXINFO;

typedef struct tagMOUSEHOOKSTRUCT {
    POINT pt;
    HWND hwnd;
    UINT wHitTestCode;
    DWORD dwExtraInfo;
} MOUSEHOOKSTRUCT, *LPMOUSEHOOKSTRUCT;

// The lParam of a WH_CBT hook at HCBT_CREATEWND. The record is reached through a pointer, and it
// is valid for the length of the hook call.
typedef struct tagCBT_CREATEWND {
    LPCREATESTRUCT lpcs;
    HWND hwndInsertAfter;
} CBT_CREATEWND, *LPCBT_CREATEWND;

typedef struct tagCBTACTIVATESTRUCT {
    BOOL fMouse;
    HWND hWndActive;
} CBTACTIVATESTRUCT, *LPCBTACTIVATESTRUCT;

// Filled by BeginPaint and given back unchanged to EndPaint, which needs hdc to release it. The
// two calls must come in pairs within one WM_PAINT.
typedef struct tagPAINTSTRUCT {
    HDC hdc;
    // Nonzero when the background still has to be erased by the program, as when the class has no
    // background brush.
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[16];
} PAINTSTRUCT, *LPPAINTSTRUCT;

// ---- Window styles --------------------------------------------------------

#define WS_OVERLAPPED 0x00000000L
#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_MINIMIZE 0x20000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
#define WS_CLIPSIBLINGS 0x04000000L
#define WS_CLIPCHILDREN 0x02000000L
#define WS_MAXIMIZE 0x01000000L
// Two bits, WS_BORDER | WS_DLGFRAME (0x00800000 + 0x00400000). A plain border also gives nonzero
// under this mask, so a test for a caption must compare the masked style with WS_CAPTION itself.
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_DLGFRAME 0x00400000L
#define WS_VSCROLL 0x00200000L
#define WS_HSCROLL 0x00100000L
#define WS_SYSMENU 0x00080000L
#define WS_THICKFRAME 0x00040000L
// This and WS_TABSTOP share their bits with WS_MINIMIZEBOX and WS_MAXIMIZEBOX. Controls in a
// dialog read them as group and tab stop, windows with a caption as boxes, so look at the kind of
// window first.
#define WS_GROUP 0x00020000L
#define WS_TABSTOP 0x00010000L
#define WS_MINIMIZEBOX 0x00020000L
#define WS_MAXIMIZEBOX 0x00010000L
// Comes to 0x00CF0000: caption C0, system menu 08, thick frame 04 and the two boxes 02 and 01 in
// the third byte.
#define WS_OVERLAPPEDWINDOW \
    (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)
#define WS_POPUPWINDOW (WS_POPUP | WS_BORDER | WS_SYSMENU)
#define WS_ICONIC WS_MINIMIZE

#define WS_EX_DLGMODALFRAME 0x00000001L
#define WS_EX_NOPARENTNOTIFY 0x00000004L
#define WS_EX_TOPMOST 0x00000008L

// The cast matters: in a 16-bit INT this is -32768, while a bare 0x8000 in an expression is 32768
// and would not compare equal to a stored coordinate.
#define CW_USEDEFAULT ((INT)0x8000)

// ---- Class styles ---------------------------------------------------------

#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002
#define CS_DBLCLKS 0x0008
#define CS_OWNDC 0x0020
#define CS_CLASSDC 0x0040
#define CS_PARENTDC 0x0080
#define CS_SAVEBITS 0x0800
#define CS_GLOBALCLASS 0x4000

// ---- Window words ---------------------------------------------------------

#define GWL_WNDPROC (-4)
// GWW_ offsets go with GetWindowWord and SetWindowWord, GWL_ offsets with the Long calls; the
// prefix gives the width of the value.
#define GWW_HINSTANCE (-6)
#define GWW_HWNDPARENT (-8)
#define GWW_ID (-12)
#define GWL_STYLE (-16)
#define GWL_EXSTYLE (-20)

// ---- Placement ------------------------------------------------------------

#define HWND_DESKTOP ((HWND)0)
// The same zero as HWND_DESKTOP. As hwndInsertAfter it means the top of the order, as a window
// argument the screen.
#define HWND_TOP ((HWND)0)
#define HWND_BOTTOM ((HWND)1)
#define HWND_TOPMOST ((HWND)-1)
#define HWND_NOTOPMOST ((HWND)-2)

// The SWP_NO bits switch parts of a placement off, so flags of 0 move, size, reorder and activate
// all at once. SWP_NOSIZE | SWP_NOZORDER (5) moves without resizing or reordering, and cx, cy and
// hwndInsertAfter are then ignored.
#define SWP_NOSIZE 0x0001
#define SWP_NOMOVE 0x0002
#define SWP_NOZORDER 0x0004
#define SWP_NOREDRAW 0x0008
#define SWP_NOACTIVATE 0x0010
#define SWP_FRAMECHANGED 0x0020
#define SWP_DRAWFRAME SWP_FRAMECHANGED
#define SWP_SHOWWINDOW 0x0040
#define SWP_HIDEWINDOW 0x0080
#define SWP_NOCOPYBITS 0x0100
#define SWP_NOOWNERZORDER 0x0200
#define SWP_NOREPOSITION SWP_NOOWNERZORDER

// SW_ values are single choices and not bits, so they cannot be combined: SW_SHOWNORMAL |
// SW_SHOWMINIMIZED would be 3, SW_SHOWMAXIMIZED.
#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_NORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOWMAXIMIZED 3
#define SW_MAXIMIZE 3
#define SW_SHOWNOACTIVATE 4
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_SHOWMINNOACTIVE 7
#define SW_SHOWNA 8
#define SW_RESTORE 9

#define SIZE_RESTORED 0
#define SIZE_MINIMIZED 1
#define SIZE_MAXIMIZED 2

#define WA_INACTIVE 0
#define WA_ACTIVE 1
#define WA_CLICKACTIVE 2

// What a window answers to WM_MOUSEACTIVATE.
#define MA_ACTIVATE 1
// The EAT answers also drop the mouse message that caused the question, so the click activates the
// window, or leaves it inactive, without reaching its contents.
#define MA_ACTIVATEANDEAT 2
#define MA_NOACTIVATE 3
#define MA_NOACTIVATEANDEAT 4

// ---- Messages -------------------------------------------------------------

#define WM_NULL 0x0000
// Returning -1 here makes the creation fail, and CreateWindow then gives null. WM_NCCREATE comes
// earlier and refuses with zero instead.
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_MOVE 0x0003
#define WM_SIZE 0x0005
#define WM_ACTIVATE 0x0006
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_ENABLE 0x000A
#define WM_SETREDRAW 0x000B
#define WM_SETTEXT 0x000C
#define WM_GETTEXT 0x000D
#define WM_GETTEXTLENGTH 0x000E
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
#define WM_QUERYENDSESSION 0x0011
// GetMessage returns zero on this one, which ends the usual message loop. It is not addressed to a
// window, so no window procedure sees it.
#define WM_QUIT 0x0012
#define WM_QUERYOPEN 0x0013
#define WM_ERASEBKGND 0x0014
#define WM_SYSCOLORCHANGE 0x0015
#define WM_ENDSESSION 0x0016
#define WM_SHOWWINDOW 0x0018
#define WM_CTLCOLOR 0x0019
#define WM_ACTIVATEAPP 0x001C
#define WM_CANCELMODE 0x001F
#define WM_SETCURSOR 0x0020
#define WM_MOUSEACTIVATE 0x0021
#define WM_CHILDACTIVATE 0x0022
#define WM_GETMINMAXINFO 0x0024
#define WM_PAINTICON 0x0026
#define WM_ICONERASEBKGND 0x0027
#define WM_NEXTDLGCTL 0x0028
#define WM_DRAWITEM 0x002B
#define WM_SETFONT 0x0030
#define WM_GETFONT 0x0031
#define WM_QUERYDRAGICON 0x0037
#define WM_WINDOWPOSCHANGING 0x0046
// DefWindowProc derives WM_MOVE and WM_SIZE from this message; a window that handles it without
// passing it on gets neither.
#define WM_WINDOWPOSCHANGED 0x0047
#define WM_NCCREATE 0x0081
// Comes after WM_DESTROY and is the last message a window gets, which makes it the place to free
// data tied to the window.
#define WM_NCDESTROY 0x0082
#define WM_NCCALCSIZE 0x0083
#define WM_NCHITTEST 0x0084
#define WM_NCPAINT 0x0085
#define WM_NCACTIVATE 0x0086
#define WM_GETDLGCODE 0x0087
// The nonclient mouse messages keep the order of the client ones at a fixed distance of 0x160:
// WM_NCLBUTTONDOWN 0x00A1 + 0x160 is WM_LBUTTONDOWN 0x0201. Their wParam holds a hit-test code and
// their position is in screen coordinates.
#define WM_NCMOUSEMOVE 0x00A0
#define WM_NCLBUTTONDOWN 0x00A1
#define WM_NCLBUTTONUP 0x00A2
#define WM_NCLBUTTONDBLCLK 0x00A3
#define WM_NCRBUTTONDOWN 0x00A4
#define WM_NCRBUTTONUP 0x00A5
#define WM_NCRBUTTONDBLCLK 0x00A6
#define WM_NCMBUTTONDOWN 0x00A7
#define WM_NCMBUTTONUP 0x00A8
#define WM_NCMBUTTONDBLCLK 0x00A9
// WM_KEYFIRST and WM_KEYLAST, like WM_MOUSEFIRST and WM_MOUSELAST, are bounds for the message
// filters of GetMessage and PeekMessage. A new message outside its range would be missed by such a
// filter.
#define WM_KEYFIRST 0x0100
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
#define WM_DEADCHAR 0x0103
#define WM_SYSKEYDOWN 0x0104
#define WM_SYSKEYUP 0x0105
#define WM_SYSCHAR 0x0106
#define WM_SYSDEADCHAR 0x0107
#define WM_KEYLAST 0x0108
#define WM_INITDIALOG 0x0110
#define WM_COMMAND 0x0111
#define WM_SYSCOMMAND 0x0112
#define WM_TIMER 0x0113
#define WM_INITMENU 0x0116
#define WM_INITMENUPOPUP 0x0117
#define WM_MENUSELECT 0x011F
#define WM_MENUCHAR 0x0120
#define WM_ENTERIDLE 0x0121
#define WM_CTLCOLORFIRST 0x0132
#define WM_MOUSEFIRST 0x0200
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_LBUTTONDBLCLK 0x0203
#define WM_RBUTTONDOWN 0x0204
#define WM_RBUTTONUP 0x0205
#define WM_RBUTTONDBLCLK 0x0206
#define WM_MBUTTONDOWN 0x0207
#define WM_MBUTTONUP 0x0208
#define WM_MBUTTONDBLCLK 0x0209
#define WM_MOUSELAST 0x0209
#define WM_PARENTNOTIFY 0x0210
#define WM_ENTERMENULOOP 0x0211
#define WM_EXITMENULOOP 0x0212
// From here up numbers belong to the window class. WM_USER + 1 is DM_SETDEFID to a dialog,
// BM_SETCHECK to a button and LB_ADDSTRING to a list box, so sending one to the wrong kind of
// window does something else.
#define WM_USER 0x0400

// Mouse key state in wParam of mouse messages.
#define MK_LBUTTON 0x0001
#define MK_RBUTTON 0x0002
#define MK_SHIFT 0x0004
#define MK_CONTROL 0x0008
// Not the VK_ numbering: VK_MBUTTON is 4, which as a mouse key state is MK_SHIFT.
#define MK_MBUTTON 0x0010

// ---- Hit-test codes -------------------------------------------------------

#define HTERROR (-2)
// Tells the platform to ask the windows beneath, within the same task, so that the point falls
// through this one.
#define HTTRANSPARENT (-1)
#define HTNOWHERE 0
#define HTCLIENT 1
#define HTCAPTION 2
#define HTSYSMENU 3
#define HTSIZE 4
// An alias of HTSIZE, as HTREDUCE is of HTMINBUTTON and HTZOOM of HTMAXBUTTON; a switch that lists
// both names does not compile.
#define HTGROWBOX 4
#define HTMENU 5
#define HTHSCROLL 6
#define HTVSCROLL 7
#define HTMINBUTTON 8
#define HTREDUCE 8
#define HTMAXBUTTON 9
#define HTZOOM 9
// Codes 10 to 17 are the eight sizing edges and corners, so a range test from HTLEFT to
// HTBOTTOMRIGHT finds a sizing border.
#define HTLEFT 10
#define HTRIGHT 11
#define HTTOP 12
#define HTTOPLEFT 13
#define HTTOPRIGHT 14
#define HTBOTTOM 15
#define HTBOTTOMLEFT 16
#define HTBOTTOMRIGHT 17
#define HTBORDER 18

// ---- System commands ------------------------------------------------------

#define SC_SIZE 0xF000
// The low four bits of wParam in WM_SYSCOMMAND are used by the system, so mask before comparing:
// 0xF012 & 0xFFF0 gives 0xF010, SC_MOVE.
#define SC_MOVE 0xF010
#define SC_MINIMIZE 0xF020
#define SC_ICON SC_MINIMIZE
#define SC_MAXIMIZE 0xF030
#define SC_ZOOM SC_MAXIMIZE
#define SC_NEXTWINDOW 0xF040
#define SC_PREVWINDOW 0xF050
#define SC_CLOSE 0xF060
#define SC_VSCROLL 0xF070
#define SC_HSCROLL 0xF080
#define SC_MOUSEMENU 0xF090
#define SC_KEYMENU 0xF100
#define SC_ARRANGE 0xF110
#define SC_RESTORE 0xF120
#define SC_TASKLIST 0xF130

// ---- System metrics -------------------------------------------------------

#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
#define SM_CXVSCROLL 2
#define SM_CYHSCROLL 3
#define SM_CYCAPTION 4
#define SM_CXBORDER 5
#define SM_CYBORDER 6
#define SM_CXDLGFRAME 7
#define SM_CYDLGFRAME 8
#define SM_CYVTHUMB 9
#define SM_CXHTHUMB 10
#define SM_CXICON 11
#define SM_CYICON 12
#define SM_CXCURSOR 13
#define SM_CYCURSOR 14
#define SM_CYMENU 15
#define SM_CXFULLSCREEN 16
#define SM_CYFULLSCREEN 17
#define SM_CYKANJIWINDOW 18
#define SM_MOUSEPRESENT 19
#define SM_CYVSCROLL 20
#define SM_CXHSCROLL 21
#define SM_DEBUG 22
#define SM_SWAPBUTTON 23
// Indexes 24 to 27 have no name here, so the SM_ values are not one unbroken run.
#define SM_CXMIN 28
#define SM_CYMIN 29
#define SM_CXSIZE 30
#define SM_CYSIZE 31
#define SM_CXFRAME 32
#define SM_CYFRAME 33
#define SM_CXMINTRACK 34
#define SM_CYMINTRACK 35
#define SM_CXDOUBLECLK 36
#define SM_CYDOUBLECLK 37
#define SM_CXICONSPACING 38
#define SM_CYICONSPACING 39
#define SM_MENUDROPALIGNMENT 40

// ---- Hooks ----------------------------------------------------------------

#define WH_MSGFILTER (-1)
#define WH_JOURNALRECORD 0
#define WH_JOURNALPLAYBACK 1
#define WH_KEYBOARD 2
#define WH_GETMESSAGE 3
#define WH_CALLWNDPROC 4
#define WH_CBT 5
#define WH_SYSMSGFILTER 6
#define WH_MOUSE 7
#define WH_HARDWARE 8
#define WH_DEBUG 9
#define WH_SHELL 10

#define HC_ACTION 0
#define HC_GETNEXT 1
#define HC_SKIP 2
#define HC_NOREMOVE 3

// At most HCBT_ codes the hook's answer decides: zero lets the window operation go on and nonzero
// prevents it, which is why the hook runs before the operation.
#define HCBT_MOVESIZE 0
#define HCBT_MINMAX 1
#define HCBT_QS 2
#define HCBT_CREATEWND 3
#define HCBT_DESTROYWND 4
#define HCBT_ACTIVATE 5
#define HCBT_CLICKSKIPPED 6
#define HCBT_KEYSKIPPED 7
#define HCBT_SYSCOMMAND 8
#define HCBT_SETFOCUS 9

// ---- PeekMessage ----------------------------------------------------------

#define PM_NOREMOVE 0x0000
// Without this bit the message stays queued, and a loop that merely peeks finds the same one
// again.
#define PM_REMOVE 0x0001
#define PM_NOYIELD 0x0002

// ---- Virtual keys ---------------------------------------------------------

#define VK_LBUTTON 0x01
#define VK_RBUTTON 0x02
#define VK_CANCEL 0x03
#define VK_MBUTTON 0x04
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_CLEAR 0x0C
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_MENU 0x12
#define VK_PAUSE 0x13
#define VK_CAPITAL 0x14
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_PRIOR 0x21
#define VK_NEXT 0x22
#define VK_END 0x23
#define VK_HOME 0x24
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_SELECT 0x29
#define VK_PRINT 0x2A
#define VK_EXECUTE 0x2B
#define VK_SNAPSHOT 0x2C
#define VK_INSERT 0x2D
#define VK_DELETE 0x2E
#define VK_HELP 0x2F
// The other keypad digits follow without names: VK_NUMPAD0 + 9 is 0x69, right before VK_MULTIPLY.
// Letters and the upper digit row use their ASCII capitals and digits.
#define VK_NUMPAD0 0x60
#define VK_MULTIPLY 0x6A
#define VK_ADD 0x6B
#define VK_SEPARATOR 0x6C
#define VK_SUBTRACT 0x6D
#define VK_DECIMAL 0x6E
#define VK_DIVIDE 0x6F
#define VK_F1 0x70
#define VK_F2 0x71
#define VK_F3 0x72
#define VK_F4 0x73
#define VK_F5 0x74
#define VK_F6 0x75
#define VK_F7 0x76
#define VK_F8 0x77
#define VK_F9 0x78
#define VK_F10 0x79
#define VK_F11 0x7A
#define VK_F12 0x7B
#define VK_NUMLOCK 0x90

// ---- Cursors and icons ----------------------------------------------------

#define IDC_ARROW MAKEINTRESOURCE(32512)
#define IDC_IBEAM MAKEINTRESOURCE(32513)
#define IDC_WAIT MAKEINTRESOURCE(32514)
#define IDC_CROSS MAKEINTRESOURCE(32515)
#define IDC_UPARROW MAKEINTRESOURCE(32516)
#define IDC_SIZE MAKEINTRESOURCE(32640)
#define IDC_ICON MAKEINTRESOURCE(32641)
#define IDC_SIZENWSE MAKEINTRESOURCE(32642)
#define IDC_SIZENESW MAKEINTRESOURCE(32643)
#define IDC_SIZEWE MAKEINTRESOURCE(32644)
#define IDC_SIZENS MAKEINTRESOURCE(32645)
// The same number as IDC_ARROW. LoadIcon and LoadCursor look in different resource types, so the
// call tells them apart; both take a null instance for these predefined ones.
#define IDI_APPLICATION MAKEINTRESOURCE(32512)
#define IDI_HAND MAKEINTRESOURCE(32513)
#define IDI_QUESTION MAKEINTRESOURCE(32514)
#define IDI_EXCLAMATION MAKEINTRESOURCE(32515)
#define IDI_ASTERISK MAKEINTRESOURCE(32516)

// ---- Menus ----------------------------------------------------------------

#define MF_INSERT 0x0000
// The operation bits overlap the item bits: MF_CHANGE equals MF_HILITE (0x0080) and MF_APPEND
// equals MF_OWNERDRAW (0x0100). What a bit means depends on the call it is given to.
#define MF_CHANGE 0x0080
#define MF_APPEND 0x0100
#define MF_DELETE 0x0200
#define MF_REMOVE 0x1000
// Zero, like MF_ENABLED, MF_UNCHECKED and MF_STRING, so it cannot be tested with &. It is the case
// where MF_BYPOSITION is absent.
#define MF_BYCOMMAND 0x0000
#define MF_BYPOSITION 0x0400
#define MF_SEPARATOR 0x0800
#define MF_ENABLED 0x0000
#define MF_GRAYED 0x0001
#define MF_DISABLED 0x0002
#define MF_UNCHECKED 0x0000
#define MF_CHECKED 0x0008
#define MF_STRING 0x0000
#define MF_BITMAP 0x0004
#define MF_OWNERDRAW 0x0100
#define MF_POPUP 0x0010
#define MF_MENUBARBREAK 0x0020
#define MF_MENUBREAK 0x0040
#define MF_HILITE 0x0080
#define MF_UNHILITE 0x0000
#define MF_HELP 0x4000
#define MF_SYSMENU 0x2000
#define MF_MOUSESELECT 0x8000

// ---- Dialogs, controls and message boxes ----------------------------------

#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7

#define MB_OK 0x0000
// A message box style is made of fields: buttons in the lowest hex digit, icon in the next,
// modality in the highest. Take one value from each, as in MB_YESNO | MB_ICONQUESTION, 0x0024.
#define MB_OKCANCEL 0x0001
#define MB_ABORTRETRYIGNORE 0x0002
#define MB_YESNOCANCEL 0x0003
#define MB_YESNO 0x0004
#define MB_RETRYCANCEL 0x0005
#define MB_ICONHAND 0x0010
#define MB_ICONSTOP MB_ICONHAND
#define MB_ICONQUESTION 0x0020
#define MB_ICONEXCLAMATION 0x0030
#define MB_ICONASTERISK 0x0040
#define MB_ICONINFORMATION MB_ICONASTERISK
#define MB_APPLMODAL 0x0000
#define MB_SYSTEMMODAL 0x1000
#define MB_TASKMODAL 0x2000

// DS_, BS_, SS_ and LBS_ styles stay in the low word, since the WS_ bits fill the high word of the
// same style value.
#define DS_ABSALIGN 0x01L
#define DS_SYSMODAL 0x02L
#define DS_LOCALEDIT 0x20L
#define DS_SETFONT 0x40L
#define DS_MODALFRAME 0x80L
#define DS_NOIDLEMSG 0x100L

#define DM_GETDEFID (WM_USER + 0)
#define DM_SETDEFID (WM_USER + 1)
// Comes in the high word of the answer to DM_GETDEFID, with the button's number in the low word.
// It tells a real default button from a plain zero answer.
#define DC_HASDEFID 0x534B

#define DLGC_WANTARROWS 0x0001
#define DLGC_WANTTAB 0x0002
#define DLGC_WANTALLKEYS 0x0004
#define DLGC_WANTMESSAGE 0x0004
#define DLGC_HASSETSEL 0x0008
#define DLGC_DEFPUSHBUTTON 0x0010
#define DLGC_UNDEFPUSHBUTTON 0x0020
#define DLGC_RADIOBUTTON 0x0040
#define DLGC_WANTCHARS 0x0080
#define DLGC_STATIC 0x0100
#define DLGC_BUTTON 0x2000

#define BS_PUSHBUTTON 0x00L
// The button kinds are numbers and not bits: BS_AUTOCHECKBOX (3) equals BS_DEFPUSHBUTTON |
// BS_CHECKBOX. Compare the low digit as a whole.
#define BS_DEFPUSHBUTTON 0x01L
#define BS_CHECKBOX 0x02L
#define BS_AUTOCHECKBOX 0x03L
#define BS_RADIOBUTTON 0x04L
#define BS_GROUPBOX 0x07L
#define BS_OWNERDRAW 0x0BL
#define BN_CLICKED 0
#define BM_GETCHECK (WM_USER + 0)
#define BM_SETCHECK (WM_USER + 1)
#define BM_GETSTATE (WM_USER + 2)
#define BM_SETSTATE (WM_USER + 3)
#define BM_SETSTYLE (WM_USER + 4)

#define SS_LEFT 0x00L
#define SS_CENTER 0x01L
#define SS_RIGHT 0x02L
#define SS_ICON 0x03L
#define SS_BLACKRECT 0x04L
#define SS_GRAYRECT 0x05L
#define SS_WHITERECT 0x06L
#define SS_BLACKFRAME 0x07L
#define SS_GRAYFRAME 0x08L
#define SS_WHITEFRAME 0x09L
#define SS_SIMPLE 0x0BL
#define SS_LEFTNOWORDWRAP 0x0CL
// A real flag, unlike the SS_ kinds above it, and can be added to one of them. It makes '&' in the
// text show as itself.
#define SS_NOPREFIX 0x80L

#define LBS_NOTIFY 0x0001L
#define LBS_SORT 0x0002L
#define LBS_STANDARD (LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER)
#define LB_OKAY 0
// Both errors are negative, and 0 is a valid index, so check a list box answer with < 0 and not
// for zero.
#define LB_ERR (-1)
#define LB_ERRSPACE (-2)
#define LB_ADDSTRING (WM_USER + 1)
#define LB_INSERTSTRING (WM_USER + 2)
#define LB_DELETESTRING (WM_USER + 3)
#define LB_RESETCONTENT (WM_USER + 5)
#define LB_SETCURSEL (WM_USER + 7)
#define LB_GETCURSEL (WM_USER + 9)
#define LB_GETTEXT (WM_USER + 10)
#define LB_GETTEXTLEN (WM_USER + 11)
#define LB_GETCOUNT (WM_USER + 12)
#define LB_GETTOPINDEX (WM_USER + 15)
#define LB_SETTOPINDEX (WM_USER + 24)
#define LB_GETITEMDATA (WM_USER + 26)
#define LB_SETITEMDATA (WM_USER + 27)
#define LBN_ERRSPACE (-2)
#define LBN_SELCHANGE 1
#define LBN_DBLCLK 2
#define LBN_SETFOCUS 4
#define LBN_KILLFOCUS 5

// ---- Windows and classes --------------------------------------------------

WIN16API ATOM RegisterClass(const WNDCLASS* lpwc);
WIN16API BOOL UnregisterClass(LPCSTR lpszClassName, HINSTANCE hinst);
WIN16API BOOL GetClassInfo(HINSTANCE hinst, LPCSTR lpszClassName, LPWNDCLASS lpwc);
WIN16API INT GetClassName(HWND hwnd, LPSTR lpszClassName, INT cchClassName);
WIN16API HWND CreateWindow(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, INT x, INT y,
                           INT nWidth, INT nHeight, HWND hwndParent, HMENU hmenu, HINSTANCE hinst,
                           void* lpvParam);
WIN16API HWND CreateWindowEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                             INT x, INT y, INT nWidth, INT nHeight, HWND hwndParent, HMENU hmenu,
                             HINSTANCE hinst, void* lpvParam);
WIN16API BOOL DestroyWindow(HWND hwnd);
WIN16API BOOL IsWindow(HWND hwnd);
WIN16API BOOL IsChild(HWND hwndParent, HWND hwnd);
WIN16API HWND GetParent(HWND hwnd);
WIN16API HWND SetParent(HWND hwndChild, HWND hwndNewParent);
WIN16API HWND GetDesktopWindow(void);
WIN16API HWND GetWindow(HWND hwnd, UINT fuRel);
WIN16API HWND GetTopWindow(HWND hwnd);
WIN16API HWND GetNextWindow(HWND hwnd, UINT uFlag);
WIN16API HTASK GetWindowTask(HWND hwnd);
WIN16API void SetWindowText(HWND hwnd, LPCSTR lpsz);
// cbMax counts the closing zero, so a buffer of 10 holds 9 characters; the result leaves the zero
// out.
WIN16API INT GetWindowText(HWND hwnd, LPSTR lpsz, INT cbMax);
WIN16API INT GetWindowTextLength(HWND hwnd);
WIN16API WORD GetWindowWord(HWND hwnd, INT nOffset);
WIN16API WORD SetWindowWord(HWND hwnd, INT nOffset, WORD nVal);
WIN16API LONG GetWindowLong(HWND hwnd, INT nOffset);
WIN16API LONG SetWindowLong(HWND hwnd, INT nOffset, LONG nVal);
WIN16API WINDOWPROC GetWindowProc(HWND hwnd);
WIN16API WINDOWPROC SubclassWindowProc(HWND hwnd, WINDOWPROC lpfnNew);
WIN16API void GetWindowRect(HWND hwnd, LPRECT lprc);
WIN16API void GetClientRect(HWND hwnd, LPRECT lprc);
WIN16API void ClientToScreen(HWND hwnd, LPPOINT lppt);
WIN16API void ScreenToClient(HWND hwnd, LPPOINT lppt);
// A null window stands for the screen. A RECT can be converted as two points, with cpt 2.
WIN16API void MapWindowPoints(HWND hwndFrom, HWND hwndTo, LPPOINT lppt, UINT cpt);
WIN16API HWND WindowFromPoint(POINT pt);
WIN16API HWND ChildWindowFromPoint(HWND hwndParent, POINT pt);
WIN16API HWND FindWindow(LPCSTR lpszClassName, LPCSTR lpszTitle);
WIN16API BOOL EnumWindows(ENUMWINDOWSPROC lpEnumFunc, LPARAM lParam);
WIN16API BOOL EnumChildWindows(HWND hwndParent, ENUMWINDOWSPROC lpEnumFunc, LPARAM lParam);
WIN16API BOOL EnumTaskWindows(HTASK htask, ENUMWINDOWSPROC lpEnumFunc, LPARAM lParam);

#define GW_HWNDFIRST 0
#define GW_HWNDLAST 1
#define GW_HWNDNEXT 2
#define GW_HWNDPREV 3
#define GW_OWNER 4
#define GW_CHILD 5

// ---- Placement and state ----------------------------------------------------

WIN16API BOOL SetWindowPos(HWND hwnd, HWND hwndInsertAfter, INT x, INT y, INT cx, INT cy, UINT fuFlags);
WIN16API void MoveWindow(HWND hwnd, INT nLeft, INT nTop, INT nWidth, INT nHeight, BOOL fRepaint);
WIN16API HDWP BeginDeferWindowPos(INT cWindows);
// Returns the handle to use for the next call, since the record may move as it grows. On null the
// batch is lost and EndDeferWindowPos must not be called.
WIN16API HDWP DeferWindowPos(HDWP hdwp, HWND hwnd, HWND hwndInsertAfter, INT x, INT y, INT cx, INT cy,
                             UINT fuFlags);
WIN16API void EndDeferWindowPos(HDWP hdwp);
WIN16API void BringWindowToTop(HWND hwnd);
// The result is whether the window was visible before, not whether the call worked.
WIN16API BOOL ShowWindow(HWND hwnd, INT nCmdShow);
WIN16API BOOL IsIconic(HWND hwnd);
WIN16API BOOL IsZoomed(HWND hwnd);
WIN16API BOOL IsWindowVisible(HWND hwnd);
WIN16API BOOL IsWindowEnabled(HWND hwnd);
WIN16API BOOL EnableWindow(HWND hwnd, BOOL fEnable);
WIN16API BOOL OpenIcon(HWND hwnd);
// Minimises the window and does not destroy it; DestroyWindow does that.
WIN16API void CloseWindow(HWND hwnd);
// Lines up the icons of the desktop's minimised windows along the bottom of
// the screen, in their present order; returns the height of a row of icons
// (0 when there is no icon, or `hwnd` is not the desktop).
WIN16API UINT ArrangeIconicWindows(HWND hwnd);

// ---- Activation, focus, capture -------------------------------------------

WIN16API HWND SetActiveWindow(HWND hwnd);
WIN16API HWND GetActiveWindow(void);
WIN16API HWND SetFocus(HWND hwnd);
WIN16API HWND GetFocus(void);
WIN16API HWND SetCapture(HWND hwnd);
WIN16API void ReleaseCapture(void);
WIN16API HWND GetCapture(void);
WIN16API void GetCursorPos(LPPOINT lppt);
WIN16API void SetCursorPos(INT x, INT y);
WIN16API HCURSOR SetCursor(HCURSOR hcur);
WIN16API HCURSOR LoadCursor(HINSTANCE hinst, LPCSTR lpszCursor);
WIN16API HICON LoadIcon(HINSTANCE hinst, LPCSTR lpszIcon);
// Gives the key as it was at the last message the task took from its queue, so it agrees with the
// message being handled. GetAsyncKeyState gives the key at this moment.
WIN16API INT GetKeyState(INT vkey);
WIN16API INT GetAsyncKeyState(INT vkey);

// ---- Metrics and system figures ---------------------------------------------

WIN16API INT GetSystemMetrics(INT nIndex);
WIN16API UINT GetFreeSystemResources(UINT fuSysResource);
WIN16API DWORD GetMessageTime(void);
WIN16API DWORD GetMessagePos(void);
WIN16API void MessageBeep(UINT uAlert);
WIN16API UINT GetDoubleClickTime(void);

#define GFSR_SYSTEMRESOURCES 0x0000
#define GFSR_GDIRESOURCES 0x0001
#define GFSR_USERRESOURCES 0x0002

// ---- Messages ---------------------------------------------------------------

WIN16API BOOL GetMessage(LPMSG lpmsg, HWND hwnd, UINT uMsgFilterMin, UINT uMsgFilterMax);
WIN16API BOOL PeekMessage(LPMSG lpmsg, HWND hwnd, UINT uFilterFirst, UINT uFilterLast, UINT fuRemove);
WIN16API void WaitMessage(void);
WIN16API BOOL TranslateMessage(const MSG* lpmsg);
WIN16API LONG DispatchMessage(const MSG* lpmsg);
WIN16API BOOL PostMessage(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
WIN16API BOOL PostAppMessage(HTASK htask, UINT uMsg, WPARAM wParam, LPARAM lParam);
// Returns after the window procedure has run, so lParam may point to the caller's locals.
// PostMessage returns at once, and such a pointer would be stale by the time the message is read.
WIN16API LRESULT SendMessage(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
WIN16API void PostQuitMessage(INT nExitCode);
WIN16API BOOL InSendMessage(void);
WIN16API LRESULT DefWindowProc(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
WIN16API LRESULT CallWindowProc(WINDOWPROC wndprcPrev, HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
WIN16API BOOL ExitWindows(DWORD dwReturnCode, UINT reserved);

// ---- Hooks ------------------------------------------------------------------

WIN16API HHOOK SetWindowsHookEx(INT idHook, HOOKPROC hkprc, HINSTANCE hinst, HTASK htask);
WIN16API BOOL UnhookWindowsHookEx(HHOOK hhook);
WIN16API LRESULT CallNextHookEx(HHOOK hhook, INT nCode, WPARAM wParam, LPARAM lParam);

// ---- Painting (window side) -------------------------------------------------

WIN16API HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT lpps);
WIN16API void EndPaint(HWND hwnd, const PAINTSTRUCT* lpps);
// A null lprc stands for the whole client area. The call just adds to the area to be painted;
// WM_PAINT comes later, or at once through UpdateWindow.
WIN16API void InvalidateRect(HWND hwnd, LPCRECT lprc, BOOL fErase);
WIN16API void ValidateRect(HWND hwnd, LPCRECT lprc);
WIN16API void UpdateWindow(HWND hwnd);
WIN16API BOOL GetUpdateRect(HWND hwnd, LPRECT lprc, BOOL fErase);
WIN16API HDC GetDC(HWND hwnd);
WIN16API HDC GetWindowDC(HWND hwnd);
// Must follow each GetDC and GetWindowDC; a DC from BeginPaint goes back through EndPaint instead.
WIN16API INT ReleaseDC(HWND hwnd, HDC hdc);
WIN16API INT FillRect(HDC hdc, LPCRECT lprc, HBRUSH hbr);
WIN16API INT FrameRect(HDC hdc, LPCRECT lprc, HBRUSH hbr);
WIN16API void InvertRect(HDC hdc, LPCRECT lprc);
WIN16API INT DrawText(HDC hdc, LPCSTR lpsz, INT cb, LPRECT lprc, UINT fuFormat);
WIN16API BOOL DrawIcon(HDC hdc, INT x, INT y, HICON hicon);
WIN16API DWORD GetSysColor(INT nDisplayElement);

#define DT_TOP 0x0000
#define DT_LEFT 0x0000
#define DT_CENTER 0x0001
#define DT_RIGHT 0x0002
#define DT_VCENTER 0x0004
#define DT_BOTTOM 0x0008
#define DT_WORDBREAK 0x0010
#define DT_SINGLELINE 0x0020
#define DT_EXPANDTABS 0x0040
#define DT_TABSTOP 0x0080
#define DT_NOCLIP 0x0100
#define DT_EXTERNALLEADING 0x0200
// Measures and draws nothing: DrawText writes the extent the text needs back into lprc, which is
// why that parameter is not const.
#define DT_CALCRECT 0x0400
#define DT_NOPREFIX 0x0800

#define COLOR_SCROLLBAR 0
#define COLOR_BACKGROUND 1
#define COLOR_ACTIVECAPTION 2
#define COLOR_INACTIVECAPTION 3
#define COLOR_MENU 4
#define COLOR_WINDOW 5
#define COLOR_WINDOWFRAME 6
#define COLOR_MENUTEXT 7
#define COLOR_WINDOWTEXT 8
#define COLOR_CAPTIONTEXT 9
#define COLOR_ACTIVEBORDER 10
#define COLOR_INACTIVEBORDER 11
#define COLOR_APPWORKSPACE 12
#define COLOR_HIGHLIGHT 13
#define COLOR_HIGHLIGHTTEXT 14
#define COLOR_BTNFACE 15
#define COLOR_BTNSHADOW 16
#define COLOR_GRAYTEXT 17
#define COLOR_BTNTEXT 18
#define COLOR_INACTIVECAPTIONTEXT 19
#define COLOR_BTNHIGHLIGHT 20

// ---- Menus ------------------------------------------------------------------

WIN16API HMENU LoadMenu(HINSTANCE hinst, LPCSTR lpszMenuName);
WIN16API HMENU CreateMenu(void);
WIN16API HMENU CreatePopupMenu(void);
WIN16API BOOL DestroyMenu(HMENU hmenu);
WIN16API HMENU GetMenu(HWND hwnd);
WIN16API BOOL SetMenu(HWND hwnd, HMENU hmenu);
WIN16API HMENU GetSystemMenu(HWND hwnd, BOOL fRevert);
WIN16API HMENU GetSubMenu(HMENU hmenu, INT nPos);
// With MF_POPUP, idNewItem carries the handle of the submenu in place of a command number, and the
// submenu is then destroyed along with its parent.
WIN16API BOOL AppendMenu(HMENU hmenu, UINT fuFlags, UINT idNewItem, LPCSTR lpszNewItem);
WIN16API BOOL CheckMenuItem(HMENU hmenu, UINT idCheckItem, UINT uCheck);
WIN16API BOOL EnableMenuItem(HMENU hmenu, UINT idEnableItem, UINT uEnable);
WIN16API UINT GetMenuState(HMENU hmenu, UINT idItem, UINT fuFlags);
WIN16API INT GetMenuItemCount(HMENU hmenu);
// Has no command number to give for an item that opens a submenu, and answers with all bits set.
WIN16API UINT GetMenuItemID(HMENU hmenu, INT pos);
WIN16API void DrawMenuBar(HWND hwnd);

// ---- Dialogs, controls and message boxes ------------------------------------

WIN16API HWND CreateDialog(HINSTANCE hinst, LPCSTR lpszDlgTemp, HWND hwndOwner, DLGPROC dlgprc);
WIN16API HWND CreateDialogParam(HINSTANCE hinst, LPCSTR lpszDlgTemp, HWND hwndOwner, DLGPROC dlgprc,
                                LPARAM lParamInit);
WIN16API INT DialogBox(HINSTANCE hinst, LPCSTR lpszDlgTemp, HWND hwndOwner, DLGPROC dlgprc);
WIN16API INT DialogBoxParam(HINSTANCE hinst, LPCSTR lpszDlgTemp, HWND hwndOwner, DLGPROC dlgprc,
                            LPARAM lParamInit);
// Ends a dialog started by DialogBox, whose return value becomes nResult. One made by CreateDialog
// has no such loop to end and is closed with DestroyWindow.
WIN16API void EndDialog(HWND hwndDlg, INT nResult);
// Modeless dialogs need this in the program's message loop for Tab and arrow keys. When it returns
// nonzero the message is done and must not be translated or dispatched again.
WIN16API BOOL IsDialogMessage(HWND hwndDlg, LPMSG lpmsg);
WIN16API HWND GetDlgItem(HWND hwndDlg, INT idControl);
WIN16API INT GetDlgCtrlID(HWND hwnd);
WIN16API void SetDlgItemText(HWND hwndDlg, INT idControl, LPCSTR lpsz);
WIN16API INT GetDlgItemText(HWND hwndDlg, INT idControl, LPSTR lpsz, INT cbMax);
WIN16API LRESULT SendDlgItemMessage(HWND hwndDlg, INT idDlgItem, UINT uMsg, WPARAM wParam, LPARAM lParam);
WIN16API LRESULT DefDlgProc(HWND hwndDlg, UINT uMsg, WPARAM wParam, LPARAM lParam);
WIN16API HWND GetNextDlgTabItem(HWND hwndDlg, HWND hwndCtrl, BOOL fPrevious);
WIN16API void MapDialogRect(HWND hwndDlg, LPRECT lprc);
// Returns the ID of the button chosen, IDOK to IDNO, or 0 when the box could not be made.
WIN16API INT MessageBox(HWND hwndParent, LPCSTR lpszText, LPCSTR lpszTitle, UINT fuStyle);
