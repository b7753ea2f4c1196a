// KORVANE: the main program of the virtual screen utility.
//
// The names that the program's source files share: the menu command IDs
// (also read by korvane.rc), the globals of the main window and the routines
// that one file calls in another. The resource compiler reads this header
// too, so everything but the IDs stands behind RC_INVOKED.
#pragma once

// Commands of the menu "MAINMENU".
#define IDM_CASCADE 256
#define IDM_LAYOUT 258
#define IDM_ABOUT 259
#define IDM_REPLACE 260
#define IDM_DRAGON 263
#define IDM_DRAGOFF 264

#ifndef RC_INVOKED

#include <win16.h>
#include <win16/commdlg.h>

#include "auxlib.h"
#include "panlib.h"

// A tile's window extra bytes: its colour, and a solid brush of it.
#define GWL_TILECOLOR 0
#define GWW_TILEBRUSH 4

// A window title and the tile colour the profile keeps for it.
typedef struct tagAPCOLOR {
    char szName[35];
    COLORREF crColor;
} APCOLOR;

extern HWND hMainWnd;           // the main window
extern HINSTANCE hInst;         // our instance handle
extern HWND hTitleWnd;          // the status panel below the map; 0 while there is none
extern HWND hDispDlg;           // the edge bar; 0 while there is none
extern HWND hTitleDispDlg;      // the title preview under the edge bar; 0 while there is none
extern HPEN hBlackPen;          // stock black pen of the guide lines
extern HBRUSH hGrayBrush;       // stock grey brush of the current screen
extern HHOOK hhkMouse;          // the desktop mouse hook; 0 while not installed
extern HHOOK hhkCBT;            // the window-event hook
extern INT bDragMode;           // 1: drag mode ON, 0: OFF
extern INT bIconicMap;          // 1: paint the icon form of the map, 0: the full form
extern INT nScreenX;            // screen width in pixels
extern INT nScreenY;            // screen height in pixels
extern INT nScreenSize;         // the screen-size factor, 2, 3 or 4
extern INT nVirtualWidth;       // screen pixels that 100 map pixels stand for, across
extern INT nVirtualHeight;      // and down (also from the screen width)
extern INT nClientTop;          // height of our caption and menu bar
extern INT nReplaceCheck;       // Replace mode: 0 off, 8 (MF_CHECKED) on
extern WINDOWPOS WinTable[36];  // the tracked windows and their tiles
extern APCOLOR ApColor[36];     // the tile colours of the profile, by window title
extern char szTitleName[40];    // the window name the status panel shows
extern RECT rcTitleButton[4];   // the status panel's buttons, in its client coordinates

WIN16EXPORT LRESULT WNDPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

BOOL RegisterMainClass(HINSTANCE hInstance);
void InitMainWindow(HWND hwnd);
void SetVirtualSize(INT nFactor, INT nWidth, INT FAR *lpnFirst, INT FAR *lpnSecond);

// The colour profile korvane.ini (apcolor.cpp). The lookup gives the
// colour saved for a window title, or white when there is none.
void LoadApColor(void);
void SaveApColor(void);
void MakeProfileName(LPSTR lpszName, LPCSTR lpszTitle);
COLORREF FindApColor(LPCSTR lpszTitle);

// The menu's commands and the Layout arrangement (commands.cpp).
void DoMenuCommand(HWND hwnd, WPARAM wParam, LPARAM lParam);
void LayoutWindows(HWND hwnd, LPWINDOWPOS lpWin);
void GetLayoutOffset(LPPOINT ppt, INT nPos);

// The About box (about.cpp).
WIN16EXPORT BOOL ABOUTPROC(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam);
INT ShowAboutBox(HWND hWnd, HINSTANCE hInstance);

// The map, in full form (drawmap.cpp) and as the icon.
void DrawMap(HDC hdc, HPEN hPen);
void DrawIconMap(HWND hWnd, HDC hdc, HPEN hPen);

// The map tiles (tiles.cpp): one child window per tracked window.
WIN16EXPORT LRESULT VIRTUALPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL RegisterTileClass(HINSTANCE hInstance);
HWND CreateTile(HWND hWndParent, HINSTANCE hInstance, INT nID, WINDOWPOS wp);
BOOL ReplaceWindow(HWND hTarget, HWND hOther);

// The window table's answers to the hook library's notifications (wintable.cpp).
void UpdateTile(UINT msg, HWND hwnd, LPWINDOWPOS lpWin);
LRESULT DoNotification(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Scrolling the view by keys and by right-drags on the map (scroll.cpp).
void ScrollScreen(HWND hwnd, WPARAM wKey);
void MapDragStart(LPARAM lParam);
void MapDragMove(HWND hwnd, WPARAM wParam, LPARAM lParam);
void MapDragEnd(LPARAM lParam);

// The status panel under the map (titlewnd.cpp); it owns the bitmaps and
// fonts that the edge bar and the title preview draw with.
extern HBITMAP hDragBit, hUpArrowBit, hDownArrowBit, hLeftArrowBit, hRightArrowBit;
extern HFONT hSmallFont;

WIN16EXPORT LRESULT WNDCHILDPROC(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL RegisterTitleClass(HINSTANCE hInstance);
HWND CreateTitleWindow(HWND hParent, HINSTANCE hInstance);
void PaintTitleWindow(HWND hWnd, HDC hdc, HFONT hFont, LPSTR lpszName);
void DrawSizeButtons(HDC hdc, LPRECT lprcButtons, INT nSize);
void TitleButtonAction(HWND hWnd, INT nButton, INT FAR *pnSize);

// The edge bar and its title preview (dispdlg.cpp), both made from the
// dialog template DISPDIALOG.
extern RECT rcDispButton[5];    // the edge bar's buttons, in its client coordinates
extern INT nDispButton;         // the button under the mouse at the last move over the bar

WIN16EXPORT BOOL DISPPROC(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam);
WIN16EXPORT BOOL TITLEDISPPROC(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam);
HWND CreateDispDialog(HWND hOwner, HINSTANCE hInstance);
HWND CreateTitleDispDialog(HWND hOwner, HINSTANCE hInstance);
void PaintDispDialog(HDC hdc);

INT WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, INT nCmdShow);

#endif
