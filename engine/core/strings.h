// Text helpers of the engine's class library.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng::Strings {

// White space removed at both ends: ASCII white space and the Unicode spaces (no-break, ideographic, ...).
std::string Trim(std::string_view s);
// Split at every occurrence of sep; empty items are kept.
std::vector<std::string> Split(std::string_view s, char sep);
bool IsNullOrEmpty(std::string_view s);
bool IsBlank(std::string_view s);
// A whole decimal number (optional sign, surrounding white space allowed), or nothing.
std::optional<int> ParseInt(std::string_view s);
bool StartsWith(std::string_view s, std::string_view prefix);

}  // namespace eng::Strings
