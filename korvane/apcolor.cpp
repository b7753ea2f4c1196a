// KORVANE: the colour profile, one tile colour per window title.
//
// korvane.ini, section "KORVANE", holds 36 pairs of keys: APINAME-n with a
// window title and APICOLOR-n with its colour as a signed decimal. The file
// is read once into ApColor when the main window is made, and written back
// from the tiles of the windows tracked when the run ends. The file is
// always named bare, so the existence test and the profile functions both
// find it in the Windows directory.
//
// A title goes into the file in its "file form": at most 33 characters, line
// breaks turned into blanks (a value must stay on its own line, and a title
// must never start a key or a section of its own), and without the blanks
// at either end, which the profile functions do not keep. The lookup at tile
// creation compares the file form of the window's title with the names read
// back, so that a long title, or one with blanks at its ends, finds the
// colour saved for it.

#include <win16.h>

#include "korvane.h"

APCOLOR ApColor[36];

static const char szProfile[] = "korvane.ini";
static const char szSection[] = "KORVANE";

// The longest title the file keeps, and so the longest name read back.
#define PROFILE_NAME_MAX 33

// A colour text as a signed 32-bit number: blanks first, an optional sign,
// then the digits up to the first other character. No digits read as 0, so
// the placeholder "none" is black; more digits than fit wrap around.
static LONG ColorFromText(LPCSTR lpszText)
{
    DWORD dwValue;
    INT bNegative;

    dwValue = 0;
    bNegative = 0;
    while (*lpszText == ' ' || *lpszText == '\t')
        lpszText++;
    if (*lpszText == '-' || *lpszText == '+') {
        bNegative = (*lpszText == '-');
        lpszText++;
    }
    while (*lpszText >= '0' && *lpszText <= '9') {
        dwValue = dwValue * 10 + (DWORD)(*lpszText - '0');
        lpszText++;
    }
    if (bNegative)
        dwValue = (DWORD)0 - dwValue;
    return (LONG)dwValue;
}

void MakeProfileName(LPSTR lpszName, LPCSTR lpszTitle)
{
    INT nStart;
    INT nEnd;
    INT n;

    lstrcpyn(lpszName, lpszTitle, PROFILE_NAME_MAX + 1);
    for (n = 0; lpszName[n] != '\0'; n++) {
        if (lpszName[n] == '\r' || lpszName[n] == '\n')
            lpszName[n] = ' ';
    }
    nEnd = n;
    while (nEnd > 0 && (lpszName[nEnd - 1] == ' ' || lpszName[nEnd - 1] == '\t'))
        nEnd--;
    lpszName[nEnd] = '\0';
    nStart = 0;
    while (lpszName[nStart] == ' ' || lpszName[nStart] == '\t')
        nStart++;
    if (nStart == 0)
        return;
    for (n = 0; lpszName[nStart + n] != '\0'; n++)
        lpszName[n] = lpszName[nStart + n];
    lpszName[n] = '\0';
}

COLORREF FindApColor(LPCSTR lpszTitle)
{
    char szName[sizeof(ApColor[0].szName)];
    INT i;

    MakeProfileName(szName, lpszTitle);
    for (i = 0; i < 36; i++) {
        if (lstrcmp(ApColor[i].szName, szName) == 0)
            return ApColor[i].crColor;
    }
    return RGB(255, 255, 255);
}

// A first run writes every key with the placeholder "none", names and
// colours interleaved, and leaves ApColor all zero. Missing keys of an
// existing file read as "nine" and "none".
void LoadApColor(void)
{
    char szKey[20];
    char szValue[20];
    INT n;

    if (FEXIST((LPSTR)szProfile)) {
        for (n = 1; n <= 36; n++) {
            wsprintf(szKey, "APINAME-%d", n);
            GetPrivateProfileString(szSection, szKey, "nine", ApColor[n - 1].szName, PROFILE_NAME_MAX + 1,
                                    szProfile);
            wsprintf(szKey, "APICOLOR-%d", n);
            GetPrivateProfileString(szSection, szKey, "none", szValue, sizeof(szValue), szProfile);
            ApColor[n - 1].crColor = (COLORREF)ColorFromText(szValue);
        }
        return;
    }
    for (n = 1; n <= 36; n++) {
        wsprintf(szKey, "APINAME-%d", n);
        WritePrivateProfileString(szSection, szKey, "none", szProfile);
        wsprintf(szKey, "APICOLOR-%d", n);
        WritePrivateProfileString(szSection, szKey, "none", szProfile);
    }
}

// The tracked windows are packed to the front in table order; every key
// after them gets an empty name and colour 0, so titles of earlier runs that
// are not tracked now leave the file. Each key is replaced on its own, so a
// save that is cut off leaves every key either old or new.
void SaveApColor(void)
{
    APCOLOR Local[36];
    char szTitle[PROFILE_NAME_MAX + 1];
    char szKey[20];
    char szValue[20];
    INT c;
    INT k;
    INT n;

    for (n = 0; n < 36; n++) {
        Local[n].szName[0] = '\0';
        Local[n].crColor = 0;
    }
    c = 0;
    for (k = 0; k < 36; k++) {
        if (WinTable[k].hwnd == 0)
            continue;
        szTitle[0] = '\0';
        GetWindowText(WinTable[k].hwnd, szTitle, sizeof(szTitle));
        MakeProfileName(Local[c].szName, szTitle);
        Local[c].crColor = (COLORREF)GetWindowLong(WinTable[k].hwndInsertAfter, GWL_TILECOLOR);
        c++;
    }
    for (n = 1; n <= 36; n++) {
        wsprintf(szKey, "APINAME-%d", n);
        WritePrivateProfileString(szSection, szKey, Local[n - 1].szName, szProfile);
        wsprintf(szKey, "APICOLOR-%d", n);
        wsprintf(szValue, "%ld", (LONG)Local[n - 1].crColor);
        WritePrivateProfileString(szSection, szKey, szValue, szProfile);
    }
}
