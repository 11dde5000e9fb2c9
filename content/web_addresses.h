// The web addresses the game uses, by role. They are settings, not constants: by default every one is
// empty and points nowhere (a request for an empty address fails at once and a link to one opens
// nothing), so the game never reaches a server nobody chose. A distribution or a test sets them.
#pragma once

#include <array>
#include <string>

namespace feltline::web {

struct Addresses {
    std::string builtInLink;           // the rating link until a download replaces it
    std::string linkText;              // a text whose body is the rating link
    std::string promotion;             // the promotion service; the request appends "2"
    std::array<std::string, 5> pages;  // the five fixed pages, buttons A to E
    char promotionSeparator = '|';     // between the image address and the link in a promotion text
};

// The addresses of this run.
inline Addresses& CurrentAddresses() {
    static Addresses addresses;
    return addresses;
}

}  // namespace feltline::web
