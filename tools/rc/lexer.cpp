/*
 * Prepares script text in two separate steps. SplitLogicalLines joins continued lines and then
 * blanks out comments, in that order, so a `//` comment ending in a backslash also swallows the
 * next line. Tokenize takes text and a location, picks a scanner by the first character and stamps
 * that location on the resulting tokens. The number and string scanners share its position index
 * and leave it just behind what they consumed. Malformed input ends either step with a
 * CompileError.
 */
#include "lexer.h"

#include <cctype>
#include <sstream>

namespace rc {

namespace {

// The character functions are undefined for negative values, which a plain char above 127 can
// have; hence the cast.
bool IsIdentifierStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsIdentifierPart(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

std::vector<SourceLine> JoinContinuations(const std::string& text) {
    std::vector<SourceLine> lines;
    std::istringstream stream(text);
    std::string physical;
    int number = 0;
    bool continuing = false;
    while (std::getline(stream, physical)) {
        ++number;
        // The carriage return has to go first, or it would hide a backslash at the end of a line
        // with CRLF ending.
        if (!physical.empty() && physical.back() == '\r') physical.pop_back();
        bool continues = !physical.empty() && physical.back() == '\\';
        if (continues) physical.pop_back();
        if (continuing) {
            lines.back().text += physical;
        } else {
            lines.push_back(SourceLine{number, physical});
        }
        continuing = continues;
    }
    return lines;
}

// Replaces comments by a blank, keeping string literals intact. A block
// comment may run over several lines; `inComment` carries that state.
std::string StripComments(const std::string& line, bool& inComment) {
    std::string result;
    // Local on purpose, unlike `inComment`: an unclosed string does not run on into the next
    // logical line.
    bool inString = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        // The zero stands for "no next character", so the two-character tests below fail at the
        // end of the line.
        char next = i + 1 < line.size() ? line[i + 1] : '\0';
        if (inComment) {
            if (c == '*' && next == '/') {
                inComment = false;
                ++i;
                result += ' ';
            }
            continue;
        }
        if (inString) {
            result += c;
            // An escaped character is copied together with its backslash, so `\"` does not end the
            // string. A doubled quote needs no case here: it closes the string and opens it again
            // at once.
            if (c == '\\' && next != '\0') {
                result += next;
                ++i;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '/' && next == '/') break;
        if (c == '/' && next == '*') {
            inComment = true;
            ++i;
            continue;
        }
        if (c == '"') inString = true;
        result += c;
    }
    return result;
}

// Returns -1 for anything that is not a hex digit. Number scanning uses it for all bases and
// compares the result with the base.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = char(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Decodes the escapes of script strings: the C escapes and "" for one quote.
class StringScanner {
public:
    // All three arguments are kept as references and must outlive the scanner. `position` is the
    // caller's own index and must stand on the opening quote when Scan starts.
    StringScanner(const std::string& text, std::size_t& position, const SourceLocation& where)
        : text_(text), position_(position), where_(where) {}

    std::string Scan() {
        std::string value;
        ++position_;  // the opening quote
        while (true) {
            if (position_ >= text_.size()) throw CompileError(where_, "string without closing quote");
            char c = text_[position_++];
            if (c == '"') {
                // Two quotes in a row give one quote and the string goes on, so `"say ""hi"""`
                // yields `say "hi"`. The closing quote is the first one not followed by another.
                if (position_ < text_.size() && text_[position_] == '"') {
                    value += '"';
                    ++position_;
                    continue;
                }
                return value;
            }
            value += c == '\\' ? Escape() : c;
        }
    }

private:
    char Escape() {
        if (position_ >= text_.size()) throw CompileError(where_, "string without closing quote");
        char c = text_[position_++];
        switch (c) {
            case 'n': return '\n';
            case 't': return '\t';
            case 'r': return '\r';
            case 'a': return '\a';
            case 'b': return '\b';
            case 'f': return '\f';
            case 'v': return '\v';
            case 'x': return HexEscape();
            default: break;
        }
        if (c >= '0' && c <= '7') return OctalEscape(c);
        return c;  // \\, \" and \' stand for themselves
    }
    // Takes at most two digits, so `\x41BC` is the letter A followed by the text `BC`.
    char HexEscape() {
        int value = 0, digits = 0;
        while (digits < 2 && position_ < text_.size() && HexDigit(text_[position_]) >= 0) {
            value = value * 16 + HexDigit(text_[position_++]);
            ++digits;
        }
        if (digits == 0) throw CompileError(where_, "\\x without hex digits in a string");
        return char(value);
    }
    // The first digit is already consumed and counts towards the limit of three: `\101` is 1*64 +
    // 0*8 + 1 = 65, the letter A. `\0` puts a zero character into the string, which does not end
    // it here.
    char OctalEscape(char first) {
        int value = first - '0', digits = 1;
        while (digits < 3 && position_ < text_.size() && text_[position_] >= '0' && text_[position_] <= '7') {
            value = value * 8 + (text_[position_++] - '0');
            ++digits;
        }
        return char(value);
    }

    const std::string& text_;
    std::size_t& position_;
    const SourceLocation& where_;
};

// The prefix chooses the base: `0x10` is 16, `010` is 8, `10` is 10. The caller guarantees that
// `position` stands on a digit.
Token ScanNumber(const std::string& text, std::size_t& position, const SourceLocation& where) {
    std::size_t start = position;
    int base = 10;
    if (text[position] == '0' && position + 1 < text.size() && std::tolower(text[position + 1]) == 'x') {
        base = 16;
        position += 2;
    } else if (text[position] == '0') {
        // The leading 0 is left in place and read as the first octal digit, so a lone `0` is a
        // valid number.
        base = 8;
    }
    std::uint64_t value = 0;
    std::size_t digits = 0;
    while (position < text.size()) {
        int digit = HexDigit(text[position]);
        if (digit < 0 || digit >= base) break;
        value = value * base + digit;
        // Checked after each digit. The value before a step is at most 32 bits wide, so
        // multiplying by 16 and adding a digit cannot overflow the 64 bits.
        if (value > 0xFFFFFFFFull) throw CompileError(where, "number too large: " + text.substr(start, position - start + 1));
        ++position;
        ++digits;
    }
    while (position < text.size() && (std::toupper(text[position]) == 'L' || std::toupper(text[position]) == 'U')) ++position;
    // Rejects `0x` without digits and anything glued to the number. In `08` the 8 is no octal
    // digit, so scanning stops after the 0 and the leftover 8 ends up here, as does the `a` of
    // `12a`.
    if ((base == 16 && digits == 0) || (position < text.size() && IsIdentifierPart(text[position]))) {
        throw CompileError(where, "malformed number '" + text.substr(start, position - start + 1) + "'");
    }
    // The text keeps the spelling with prefix and suffix, while the value is already converted.
    return Token{TokenKind::Number, text.substr(start, position - start), value, where};
}

const char* const TwoCharacterPunctuators[] = {"<<", ">>", "<=", ">=", "==", "!=", "&&", "||", "##"};

}  // namespace

// Ignores case in the script's spelling only, so callers must pass the keyword in capitals:
// `Begin` matches "BEGIN", but an argument "begin" would match nothing. A quoted string never
// counts as a keyword.
bool Token::IsKeyword(std::string_view keyword) const {
    if (kind != TokenKind::Identifier || text.size() != keyword.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(text[i])) != keyword[i]) return false;
    }
    return true;
}

std::string Token::Describe() const {
    switch (kind) {
        case TokenKind::End: return "the end of the file";
        case TokenKind::String: return "\"" + text + "\"";
        default: return "'" + text + "'";
    }
}

std::vector<SourceLine> SplitLogicalLines(const std::string& text, const std::string& fileName) {
    std::vector<SourceLine> lines = JoinContinuations(text);
    bool inComment = false;
    int commentStart = 0;
    for (SourceLine& line : lines) {
        if (!inComment) commentStart = line.number;
        line.text = StripComments(line.text, inComment);
    }
    if (inComment) throw CompileError(SourceLocation{fileName, commentStart}, "comment without closing */");
    return lines;
}

std::vector<Token> Tokenize(const std::string& text, const SourceLocation& where) {
    std::vector<Token> tokens;
    std::size_t position = 0;
    // Each branch either moves `position` forward or throws, which is what ends the loop.
    while (position < text.size()) {
        char c = text[position];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++position;
        } else if (IsIdentifierStart(c)) {
            std::size_t start = position;
            while (position < text.size() && IsIdentifierPart(text[position])) ++position;
            tokens.push_back(Token{TokenKind::Identifier, text.substr(start, position - start), 0, where});
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            tokens.push_back(ScanNumber(text, position, where));
        } else if (c == '"') {
            std::string value = StringScanner(text, position, where).Scan();
            tokens.push_back(Token{TokenKind::String, value, 0, where});
        } else if (std::string_view("(){},|&+-*/%~^!<>=#").find(c) != std::string_view::npos) {
            std::string spelling(1, c);
            // Prefers the two-character spelling, so `<<` is one token and not two. At most one
            // entry can equal the next two characters, so the table's order does not matter.
            for (const char* pair : TwoCharacterPunctuators) {
                if (text.compare(position, 2, pair) == 0) spelling = pair;
            }
            position += spelling.size();
            tokens.push_back(Token{TokenKind::Punctuation, spelling, 0, where});
        } else {
            throw CompileError(where, std::string("unexpected character '") + c + "'");
        }
    }
    return tokens;
}

}  // namespace rc
