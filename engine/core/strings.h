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
// Whether a character belongs in one line of text: not a C0 or C1 control, DEL, or a line or paragraph
// separator.
bool IsLineCharacter(char32_t c);
// UTF-8 `s` with the characters that do not belong in one line of text dropped.
std::string OneLine(std::string_view s);
// `s` with control characters written as escapes (\n, \t, \xNN), so that it stays on one line.
std::string EscapeControls(std::string_view s);

}  // namespace eng::Strings
