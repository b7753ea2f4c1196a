// lstr* and wsprintf.
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "kernel/text.h"
#include "win16/kernel.h"

namespace win16 {

// Takes an unsigned char because std::tolower is undefined for negative values other than EOF; a
// plain char above 127 arrives here as 128 to 255. Which letters fold depends on the C locale.
static int FoldCase(unsigned char c) { return std::tolower(c); }

// Returns exactly -1, 0 or 1. When one string is the start of the other, the shorter sorts first:
// "ab" against "ABC" gives -1.
int CompareIgnoringCase(std::string_view left, std::string_view right) {
    const std::size_t common = std::min(left.size(), right.size());
    for (std::size_t i = 0; i < common; ++i) {
        const int difference = FoldCase(left[i]) - FoldCase(right[i]);
        if (difference != 0) return difference < 0 ? -1 : 1;
    }
    if (left.size() == right.size()) return 0;
    return left.size() < right.size() ? -1 : 1;
}

bool EqualIgnoringCase(std::string_view left, std::string_view right) { return CompareIgnoringCase(left, right) == 0; }

namespace {

// One conversion of a wsprintf format: flags, width, precision, size, type.
struct Conversion {
    bool leftAlign = false;
    bool zeroPad = false;
    bool alternate = false;
    int width = 0;
    // -1 means that no precision was given; 0 is a real precision, which empties a %s field.
    int precision = -1;
    bool isLong = false;
    char type = 0;
};

// Starts just after the '%' and returns the place where the caller goes on. "-8lX" sets leftAlign,
// width 8, isLong and type 'X'.
const char* ParseConversion(const char* format, Conversion& conversion) {
    // Flags come in any order. A zero before the width is taken here, so "08" means zero padding
    // and width 8, while the zero of "10" belongs to the width.
    for (;; ++format) {
        if (*format == '-') conversion.leftAlign = true;
        else if (*format == '0') conversion.zeroPad = true;
        else if (*format == '#') conversion.alternate = true;
        else break;
    }
    while (std::isdigit(static_cast<unsigned char>(*format))) conversion.width = conversion.width * 10 + (*format++ - '0');
    if (*format == '.') {
        ++format;
        conversion.precision = 0;
        while (std::isdigit(static_cast<unsigned char>(*format)))
            conversion.precision = conversion.precision * 10 + (*format++ - '0');
    }
    if (*format == 'l' || *format == 'L') {
        conversion.isLong = true;
        ++format;
    }
    conversion.type = *format;
    // At the end of the format the terminator is not stepped over, so that the loop in wsprintf
    // still finds it and stops.
    return *format ? format + 1 : format;
}

// The argument list is a reference, so that what is read here is also consumed for the caller's
// later conversions.
std::string FormatNumber(const Conversion& conversion, va_list& args) {
    char digits[40];
    const char type = conversion.type == 'i' ? 'd' : conversion.type;
    if (conversion.isLong) {
        // Reads 32 bits whatever the width of the host's long; the casts then give snprintf the
        // type that "l" demands.
        const std::uint32_t raw = va_arg(args, std::uint32_t);
        if (type == 'd') std::snprintf(digits, sizeof digits, "%ld", static_cast<long>(static_cast<std::int32_t>(raw)));
        else if (type == 'u') std::snprintf(digits, sizeof digits, "%lu", static_cast<unsigned long>(raw));
        else std::snprintf(digits, sizeof digits, type == 'x' ? "%lx" : "%lX", static_cast<unsigned long>(raw));
    } else {
        // A 16-bit argument: only its low word counts.
        const unsigned int raw = va_arg(args, unsigned int) & 0xFFFFu;
        // The low word is read as signed for 'd': 0xFFFF prints as -1 here, but as 65535 with 'u'.
        if (type == 'd') std::snprintf(digits, sizeof digits, "%d", static_cast<int>(static_cast<std::int16_t>(raw)));
        else if (type == 'u') std::snprintf(digits, sizeof digits, "%u", raw);
        else std::snprintf(digits, sizeof digits, type == 'x' ? "%x" : "%X", raw);
    }
    std::string body = digits;
    std::string sign;
    // The sign is kept apart so that zeros go between it and the digits: -5 with "%04d" becomes
    // "-005", not "00-5".
    if (!body.empty() && body[0] == '-') {
        sign = "-";
        body.erase(0, 1);
    }
    if (conversion.precision >= 0 && static_cast<int>(body.size()) < conversion.precision)
        body.insert(0, conversion.precision - body.size(), '0');
    // The prefix joins the sign, so it counts towards the width and stays ahead of the zeros: 0x1F
    // with "%#06x" gives "0x001f".
    if (conversion.alternate && (type == 'x' || type == 'X')) sign += type == 'x' ? "0x" : "0X";
    const int padding = conversion.width - static_cast<int>(sign.size() + body.size());
    if (padding > 0 && conversion.zeroPad && !conversion.leftAlign) body.insert(0, padding, '0');
    return sign + body;
}

void Append(std::string& out, const std::string& field, const Conversion& conversion) {
    const int padding = conversion.width - static_cast<int>(field.size());
    // FormatNumber has already filled zero-padded numbers to their width. For 's' and 'c' the zero
    // flag has no effect, and they are padded with spaces.
    if (padding > 0 && !conversion.leftAlign && !(conversion.zeroPad && conversion.type != 's' && conversion.type != 'c'))
        out.append(padding, ' ');
    out += field;
    if (padding > 0 && conversion.leftAlign) out.append(padding, ' ');
}

}  // namespace

}  // namespace win16

using win16::Append;

WIN16API INT lstrcmp(LPCSTR lpszString1, LPCSTR lpszString2) {
    // A null argument gives 0, the same result as equal strings.
    if (lpszString1 == nullptr || lpszString2 == nullptr) return 0;
    const int result = std::strcmp(lpszString1, lpszString2);
    return static_cast<INT>(result < 0 ? -1 : result > 0 ? 1 : 0);
}

WIN16API INT lstrcmpi(LPCSTR lpszString1, LPCSTR lpszString2) {
    if (lpszString1 == nullptr || lpszString2 == nullptr) return 0;
    return static_cast<INT>(win16::CompareIgnoringCase(lpszString1, lpszString2));
}

// The destination needs room for the whole source and its terminator, and the two must not
// overlap.
WIN16API LPSTR lstrcpy(LPSTR lpszString1, LPCSTR lpszString2) {
    if (lpszString1 == nullptr || lpszString2 == nullptr) return nullptr;
    return std::strcpy(lpszString1, lpszString2);
}

// cChars counts the terminator: 4 with "Hello" stores "Hel", and 1 stores an empty string. With
// zero or less nothing is written.
WIN16API LPSTR lstrcpyn(LPSTR lpszString1, LPCSTR lpszString2, INT cChars) {
    if (lpszString1 == nullptr || lpszString2 == nullptr || cChars <= 0) return nullptr;
    std::size_t count = 0;
    while (count + 1 < static_cast<std::size_t>(cChars) && lpszString2[count] != '\0') {
        lpszString1[count] = lpszString2[count];
        ++count;
    }
    lpszString1[count] = '\0';
    return lpszString1;
}

WIN16API LPSTR lstrcat(LPSTR lpszString1, LPCSTR lpszString2) {
    if (lpszString1 == nullptr || lpszString2 == nullptr) return nullptr;
    return std::strcat(lpszString1, lpszString2);
}

WIN16API INT lstrlen(LPCSTR lpszString) {
    return lpszString == nullptr ? 0 : static_cast<INT>(std::strlen(lpszString));
}

WIN16API LPSTR AnsiUpper(LPSTR lpszString) {
    for (char* c = lpszString; c != nullptr && *c; ++c) *c = static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
    return lpszString;
}

WIN16API LPSTR AnsiLower(LPSTR lpszString) {
    for (char* c = lpszString; c != nullptr && *c; ++c) *c = static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
    return lpszString;
}

// The output buffer of wsprintf holds at most 1024 characters, as on Windows.
WIN16API INT wsprintf(LPSTR lpszOutput, LPCSTR lpszFormat, ...) {
    if (lpszOutput == nullptr || lpszFormat == nullptr) return 0;
    constexpr std::size_t kLimit = 1024;
    // The text is built apart from the output, so an argument may point into lpszOutput: it is
    // read before the copy at the end overwrites it.
    std::string out;
    va_list args;
    va_start(args, lpszFormat);
    // The limit is tested between steps, so a single long field can pass it; the resize after the
    // loop cuts the excess.
    for (const char* f = lpszFormat; *f != '\0' && out.size() < kLimit;) {
        if (*f != '%') {
            out += *f++;
            continue;
        }
        win16::Conversion conversion;
        f = win16::ParseConversion(f + 1, conversion);
        switch (conversion.type) {
        case 'd': case 'i': case 'u': case 'x': case 'X':
            Append(out, win16::FormatNumber(conversion, args), conversion);
            break;
        case 'c':
            // A char passed through "..." is promoted to int, so it must be read as one.
            Append(out, std::string(1, static_cast<char>(va_arg(args, int))), conversion);
            break;
        case 's': {
            const char* text = va_arg(args, const char*);
            // A null pointer prints as empty text, still padded to the width.
            std::string field = text == nullptr ? "" : text;
            if (conversion.precision >= 0 && static_cast<int>(field.size()) > conversion.precision)
                field.resize(conversion.precision);
            Append(out, field, conversion);
            break;
        }
        case '\0':
            break;
        default:
            // No argument is consumed here, so the conversions that follow still meet their own.
            out += conversion.type;  // "%%" and unknown types print the character
            break;
        }
    }
    va_end(args);
    if (out.size() > kLimit) out.resize(kLimit);
    // Copies the terminator too, which the returned length leaves out.
    std::memcpy(lpszOutput, out.c_str(), out.size() + 1);
    return static_cast<INT>(out.size());
}
