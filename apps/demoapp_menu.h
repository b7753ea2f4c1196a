/* The command numbers of DEMOAPP's menu, shared by demoapp.rc and the
 * window procedure. Plain C with numbers only, for the resource compiler. */
#ifndef DEMOAPP_MENU_H
#define DEMOAPP_MENU_H

#define IDM_ABOUT 101
#define IDM_COLOUR 102
#define IDM_EXIT 103

#ifndef IDOK
#define IDOK 1
#endif

#endif
