/*
 * Reads statements from a token cursor and turns each into bytes filed under a type and a name.
 * Statement reads the name and the type keyword, hands over to the method for that type, and
 * stores the result through Add, which refuses duplicates; STRINGTABLE has no name and adds one
 * resource per string. Menus, dialogs and version blocks are first built as structures and then
 * serialized by the Write functions, while bitmaps and icons are file contents taken over
 * unchanged. The small value readers share one cursor and move it forward, so the order of calls
 * is the grammar.
 */
#include "script_parser.h"

#include <fstream>
#include <iterator>
#include <strings.h>

#include "expression.h"
#include "template_writer.h"

namespace rc {

namespace {

const char* const MemoryOptions[] = {"PRELOAD", "LOADONCALL", "MOVEABLE", "FIXED", "DISCARDABLE", "PURE", "IMPURE"};

// Used for the wording of the duplicate error. A string says "entry" because each string is a
// resource of its own.
const char* TypeName(std::uint16_t type) {
    switch (type) {
        case RT_MENU: return "MENU";
        case RT_DIALOG: return "DIALOG";
        case RT_BITMAP: return "BITMAP";
        case RT_ICON: return "ICON";
        case RT_STRING: return "STRINGTABLE entry";
        case RT_VERSION: return "VERSIONINFO";
        default: return "resource";
    }
}

// The low byte comes first: 0x34 0x12 reads as 0x1234. The caller must make sure that at + 1 is
// inside the vector.
std::uint16_t ReadLittleWord(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return std::uint16_t(bytes[at] | (bytes[at + 1] << 8));
}

bool LooksLikeBitmap(const std::vector<std::uint8_t>& bytes) {
    // The length is tested first so that the two signature bytes can be read. Nothing beyond
    // length and signature is checked.
    return bytes.size() >= 26 && bytes[0] == 'B' && bytes[1] == 'M';
}

// An icon file: a reserved zero, type 1, a count, and one 16-byte directory
// entry per image.
bool LooksLikeIcon(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() < 6 || ReadLittleWord(bytes, 0) != 0 || ReadLittleWord(bytes, 2) != 1) return false;
    std::uint16_t count = ReadLittleWord(bytes, 4);
    // The whole directory must be present: with a count of 2 the file needs at least 6 + 32 = 38
    // bytes. The image data behind it is not examined.
    return count > 0 && bytes.size() >= 6u + 16u * count;
}

}  // namespace

bool ResourceName::SameAs(const ResourceName& other) const {
    // A text and a number never match, so the name "5" in quotes differs from the number 5. Past
    // this line both names are of the same kind, and the other's text can be dereferenced when
    // this one has text.
    if (text.has_value() != other.text.has_value()) return false;
    if (!text) return number == other.number;
    return strcasecmp(text->c_str(), other.text->c_str()) == 0;
}

std::string ResourceName::Reference() const {
    if (text) return *text;
    std::string digits = std::to_string(number);
    return "#" + digits;
}

// Both arguments are kept by reference and must outlive the parser.
ScriptParser::ScriptParser(TokenCursor& cursor, const SymbolTable& symbols) : cursor_(cursor), symbols_(symbols) {}

std::vector<CompiledResource> ScriptParser::Parse() {
    while (!cursor_.AtEnd()) Statement();
    // The list is moved out, so Parse is meant to be called once; EmbeddedFiles stays available
    // afterwards.
    return std::move(resources_);
}

void ScriptParser::Statement() {
    // Copied before the cursor moves on, since its location becomes that of the resource and its
    // text is needed for the error below.
    Token first = cursor_.Peek();
    if (cursor_.AcceptKeyword("STRINGTABLE")) return StringTable(first.where);
    ResourceName name = Name();
    Token type = cursor_.Next();
    if (type.IsKeyword("MENU")) {
        Add(RT_MENU, name, WriteMenuTemplate(Menu()), first.where);
    } else if (type.IsKeyword("DIALOG")) {
        Add(RT_DIALOG, name, WriteDialogTemplate(Dialog()), first.where);
    } else if (type.IsKeyword("BITMAP")) {
        Add(RT_BITMAP, name, EmbeddedFile(RT_BITMAP, type), first.where);
    } else if (type.IsKeyword("ICON")) {
        Add(RT_ICON, name, EmbeddedFile(RT_ICON, type), first.where);
    } else if (type.IsKeyword("VERSIONINFO")) {
        Add(RT_VERSION, name, WriteVersionInfo(VersionInfo()), first.where);
    } else if (type.kind == TokenKind::End) {
        cursor_.Fail(type, "expected a resource type after " + first.Describe());
    } else {
        cursor_.Fail(type, "unknown resource type " + type.Describe());
    }
}

ResourceName ScriptParser::Name() {
    Token token = cursor_.Next();
    ResourceName name;
    if (token.kind == TokenKind::Number) {
        if (token.number > 0xFFFF) cursor_.Fail(token, "resource number out of range: " + token.text);
        name.number = std::uint16_t(token.number);
    } else if (token.kind == TokenKind::String) {
        if (token.text.empty()) cursor_.Fail(token, "empty resource name");
        name.text = token.text;
    } else if (token.kind == TokenKind::Identifier) {
        // TryValue gives nothing both for an undefined name and for a macro that is no number, and
        // then the identifier itself is the name. With "#define MAIN 100" the name MAIN becomes
        // the number 100; with 70000 it is an error rather than a fallback to text.
        std::optional<std::int64_t> value = symbols_.TryValue(token.text);
        if (value && (*value < 0 || *value > 0xFFFF)) cursor_.Fail(token, "resource number out of range: " + token.text);
        if (value) {
            name.number = std::uint16_t(*value);
        } else {
            name.text = token.text;
        }
    } else {
        cursor_.Fail(token, "expected a resource name, found " + token.Describe());
    }
    return name;
}

void ScriptParser::Add(std::uint16_t type, ResourceName name, std::vector<std::uint8_t> data,
                       const SourceLocation& where) {
    // Type and name must match together, so a menu 1 and a dialog 1 can both exist. The error
    // shows the place of the earlier one as well.
    for (const CompiledResource& resource : resources_) {
        if (resource.type == type && resource.name.SameAs(name)) {
            throw CompileError(where, std::string("duplicate ") + TypeName(type) + " '" + name.Reference() +
                                          "' (first at " + resource.where.Describe() + ")");
        }
    }
    resources_.push_back(CompiledResource{type, std::move(name), std::move(data), where});
}

void ScriptParser::StringTable(const SourceLocation& where) {
    SkipMemoryOptions();
    cursor_.ExpectBlockStart("after STRINGTABLE");
    while (!cursor_.AcceptBlockEnd()) {
        Token at = cursor_.Peek();
        ResourceName name;
        // Ids go through Add like other names, so they must be unique across all STRINGTABLE
        // blocks, not just within one.
        name.number = Word("string id");
        cursor_.Accept(",");
        std::string text = String("the string");
        // The data is the bare characters, with no length and no terminating zero added.
        Add(RT_STRING, name, std::vector<std::uint8_t>(text.begin(), text.end()), at.where);
    }
}

std::vector<std::uint8_t> ScriptParser::EmbeddedFile(std::uint16_t type, const Token& statement) {
    SkipMemoryOptions();
    Token token = cursor_.Next();
    if (token.kind != TokenKind::String) {
        cursor_.Fail(token, "expected a file name in double quotes after " + statement.Describe());
    }
    // The name is relative to the file in which the statement stands, which may be an included
    // one, and not to the working directory. An absolute name replaces the directory altogether.
    std::filesystem::path file = std::filesystem::path(token.where.file).parent_path() / token.text;
    std::string shown = file.string();
    shown.insert(shown.begin(), '\'');
    shown += '\'';
    std::ifstream stream(file, std::ios::binary);
    if (!stream) cursor_.Fail(token, "cannot read " + shown);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    if (type == RT_BITMAP && !LooksLikeBitmap(bytes)) cursor_.Fail(token, shown + " is not a .bmp file");
    if (type == RT_ICON && !LooksLikeIcon(bytes)) cursor_.Fail(token, shown + " is not a .ico file");
    embeddedFiles_.push_back(std::filesystem::weakly_canonical(file));
    return bytes;
}

std::int64_t ScriptParser::Expression() {
    // Unlike in #if, where an unknown name counts as zero, here it is an error.
    return ExpressionEvaluator(cursor_, symbols_, UnknownNames::Fail).Evaluate();
}

std::uint16_t ScriptParser::Word(const std::string& what) {
    Token at = cursor_.Peek();
    std::int64_t value = Expression();
    // Accepts the signed and the unsigned 16-bit range, so -1 is stored as 0xFFFF. The token was
    // peeked before evaluation so that the error points at the start of the expression.
    if (value < -32768 || value > 0xFFFF) cursor_.Fail(at, what + " out of range: " + std::to_string(value));
    return std::uint16_t(value);
}

std::int16_t ScriptParser::Int(const std::string& what) {
    Token at = cursor_.Peek();
    std::int64_t value = Expression();
    // Signed range only: 40000 passes Word but fails here.
    if (value < -32768 || value > 32767) cursor_.Fail(at, what + " out of range: " + std::to_string(value));
    return std::int16_t(value);
}

std::uint32_t ScriptParser::Dword(const std::string& what) {
    Token at = cursor_.Peek();
    std::int64_t value = Expression();
    // The same rule as in Word for 32 bits: -1 becomes 0xFFFFFFFF.
    if (value < -0x80000000LL || value > 0xFFFFFFFFLL) {
        cursor_.Fail(at, what + " out of range: " + std::to_string(value));
    }
    return std::uint32_t(value);
}

std::uint32_t ScriptParser::Style(std::uint32_t base) {
    Token at = cursor_.Peek();
    std::int64_t value = ExpressionEvaluator(cursor_, symbols_, UnknownNames::Fail).EvaluateOnto(base);
    if (value < -0x80000000LL || value > 0xFFFFFFFFLL) cursor_.Fail(at, "style out of range");
    return std::uint32_t(value);
}

std::string ScriptParser::String(const std::string& what) {
    Token token = cursor_.Next();
    if (token.kind == TokenKind::String) return token.text;
    if (token.kind == TokenKind::Identifier) {
        // A name defined as a single string literal stands for its text; other identifiers fall
        // through to the error.
        if (std::optional<std::string> text = symbols_.StringValue(token.text)) return *text;
    }
    // No return follows, so this function relies on Fail to throw.
    cursor_.Fail(token, "expected " + what + " in double quotes, found " + token.Describe());
}

std::string ScriptParser::Reference(const std::string& what) {
    // Only peeked at, because Name has to read the same token itself. Strings are returned
    // directly, which lets an empty one through where Name would reject it; the number 5 comes
    // back as "#5".
    const Token& token = cursor_.Peek();
    if (token.kind == TokenKind::String) return cursor_.Next().text;
    if (token.kind != TokenKind::Number && token.kind != TokenKind::Identifier) {
        cursor_.Fail(token, "expected " + what + ", found " + token.Describe());
    }
    return Name().Reference();
}

void ScriptParser::SkipMemoryOptions() {
    bool skipped = true;
    while (skipped) {
        skipped = false;
        // Once an option is accepted the short circuit skips the others, so each pass takes one.
        // "MOVEABLE PURE" needs two passes plus a third that finds nothing and ends the loop;
        // order and repetition do not matter.
        for (const char* option : MemoryOptions) skipped = skipped || cursor_.AcceptKeyword(option);
    }
}

}  // namespace rc
