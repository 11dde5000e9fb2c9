/*
 * Copies web addresses from environment variables into the object CurrentAddresses returns. A
 * variable that is not set leaves its field unchanged, while one set to an empty string empties
 * it; the log gets the variable's name, not the address.
 */
#include "content/web_addresses.h"

#include <cstdlib>

#include "engine/core/log.h"

namespace feltline::web {

void ReadAddressesFromEnvironment() {
    Addresses& a = CurrentAddresses();
    const auto read = [](const char* variable, std::string& into) {
        if (const char* value = std::getenv(variable)) {
            into = value;
            eng::Log::Info("web addresses: ", variable, " set");
        }
    };
    read("FELTLINE_BUILT_IN_LINK", a.builtInLink);
    read("FELTLINE_LINK_TEXT_URL", a.linkText);
    read("FELTLINE_PROMOTION_URL", a.promotion);
    const char* pages[5] = {"FELTLINE_PAGE_URL_A", "FELTLINE_PAGE_URL_B", "FELTLINE_PAGE_URL_C",
                            "FELTLINE_PAGE_URL_D", "FELTLINE_PAGE_URL_E"};
    for (int i = 0; i < 5; ++i) read(pages[i], a.pages[i]);
}

}  // namespace feltline::web
