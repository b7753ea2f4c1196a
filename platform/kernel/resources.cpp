// Resource lookup and the readers of compiled templates.
//
// The layout of the compiled templates, which tools/rc writes. Every number
// is little-endian; WORD and INT are 2 bytes, DWORD 4. A "string" is a WORD
// byte count followed by that many bytes, without a terminator.
//
//   Menu (RT_MENU)
//     WORD version (1), WORD count, then `count` items:
//     item:  WORD flags (MF_* bits), WORD id, string text,
//            and when flags has MF_POPUP: WORD count, then that many items.
//
//   Dialog (RT_DIALOG)
//     WORD version (1), DWORD style, DWORD exStyle, INT x, y, cx, cy,
//     string menu name, string class name, string caption,
//     WORD font size (0 = none), string font face,
//     WORD count, then `count` controls:
//     control:  INT x, y, cx, cy, WORD id, DWORD style, DWORD exStyle,
//               string class name, string text.
//
//   Version (RT_VERSION)
//     WORD version (1), DWORD file version (most, then least significant),
//     DWORD product version (most, least), DWORD flags mask, DWORD flags,
//     DWORD OS, DWORD type, DWORD subtype,
//     WORD table count, then tables: string key, WORD value count, then
//     pairs of strings (name, value);
//     WORD translation count, then pairs of WORDs (language, code page).
//
//   String (RT_STRING): one entry per string, numbered by its id; the bytes
//   are the text. Bitmaps and icons are the bytes of their .bmp and .ico
//   files. Names that are numbers travel in templates as "#n".
#include "kernel/resources.h"

#include <charconv>
#include <cstring>
#include <strings.h>

namespace win16 {

namespace {

constexpr WORD TemplateVersion = 1;
// Menus nest this deep at most; a deeper template is malformed.
constexpr int MaximumMenuDepth = 16;

// Reads a template front to back. Every read past the end sets the failure
// flag and yields zeroes, so that a reader checks once at the end.
class ByteReader {
public:
    explicit ByteReader(std::span<const BYTE> bytes) : bytes_(bytes) {}

    WORD Word() {
        if (!Has(2)) return 0;
        WORD value = WORD(bytes_[position_] | (bytes_[position_ + 1] << 8));
        position_ += 2;
        return value;
    }
    INT Int() { return INT(Word()); }
    DWORD Dword() {
        DWORD low = Word();
        DWORD high = Word();
        return low | (high << 16);
    }
    std::string String() {
        WORD length = Word();
        if (!Has(length)) return {};
        std::string text(reinterpret_cast<const char*>(bytes_.data() + position_), length);
        position_ += length;
        return text;
    }
    bool Failed() const { return failed_; }
    // True when the whole template was read and nothing is left over.
    bool Complete() const { return !failed_ && position_ == bytes_.size(); }

private:
    bool Has(std::size_t count) {
        if (failed_ || bytes_.size() - position_ < count) {
            failed_ = true;
            return false;
        }
        return true;
    }

    std::span<const BYTE> bytes_;
    std::size_t position_ = 0;
    bool failed_ = false;
};

bool NameMatches(const RESOURCEENTRY& entry, LPCSTR name) {
    if (IS_INTRESOURCE(name)) {
        return entry.lpszName == nullptr && entry.wId == WORD(uintptr_t(name));
    }
    if (name[0] == '#') {
        unsigned number = 0;
        const char* end = name + std::strlen(name);
        auto [rest, error] = std::from_chars(name + 1, end, number);
        if (error != std::errc() || rest != end || rest == name + 1 || number > 0xFFFF) return false;
        return entry.lpszName == nullptr && entry.wId == number;
    }
    return entry.lpszName != nullptr && strcasecmp(entry.lpszName, name) == 0;
}

bool ReadMenuItems(ByteReader& reader, std::vector<MenuItemTemplate>& items, int depth) {
    if (depth > MaximumMenuDepth) return false;
    WORD count = reader.Word();
    for (WORD index = 0; index < count && !reader.Failed(); ++index) {
        MenuItemTemplate item;
        item.flags = reader.Word();
        item.id = reader.Word();
        item.text = reader.String();
        if (item.IsPopup() && !ReadMenuItems(reader, item.children, depth + 1)) return false;
        items.push_back(std::move(item));
    }
    return !reader.Failed();
}

DialogControlTemplate ReadControl(ByteReader& reader) {
    DialogControlTemplate control;
    control.x = reader.Int();
    control.y = reader.Int();
    control.cx = reader.Int();
    control.cy = reader.Int();
    control.id = reader.Word();
    control.style = reader.Dword();
    control.exStyle = reader.Dword();
    control.className = reader.String();
    control.text = reader.String();
    return control;
}

VersionNumber ReadVersionNumber(ByteReader& reader) {
    DWORD most = reader.Dword();
    DWORD least = reader.Dword();
    return VersionNumber{{HIWORD(most), LOWORD(most), HIWORD(least), LOWORD(least)}};
}

// A string table's key is the language and code page as eight hex digits.
bool ReadTableKey(VersionStringTable& table) {
    if (table.key.size() != 8) return false;
    unsigned value = 0;
    const char* begin = table.key.data();
    auto [rest, error] = std::from_chars(begin, begin + 8, value, 16);
    if (error != std::errc() || rest != begin + 8) return false;
    table.language = HIWORD(value);
    table.codePage = LOWORD(value);
    return true;
}

bool ReadStringTables(ByteReader& reader, std::vector<VersionStringTable>& tables) {
    WORD count = reader.Word();
    for (WORD index = 0; index < count && !reader.Failed(); ++index) {
        VersionStringTable table;
        table.key = reader.String();
        if (!reader.Failed() && !ReadTableKey(table)) return false;
        WORD values = reader.Word();
        for (WORD value = 0; value < values && !reader.Failed(); ++value) {
            std::string name = reader.String();
            std::string text = reader.String();
            table.values.emplace_back(std::move(name), std::move(text));
        }
        tables.push_back(std::move(table));
    }
    return !reader.Failed();
}

}  // namespace

const RESOURCEENTRY* FindResourceEntry(const RESOURCETABLE* table, WORD type, LPCSTR name) {
    if (table == nullptr || name == nullptr) return nullptr;
    for (WORD index = 0; index < table->nEntries; ++index) {
        const RESOURCEENTRY& entry = table->lpEntries[index];
        if (entry.wType == type && NameMatches(entry, name)) return &entry;
    }
    return nullptr;
}

std::optional<std::string_view> FindStringResource(const RESOURCETABLE* table, WORD id) {
    const RESOURCEENTRY* entry = FindResourceEntry(table, RT_STRING, MAKEINTRESOURCE(id));
    if (entry == nullptr) return std::nullopt;
    return std::string_view(reinterpret_cast<const char*>(entry->lpData), entry->cbData);
}

std::span<const BYTE> ResourceBytes(const RESOURCEENTRY& entry) {
    return std::span<const BYTE>(entry.lpData, entry.cbData);
}

const std::string* VersionStringTable::Find(std::string_view name) const {
    for (const auto& [key, value] : values) {
        if (key.size() == name.size() && strncasecmp(key.data(), name.data(), key.size()) == 0) return &value;
    }
    return nullptr;
}

const std::string* VersionInfo::FindString(WORD language, WORD codePage, std::string_view name) const {
    for (const VersionStringTable& table : stringTables) {
        if (table.language == language && table.codePage == codePage) return table.Find(name);
    }
    return nullptr;
}

std::optional<MenuTemplate> ParseMenuTemplate(std::span<const BYTE> bytes) {
    ByteReader reader(bytes);
    if (reader.Word() != TemplateVersion) return std::nullopt;
    MenuTemplate menu;
    if (!ReadMenuItems(reader, menu.items, 0) || !reader.Complete()) return std::nullopt;
    return menu;
}

std::optional<DialogTemplate> ParseDialogTemplate(std::span<const BYTE> bytes) {
    ByteReader reader(bytes);
    if (reader.Word() != TemplateVersion) return std::nullopt;
    DialogTemplate dialog;
    dialog.style = reader.Dword();
    dialog.exStyle = reader.Dword();
    dialog.x = reader.Int();
    dialog.y = reader.Int();
    dialog.cx = reader.Int();
    dialog.cy = reader.Int();
    dialog.menuName = reader.String();
    dialog.className = reader.String();
    dialog.caption = reader.String();
    dialog.fontSize = reader.Word();
    dialog.fontFace = reader.String();
    WORD count = reader.Word();
    for (WORD index = 0; index < count && !reader.Failed(); ++index) {
        dialog.controls.push_back(ReadControl(reader));
    }
    if (!reader.Complete()) return std::nullopt;
    return dialog;
}

std::optional<VersionInfo> ParseVersionInfo(std::span<const BYTE> bytes) {
    ByteReader reader(bytes);
    if (reader.Word() != TemplateVersion) return std::nullopt;
    VersionInfo info;
    info.fileVersion = ReadVersionNumber(reader);
    info.productVersion = ReadVersionNumber(reader);
    info.fileFlagsMask = reader.Dword();
    info.fileFlags = reader.Dword();
    info.fileOS = reader.Dword();
    info.fileType = reader.Dword();
    info.fileSubtype = reader.Dword();
    if (!ReadStringTables(reader, info.stringTables)) return std::nullopt;
    WORD count = reader.Word();
    for (WORD index = 0; index < count && !reader.Failed(); ++index) {
        VersionTranslation translation;
        translation.language = reader.Word();
        translation.codePage = reader.Word();
        info.translations.push_back(translation);
    }
    if (!reader.Complete()) return std::nullopt;
    return info;
}

}  // namespace win16
