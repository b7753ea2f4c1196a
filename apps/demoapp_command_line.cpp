// The demo application's command line, read as a careful program would:
// every number is checked for its range and every character accounted for,
// and anything unexpected leaves the defaults in place.
#include <win16.h>

#include "demoapp_command_line.h"

namespace {

// The system's choice of position and size (CW_USEDEFAULT).
const int kUseDefault = -32768;

void SetDefaults(DEMOAPPARGS* lpArgs) {
    lpArgs->x = kUseDefault;
    lpArgs->y = kUseDefault;
    lpArgs->cx = kUseDefault;
    lpArgs->cy = kUseDefault;
    static const char szDefaultTitle[] = "Demo";
    int ich;
    for (ich = 0; ich < (int)sizeof(szDefaultTitle); ich++) lpArgs->szTitle[ich] = szDefaultTitle[ich];
}

const char* SkipBlanks(const char* lpsz) {
    while (*lpsz == ' ' || *lpsz == '\t') lpsz++;
    return lpsz;
}

// Reads a signed decimal number from -32768 to 32767; returns the character
// after it, or NULL when there is none or it is out of range.
const char* ReadNumber(const char* lpsz, int* lpnValue) {
    int fNegative = 0;
    long lValue = 0;
    int cDigits = 0;
    lpsz = SkipBlanks(lpsz);
    if (*lpsz == '-') {
        fNegative = 1;
        lpsz++;
    }
    while (*lpsz >= '0' && *lpsz <= '9') {
        lValue = lValue * 10 + (*lpsz - '0');
        if (lValue > 32768L) return NULL;
        lpsz++;
        cDigits++;
    }
    if (cDigits == 0) return NULL;
    if (fNegative) lValue = -lValue;
    if (lValue < -32768L || lValue > 32767L) return NULL;
    *lpnValue = (int)lValue;
    return lpsz;
}

// Reads the quoted title into lpszTitle; returns the character after the
// closing quote, or NULL.
const char* ReadTitle(const char* lpsz, char* lpszTitle) {
    int cch = 0;
    lpsz = SkipBlanks(lpsz);
    if (*lpsz != '"') return NULL;
    lpsz++;
    for (;;) {
        if (*lpsz == '\0') return NULL;
        if (*lpsz == '"') {
            if (lpsz[1] != '"') break;
            lpsz++;
        }
        if (cch >= DEMOAPP_MAX_TITLE) return NULL;
        lpszTitle[cch++] = *lpsz++;
    }
    lpszTitle[cch] = '\0';
    return lpsz + 1;
}

}  // namespace

extern "C" int ParseDemoCommandLine(const char* lpszCmdLine, DEMOAPPARGS* lpArgs) {
    DEMOAPPARGS args;
    const char* lpsz = lpszCmdLine;
    SetDefaults(lpArgs);
    if (lpsz == NULL) return 0;
    lpsz = ReadNumber(lpsz, &args.x);
    if (lpsz) lpsz = ReadNumber(lpsz, &args.y);
    if (lpsz) lpsz = ReadNumber(lpsz, &args.cx);
    if (lpsz) lpsz = ReadNumber(lpsz, &args.cy);
    if (lpsz && (args.cx < 0 || args.cy < 0)) lpsz = NULL;
    if (lpsz) lpsz = ReadTitle(lpsz, args.szTitle);
    if (lpsz && *SkipBlanks(lpsz) != '\0') lpsz = NULL;
    if (lpsz == NULL) return 0;
    *lpArgs = args;
    return 1;
}
