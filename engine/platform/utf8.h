// UTF-8 clean-up for text that is stored (JSON needs valid UTF-8; a typed name may not be).
#pragma once

#include <string>
#include <string_view>

namespace eng::Utf8 {

// `s` with every invalid sequence (overlong forms, surrogates, stray bytes) replaced by U+FFFD.
std::string Sanitize(std::string_view s);
// The longest prefix of valid UTF-8 `s` of at most maxBytes that ends on a character boundary.
std::string_view TruncateAtBoundary(std::string_view s, size_t maxBytes);

}  // namespace eng::Utf8
