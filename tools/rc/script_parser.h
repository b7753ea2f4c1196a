// Parses the statements of a resource script (after preprocessing) into
// compiled resources:
//
//   name MENU { MENUITEM "text", id [, options] | MENUITEM SEPARATOR | POPUP "text" { ... } }
//   name DIALOG x, y, cx, cy  [STYLE | EXSTYLE | CAPTION | FONT | MENU | CLASS ...]  { controls }
//   name BITMAP "file.bmp"      name ICON "file.ico"
//   STRINGTABLE { id, "text" ... }
//   name VERSIONINFO FILEVERSION a, b, c, d ... { BLOCK "StringFileInfo" { ... } BLOCK "VarFileInfo" { ... } }
//
// A name is a number, a string, or an identifier: an identifier #defined as
// a number names the resource by that number, any other names it by itself.
// BEGIN and END may be written as { and }. Memory options (PRELOAD,
// MOVEABLE, DISCARDABLE ...) are accepted and have no effect.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "kernel/resources.h"
#include "resource_model.h"
#include "symbols.h"
#include "token_cursor.h"

namespace rc {

class ScriptParser {
public:
    ScriptParser(TokenCursor& cursor, const SymbolTable& symbols);

    std::vector<CompiledResource> Parse();
    // The files that BITMAP and ICON statements embedded.
    const std::vector<std::filesystem::path>& EmbeddedFiles() const { return embeddedFiles_; }

private:
    void Statement();
    ResourceName Name();
    void Add(std::uint16_t type, ResourceName name, std::vector<std::uint8_t> data, const SourceLocation& where);

    void StringTable(const SourceLocation& where);
    std::vector<std::uint8_t> EmbeddedFile(std::uint16_t type, const Token& statement);

    win16::MenuTemplate Menu();
    void MenuItems(std::vector<win16::MenuItemTemplate>& items, int depth);
    std::uint16_t MenuOptions();

    win16::DialogTemplate Dialog();
    void DialogOptions(win16::DialogTemplate& dialog);
    win16::DialogControlTemplate Control();
    win16::DialogControlTemplate ShorthandControl(const Token& keyword);
    void ControlRectangle(win16::DialogControlTemplate& control);

    win16::VersionInfo VersionInfo();
    win16::VersionNumber VersionNumber();
    void StringFileInfo(win16::VersionInfo& info);
    void VarFileInfo(win16::VersionInfo& info);

    // Values of the expected kinds; each fails with a message naming `what`.
    std::int64_t Expression();
    std::uint16_t Word(const std::string& what);
    std::int16_t Int(const std::string& what);
    std::uint32_t Dword(const std::string& what);
    std::uint32_t Style(std::uint32_t base);
    std::string String(const std::string& what);
    // A string, or a resource name written as a number or identifier.
    std::string Reference(const std::string& what);
    void SkipMemoryOptions();
    void Comma(const std::string& context) { cursor_.Expect(",", context); }

    TokenCursor& cursor_;
    const SymbolTable& symbols_;
    std::vector<CompiledResource> resources_;
    std::vector<std::filesystem::path> embeddedFiles_;
};

}  // namespace rc
