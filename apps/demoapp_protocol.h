/* How the host asks a DEMOAPP window to act on itself.
 *
 * The host posts DEMOAPP_WM_ACTION to the demo application's top-level window.
 * wParam is one of the DEMOAPP_ACTION_ codes below. For `move` and `size`
 * lParam carries two signed 16-bit numbers (x or width in the low word, y or
 * height in the high word). For `title` the low word of lParam is the handle
 * of a global memory block holding the new title, ending with a zero byte;
 * the application reads it with GlobalLock and frees it with GlobalFree. The
 * other actions ignore lParam.
 *
 * The application's command line is "X Y W H \"TITLE\"": four decimal numbers
 * (the outer rectangle) and the title in double quotes, a doubled quote
 * inside standing for one quote character.
 *
 * This header is plain C with numbers only, so that both the host and the
 * application can include it. */
#ifndef DEMOAPP_PROTOCOL_H
#define DEMOAPP_PROTOCOL_H

/* WM_USER (0x0400) + 0x300. */
#define DEMOAPP_WM_ACTION 0x0700

#define DEMOAPP_ACTION_ACTIVATE 1
#define DEMOAPP_ACTION_MINIMIZE 2
#define DEMOAPP_ACTION_MAXIMIZE 3
#define DEMOAPP_ACTION_RESTORE 4
#define DEMOAPP_ACTION_SHOW 5
#define DEMOAPP_ACTION_HIDE 6
#define DEMOAPP_ACTION_MOVE 7
#define DEMOAPP_ACTION_SIZE 8
#define DEMOAPP_ACTION_CLOSE 9
#define DEMOAPP_ACTION_DESTROY 10
#define DEMOAPP_ACTION_TITLE 11

/* The longest title the application keeps, in bytes without the ending zero. */
#define DEMOAPP_MAX_TITLE 255

#endif
