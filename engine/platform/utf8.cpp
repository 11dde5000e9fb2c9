/*
 * Decodes UTF-8 byte by byte to repair or shorten strings. Sanitize steps through the input with
 * SequenceLength, copying valid sequences and replacing the rest, while TruncateAtBoundary looks
 * only at continuation bits and so relies on valid input.
 */
#include "engine/platform/utf8.h"

namespace eng::Utf8 {

namespace {
// Length of the valid sequence starting at s[i], or 0 when it is invalid.
size_t SequenceLength(std::string_view s, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    if (c < 0x80) return 1;
    size_t length;
    unsigned lowest, code;
    if ((c & 0xE0) == 0xC0) {
        length = 2, lowest = 0x80, code = c & 0x1Fu;
    } else if ((c & 0xF0) == 0xE0) {
        length = 3, lowest = 0x800, code = c & 0x0Fu;
    } else if ((c & 0xF8) == 0xF0) {
        length = 4, lowest = 0x10000, code = c & 0x07u;
    } else {
        return 0;
    }
    if (i + length > s.size()) return 0;
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(i + k) & 0x3Fu);
    }
    // The lowest code per length rejects overlong forms: C0 80 decodes to 0, below 0x80.
    if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}
}  // namespace

std::string Sanitize(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const size_t n = SequenceLength(s, i);
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            // One byte only, so in E2 41 the 'A' after the broken lead byte survives.
            ++i;
        } else {
            out.append(s.substr(i, n));
            i += n;
        }
    }
    return out;
}

std::string_view TruncateAtBoundary(std::string_view s, size_t maxBytes) {
    if (s.size() <= maxBytes) return s;
    // s[end] is the first byte cut off, in range because s is longer than maxBytes.
    size_t end = maxBytes;
    while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) --end;
    return s.substr(0, end);
}

}  // namespace eng::Utf8
