/*
 * Works on UTF-8 text byte by byte, without decoding whole strings first, so malformed input
 * passes through instead of failing. Two scanners carry the work: SpaceAt measures a white-space
 * character for Trim, which IsBlank and ParseInt build on, and LineBreakerAt measures a control or
 * separator for OneLine and EscapeControls. Both return a length in bytes, with 0 meaning no
 * match, and callers advance by that length. No state is kept between calls.
 */
#include "engine/core/strings.h"

#include <cctype>
#include <charconv>

namespace eng::Strings {

namespace {
// std::isspace is undefined for negative values, which a plain char can hold for bytes from 0x80
// up, hence the cast.
bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Unicode white space beyond ASCII, as UTF-8: a name of no-break spaces must trim to nothing.
bool IsWideSpace(char32_t c) {
    return c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 ||
           c == 0x202F || c == 0x205F || c == 0x3000;
}

// Bytes of the white-space character that starts at s[at], or 0.
size_t SpaceAt(std::string_view s, size_t at) {
    const auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    if (IsSpace(s[at])) return 1;
    // After lead byte 0xC2 the code point equals the second byte: C2 A0 is U+00A0.
    if (b(at) == 0xC2 && at + 1 < s.size()) return IsWideSpace(b(at + 1)) ? 2 : 0;
    if ((b(at) & 0xF0) == 0xE0 && at + 2 < s.size() && (b(at + 1) & 0xC0) == 0x80 && (b(at + 2) & 0xC0) == 0x80) {
        // Joins 4, 6 and 6 payload bits: E3 80 80 gives 0x3000, the ideographic space.
        const char32_t c = ((b(at) & 0x0Fu) << 12) | ((b(at + 1) & 0x3Fu) << 6) | (b(at + 2) & 0x3Fu);
        return IsWideSpace(c) ? 3 : 0;
    }
    return 0;
}

// Bytes of the white-space character that ends just before s[end], or 0.
size_t SpaceBefore(std::string_view s, size_t begin, size_t end) {
    // Tries each length backwards; requiring SpaceAt to return exactly n ensures the character
    // ends at `end` and not beyond it.
    for (size_t n = 1; n <= 3 && n <= end - begin; ++n)
        if (SpaceAt(s, end - n) == n) return n;
    return 0;
}
}  // namespace

std::string Trim(std::string_view s) {
    size_t b = 0, e = s.size();
    for (size_t n; b < e && (n = SpaceAt(s, b)) > 0;) b += n;
    // Stops at b, so text that is all white space yields an empty string.
    for (size_t n; e > b && (n = SpaceBefore(s, b, e)) > 0;) e -= n;
    return std::string(s.substr(b, e - b));
}

std::vector<std::string> Split(std::string_view s, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        const size_t at = s.find(sep, start);
        if (at == std::string_view::npos) {
            // The rest after the last separator is always an item: "a," gives "a" and "", and
            // empty input gives one empty item.
            out.emplace_back(s.substr(start));
            return out;
        }
        out.emplace_back(s.substr(start, at - start));
        start = at + 1;
    }
}

bool IsNullOrEmpty(std::string_view s) { return s.empty(); }

bool IsBlank(std::string_view s) { return Trim(s).empty(); }

std::optional<int> ParseInt(std::string_view s) {
    std::string t = Trim(s);
    std::string_view v = t;
    // std::from_chars accepts a minus sign but no plus sign.
    if (!v.empty() && v.front() == '+') v.remove_prefix(1);
    if (v.empty()) return std::nullopt;
    int out = 0;
    auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    // Rejects overflow through ec, and trailing characters through ptr: "12x" stops at the x.
    if (ec != std::errc() || ptr != v.data() + v.size()) return std::nullopt;
    return out;
}

// substr clamps the length, so a prefix longer than s compares unequal.
bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

}  // namespace eng::Strings

namespace eng::Strings {

namespace {
// Length in bytes of a character at `s[i]` that does not belong in one line (0 when it does), read from
// the UTF-8 bytes so that invalid text is handled too.
size_t LineBreakerAt(std::string_view s, size_t i, char32_t& c) {
    // c is written only when the result is not 0, so callers must test the length first.
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x20 || b == 0x7F) {
        c = b;
        return 1;
    }
    if (b == 0xC2 && i + 1 < s.size()) {
        const auto n = static_cast<unsigned char>(s[i + 1]);
        if (n >= 0x80 && n <= 0x9F) {
            c = n;
            return 2;
        }
    }
    if (b == 0xE2 && i + 2 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0x80) {
        const auto n = static_cast<unsigned char>(s[i + 2]);
        if (n == 0xA8 || n == 0xA9) {
            // E2 80 A8 gives 0x2000 + 0xA8 - 0x80 = 0x2028.
            c = 0x2000 + n - 0x80;
            return 3;
        }
    }
    return 0;
}
}  // namespace

// Describes the same set as LineBreakerAt, but for decoded characters; the two must change
// together.
bool IsLineCharacter(char32_t c) { return !(c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029); }

std::string OneLine(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        char32_t c;
        if (const size_t n = LineBreakerAt(s, i, c)) {
            i += n;
            continue;
        }
        out += s[i++];
    }
    return out;
}

std::string EscapeControls(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    static constexpr char kHex[] = "0123456789abcdef";
    for (size_t i = 0; i < s.size();) {
        char32_t c;
        const size_t n = LineBreakerAt(s, i, c);
        if (!n) {
            out += s[i++];
            continue;
        }
        i += n;
        // The short names come first; other controls below 0x100 get two hex digits, so 0x1B
        // becomes \x1b. Only the two separators reach the last branch.
        if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c == '\t') out += "\\t";
        else if (c < 0x100) out += std::string("\\x") + kHex[c >> 4] + kHex[c & 0xF];
        else out += c == 0x2028 ? "\\u2028" : "\\u2029";
    }
    return out;
}

}  // namespace eng::Strings
