#include "engine/core/strings.h"

#include <cctype>
#include <charconv>

namespace eng::Strings {

namespace {
bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Unicode white space beyond ASCII, as UTF-8: a name of no-break spaces must trim to nothing.
bool IsWideSpace(char32_t c) {
    return c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 ||
           c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// Bytes of the white-space character that starts at s[at], or 0.
size_t SpaceAt(std::string_view s, size_t at) {
    const auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    if (IsSpace(s[at])) return 1;
    if (b(at) == 0xC2 && at + 1 < s.size()) return IsWideSpace(b(at + 1)) ? 2 : 0;
    if ((b(at) & 0xF0) == 0xE0 && at + 2 < s.size() && (b(at + 1) & 0xC0) == 0x80 && (b(at + 2) & 0xC0) == 0x80) {
        const char32_t c = ((b(at) & 0x0Fu) << 12) | ((b(at + 1) & 0x3Fu) << 6) | (b(at + 2) & 0x3Fu);
        return IsWideSpace(c) ? 3 : 0;
    }
    return 0;
}

// Bytes of the white-space character that ends just before s[end], or 0.
size_t SpaceBefore(std::string_view s, size_t begin, size_t end) {
    for (size_t n = 1; n <= 3 && n <= end - begin; ++n)
        if (SpaceAt(s, end - n) == n) return n;
    return 0;
}
}  // namespace

std::string Trim(std::string_view s) {
    size_t b = 0, e = s.size();
    for (size_t n; b < e && (n = SpaceAt(s, b)) > 0;) b += n;
    for (size_t n; e > b && (n = SpaceBefore(s, b, e)) > 0;) e -= n;
    return std::string(s.substr(b, e - b));
}

std::vector<std::string> Split(std::string_view s, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        const size_t at = s.find(sep, start);
        if (at == std::string_view::npos) {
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
    if (!v.empty() && v.front() == '+') v.remove_prefix(1);
    if (v.empty()) return std::nullopt;
    int out = 0;
    auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    if (ec != std::errc() || ptr != v.data() + v.size()) return std::nullopt;
    return out;
}

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

}  // namespace eng::Strings
