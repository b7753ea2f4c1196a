// VERSIONINFO statements.
#include <cctype>

#include "script_parser.h"

namespace rc {

namespace {

// A string block is named by its language and code page in eight hex digits.
bool IsTableKey(const std::string& key) {
    // StringFileInfo relies on this check: exactly eight hex digits always convert and fit into 32
    // bits.
    if (key.size() != 8) return false;
    for (char c : key) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

// Values are often written with an explicit terminator ("1.16\0"): the text
// ends at the first zero byte.
std::string UpToTerminator(const std::string& text) { return text.substr(0, text.find('\0')); }

}  // namespace

// First come the fixed statements in any order, where a repeated one replaces the earlier value,
// then the blocks. BEGIN or a brace ends the first part but is left unread, so that
// ExpectBlockStart below can consume it.
win16::VersionInfo ScriptParser::VersionInfo() {
    win16::VersionInfo info;
    while (!cursor_.Peek().IsKeyword("BEGIN") && !cursor_.Peek().IsPunctuation("{")) {
        Token statement = cursor_.Next();
        if (statement.kind == TokenKind::End) cursor_.Fail(statement, "expected BEGIN or { to open the version information");
        if (statement.IsKeyword("FILEVERSION")) {
            info.fileVersion = VersionNumber();
        } else if (statement.IsKeyword("PRODUCTVERSION")) {
            info.productVersion = VersionNumber();
        } else if (statement.IsKeyword("FILEFLAGSMASK")) {
            info.fileFlagsMask = Dword("FILEFLAGSMASK");
        } else if (statement.IsKeyword("FILEFLAGS")) {
            info.fileFlags = Dword("FILEFLAGS");
        } else if (statement.IsKeyword("FILEOS")) {
            info.fileOS = Dword("FILEOS");
        } else if (statement.IsKeyword("FILETYPE")) {
            info.fileType = Dword("FILETYPE");
        } else if (statement.IsKeyword("FILESUBTYPE")) {
            info.fileSubtype = Dword("FILESUBTYPE");
        } else {
            cursor_.Fail(statement, "unknown VERSIONINFO statement " + statement.Describe());
        }
    }
    cursor_.ExpectBlockStart("to open the version information");
    while (!cursor_.AcceptBlockEnd()) {
        cursor_.ExpectKeyword("BLOCK", "in VERSIONINFO");
        // Copied before String consumes it, so that an error about the block can show the name and
        // its place.
        Token name = cursor_.Peek();
        std::string block = String("the block name");
        // Block names are compared exactly, unlike keywords: "stringfileinfo" is rejected.
        if (block == "StringFileInfo") {
            StringFileInfo(info);
        } else if (block == "VarFileInfo") {
            VarFileInfo(info);
        } else {
            cursor_.Fail(name, "expected block \"StringFileInfo\" or \"VarFileInfo\", found " + name.Describe());
        }
    }
    return info;
}

// One to four numbers; the parts left out are 0.
win16::VersionNumber ScriptParser::VersionNumber() {
    win16::VersionNumber version;
    // A missing comma ends the number early: `3,1` sets the first two parts and leaves the others
    // alone. After the fourth part no comma is tried, so a fifth number is left over and fails in
    // VersionInfo as an unknown statement.
    for (int part = 0; part < 4; ++part) {
        version.parts[part] = Word("version number part");
        if (part < 3 && !cursor_.Accept(",")) break;
    }
    return version;
}

// Appends one table for each inner block. Tables and values keep the order of the script, and a
// repeated value name stays as a second entry.
void ScriptParser::StringFileInfo(win16::VersionInfo& info) {
    cursor_.ExpectBlockStart("after \"StringFileInfo\"");
    while (!cursor_.AcceptBlockEnd()) {
        cursor_.ExpectKeyword("BLOCK", "in \"StringFileInfo\"");
        Token name = cursor_.Peek();
        win16::VersionStringTable table;
        table.key = String("the string block name");
        if (!IsTableKey(table.key)) {
            cursor_.Fail(name, "string block name must be eight hex digits (language, code page), found " +
                                   name.Describe());
        }
        // The upper four digits are the language, the lower four the code page. "040904E4" splits
        // into 0x0409, which is 1033, and 0x04E4, which is 1252.
        unsigned long value = std::stoul(table.key, nullptr, 16);
        table.language = std::uint16_t(value >> 16);
        table.codePage = std::uint16_t(value & 0xFFFF);
        cursor_.ExpectBlockStart("to open the string block");
        while (!cursor_.AcceptBlockEnd()) {
            cursor_.ExpectKeyword("VALUE", "in a string block");
            std::string key = String("the value name");
            Comma("after the value name");
            // The lexer has already turned `\0` into a zero character, so "1.16\0" arrives with
            // five characters and is stored with four.
            table.values.emplace_back(key, UpToTerminator(String("the value")));
        }
        info.stringTables.push_back(std::move(table));
    }
}

void ScriptParser::VarFileInfo(win16::VersionInfo& info) {
    cursor_.ExpectBlockStart("after \"VarFileInfo\"");
    while (!cursor_.AcceptBlockEnd()) {
        cursor_.ExpectKeyword("VALUE", "in \"VarFileInfo\"");
        Token name = cursor_.Peek();
        // The comparison is exact and String consumes the name, which is why a copy was taken for
        // the message.
        if (String("the value name") != "Translation") {
            cursor_.Fail(name, "expected VALUE \"Translation\" in \"VarFileInfo\", found " + name.Describe());
        }
        // Each pair is introduced by a comma, so at least one is required: `"Translation", 0x409,
        // 1252, 0x407, 1252` gives two. The loop condition only peeks, because the next round
        // consumes that comma itself. A language without a code page is an error.
        do {
            Comma("before the language");
            win16::VersionTranslation translation;
            translation.language = Word("language");
            Comma("after the language");
            translation.codePage = Word("code page");
            info.translations.push_back(translation);
        } while (cursor_.Peek().IsPunctuation(","));
    }
}

}  // namespace rc
