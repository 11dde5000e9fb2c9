/*
 * Stateless text helpers; the blank test and number parsing both go through Trim first.
 */
#include "engine/core/strings.h"

#include <cctype>
#include <charconv>

namespace eng::Strings {

namespace {
// The cast matters because std::isspace is undefined for negative values, which bytes above 127
// give where char is signed.
bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
}  // namespace

std::string Trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && IsSpace(s[b])) ++b;
    while (e > b && IsSpace(s[e - 1])) --e;
    return std::string(s.substr(b, e - b));
}

std::vector<std::string> Split(std::string_view s, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        const size_t at = s.find(sep, start);
        if (at == std::string_view::npos) {
            // The rest after the last separator, possibly empty: "a," gives "a" and "", and empty
            // input gives one empty item.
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
    // Rejects overflow through ec and trailing text through ptr, so "12px" yields nothing.
    if (ec != std::errc() || ptr != v.data() + v.size()) return std::nullopt;
    return out;
}

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

}  // namespace eng::Strings
