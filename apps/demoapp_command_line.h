/* Reads the demo application's command line, "X Y W H \"TITLE\"" (see
 * demoapp_protocol.h). Kept apart from the window code so that it can be
 * tested on its own. */
#ifndef DEMOAPP_COMMAND_LINE_H
#define DEMOAPP_COMMAND_LINE_H

#include "demoapp_protocol.h"

typedef struct tagDEMOAPPARGS {
    int x;
    int y;
    int cx;
    int cy;
    char szTitle[DEMOAPP_MAX_TITLE + 1];
} DEMOAPPARGS;

/* Fills *lpArgs from lpszCmdLine. Returns nonzero when the whole line was
 * well formed; otherwise leaves the defaults in *lpArgs (the rectangle left
 * to the system and the title "Demo") and returns zero. */
#ifdef __cplusplus
extern "C"
#endif
int ParseDemoCommandLine(const char* lpszCmdLine, DEMOAPPARGS* lpArgs);

#endif
