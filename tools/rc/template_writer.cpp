/*
 * Flattens menus, dialogs and version information into byte vectors. Each public function creates
 * its own ByteWriter, puts the version word first, appends the fields in a fixed order and returns
 * the buffer through Take(). No field names, tags or padding are written, so the order of the
 * calls is the format itself, and a reader has to consume the same fields in the same order. Lists
 * are preceded by their element count and texts by their byte length.
 */
#include "template_writer.h"

#include <cassert>
#include <string>

namespace rc {

namespace {

constexpr std::uint16_t TemplateVersion = 1;

class ByteWriter {
public:
    // Low byte first, whatever the byte order of the host: 0x1234 becomes 34 12.
    void Word(std::uint16_t value) {
        bytes_.push_back(std::uint8_t(value & 0xFF));
        bytes_.push_back(std::uint8_t(value >> 8));
    }
    // The cast keeps the two's complement bits, so -2 is stored as 0xFFFE, bytes FE FF.
    void Int(std::int16_t value) { Word(std::uint16_t(value)); }
    void Dword(std::uint32_t value) {
        // The low word goes first, which keeps the whole value little-endian: 0x12345678 becomes
        // 78 56 34 12.
        Word(std::uint16_t(value & 0xFFFF));
        Word(std::uint16_t(value >> 16));
    }
    void String(const std::string& text) {
        // The parser limits every text to what a WORD count can hold.
        assert(text.size() <= 0xFFFF);
        // The length counts bytes and no terminator follows: "OK" becomes 02 00 4F 4B, and an
        // empty text is just 00 00.
        Word(std::uint16_t(text.size()));
        bytes_.insert(bytes_.end(), text.begin(), text.end());
    }
    void Count(std::size_t count) {
        assert(count <= 0xFFFF);
        Word(std::uint16_t(count));
    }
    // Moves the buffer out, so this has to be the last call on a writer.
    std::vector<std::uint8_t> Take() { return std::move(bytes_); }

private:
    std::vector<std::uint8_t> bytes_;
};

void WriteMenuItems(ByteWriter& writer, const std::vector<win16::MenuItemTemplate>& items) {
    writer.Count(items.size());
    for (const win16::MenuItemTemplate& item : items) {
        writer.Word(item.flags);
        writer.Word(item.id);
        writer.String(item.text);
        // The children follow their popup directly, before its next sibling, with a count of their
        // own. An empty popup therefore still writes a zero count.
        if (item.IsPopup()) WriteMenuItems(writer, item.children);
    }
}

void WriteVersionNumber(ByteWriter& writer, const win16::VersionNumber& version) {
    writer.Dword(version.MostSignificant());
    writer.Dword(version.LeastSignificant());
}

}  // namespace

std::vector<std::uint8_t> WriteMenuTemplate(const win16::MenuTemplate& menu) {
    ByteWriter writer;
    writer.Word(TemplateVersion);
    WriteMenuItems(writer, menu.items);
    return writer.Take();
}

std::vector<std::uint8_t> WriteDialogTemplate(const win16::DialogTemplate& dialog) {
    ByteWriter writer;
    writer.Word(TemplateVersion);
    writer.Dword(dialog.style);
    writer.Dword(dialog.exStyle);
    writer.Int(dialog.x);
    writer.Int(dialog.y);
    writer.Int(dialog.cx);
    writer.Int(dialog.cy);
    writer.String(dialog.menuName);
    writer.String(dialog.className);
    writer.String(dialog.caption);
    writer.Word(dialog.fontSize);
    writer.String(dialog.fontFace);
    // The count separates the dialog's own fields from the control records; it is written even
    // when there are no controls.
    writer.Count(dialog.controls.size());
    for (const win16::DialogControlTemplate& control : dialog.controls) {
        writer.Int(control.x);
        writer.Int(control.y);
        writer.Int(control.cx);
        writer.Int(control.cy);
        writer.Word(control.id);
        writer.Dword(control.style);
        writer.Dword(control.exStyle);
        writer.String(control.className);
        writer.String(control.text);
    }
    return writer.Take();
}

std::vector<std::uint8_t> WriteVersionInfo(const win16::VersionInfo& info) {
    ByteWriter writer;
    writer.Word(TemplateVersion);
    WriteVersionNumber(writer, info.fileVersion);
    WriteVersionNumber(writer, info.productVersion);
    writer.Dword(info.fileFlagsMask);
    writer.Dword(info.fileFlags);
    writer.Dword(info.fileOS);
    writer.Dword(info.fileType);
    writer.Dword(info.fileSubtype);
    writer.Count(info.stringTables.size());
    for (const win16::VersionStringTable& table : info.stringTables) {
        writer.String(table.key);
        // Each table carries its own pair count, because the tables can differ in size.
        writer.Count(table.values.size());
        for (const auto& [name, value] : table.values) {
            writer.String(name);
            writer.String(value);
        }
    }
    writer.Count(info.translations.size());
    for (const win16::VersionTranslation& translation : info.translations) {
        writer.Word(translation.language);
        writer.Word(translation.codePage);
    }
    return writer.Take();
}

}  // namespace rc
