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

// Sets the addresses named in the environment (the program calls it once at start-up):
// FELTLINE_BUILT_IN_LINK, FELTLINE_LINK_TEXT_URL, FELTLINE_PROMOTION_URL and FELTLINE_PAGE_URL_A to _E.
// Taken as they stand: what may be fetched or opened is decided where that happens.
void ReadAddressesFromEnvironment();

}  // namespace feltline::web
