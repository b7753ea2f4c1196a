// Lookup in a module's compiled resource table, and the readers of the
// compiled menu, dialog and version templates. The layout of those templates
// is described at the top of resources.cpp; the resource compiler in tools/rc
// writes exactly that layout.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "win16/resources.h"
#include "win16/user.h"

namespace win16 {

// Finds the resource of `type` called `name`: either a string, compared
// without regard to case ("#123" meaning number 123), or MAKEINTRESOURCE(n).
// Returns nullptr when the table is null or has no such resource.
const RESOURCEENTRY* FindResourceEntry(const RESOURCETABLE* table, WORD type, LPCSTR name);

// The text of string-table entry `id`, or nothing when the table has none.
std::optional<std::string_view> FindStringResource(const RESOURCETABLE* table, WORD id);

// The bytes of a resource entry.
std::span<const BYTE> ResourceBytes(const RESOURCEENTRY& entry);

struct MenuItemTemplate {
    std::string text;  // with the & that marks the mnemonic
    WORD id = 0;       // 0 for pop-ups and separators
    // MF_CHECKED, MF_GRAYED, MF_DISABLED, MF_POPUP, MF_SEPARATOR,
    // MF_MENUBREAK, MF_MENUBARBREAK and MF_HELP, as AppendMenu takes them.
    WORD flags = 0;
    std::vector<MenuItemTemplate> children;  // the items of a pop-up

    bool IsPopup() const { return (flags & MF_POPUP) != 0; }
    bool IsSeparator() const { return (flags & MF_SEPARATOR) != 0; }
    bool IsChecked() const { return (flags & MF_CHECKED) != 0; }
    bool IsGrayed() const { return (flags & MF_GRAYED) != 0; }
    bool IsDisabled() const { return (flags & MF_DISABLED) != 0; }
};

struct MenuTemplate {
    std::vector<MenuItemTemplate> items;  // the menu bar, left to right
};

struct DialogControlTemplate {
    std::string className;  // "BUTTON", "STATIC", or a registered class
    std::string text;       // for an icon control, the icon's resource name
    WORD id = 0;
    DWORD style = 0;
    DWORD exStyle = 0;
    INT x = 0, y = 0, cx = 0, cy = 0;  // dialog units
};

// A visible child control of a template the platform builds for itself
// (the colour dialog, the Task List); `style` adds to WS_CHILD | WS_VISIBLE.
inline DialogControlTemplate VisibleChildControl(const char* className, const char* text, WORD id, DWORD style,
                                                 INT x, INT y, INT cx, INT cy) {
    return DialogControlTemplate{className, text, id, WS_CHILD | WS_VISIBLE | style, 0, x, y, cx, cy};
}

struct DialogTemplate {
    DWORD style = 0;  // DS_SETFONT is set exactly when a font is given
    DWORD exStyle = 0;
    INT x = 0, y = 0, cx = 0, cy = 0;  // dialog units
    std::string caption;
    std::string menuName;   // empty for none; "#n" for a numbered menu
    std::string className;  // empty for the platform's dialog class
    WORD fontSize = 0;      // 0 when the platform's dialog font applies
    std::string fontFace;
    std::vector<DialogControlTemplate> controls;
};

struct VersionNumber {
    WORD parts[4] = {0, 0, 0, 0};  // major, minor, release, build

    DWORD MostSignificant() const { return (DWORD(parts[0]) << 16) | parts[1]; }
    DWORD LeastSignificant() const { return (DWORD(parts[2]) << 16) | parts[3]; }
};

struct VersionStringTable {
    std::string key;  // eight hex digits: language, then code page ("041104E4")
    WORD language = 0;
    WORD codePage = 0;
    std::vector<std::pair<std::string, std::string>> values;  // in script order

    const std::string* Find(std::string_view name) const;
};

struct VersionTranslation {
    WORD language = 0;
    WORD codePage = 0;
};

struct VersionInfo {
    VersionNumber fileVersion;
    VersionNumber productVersion;
    DWORD fileFlagsMask = 0;
    DWORD fileFlags = 0;
    DWORD fileOS = 0;
    DWORD fileType = 0;
    DWORD fileSubtype = 0;
    std::vector<VersionStringTable> stringTables;
    std::vector<VersionTranslation> translations;

    // The value `name` of the table for language and code page, if any.
    const std::string* FindString(WORD language, WORD codePage, std::string_view name) const;
};

// Each reader returns nothing when the bytes are not a complete, well-formed
// template of its kind.
std::optional<MenuTemplate> ParseMenuTemplate(std::span<const BYTE> bytes);
std::optional<DialogTemplate> ParseDialogTemplate(std::span<const BYTE> bytes);
std::optional<VersionInfo> ParseVersionInfo(std::span<const BYTE> bytes);

}  // namespace win16
