// KORVANE: the status panel's data that the map and the window table use
// before the panel itself is built: its handle (0 while there is no panel),
// the window name it shows, and its button rectangles.

#include <win16.h>

#include "korvane.h"

HWND hTitleWnd = 0;
char szTitleName[40];
RECT rcTitleButton[4];
