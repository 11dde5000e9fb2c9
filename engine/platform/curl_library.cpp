/*
 * Loads libcurl at run time and fills a table of function pointers that callers use in place of
 * linked symbols. Get runs Open once and hands out the table only if each listed function was
 * found.
 */
#include "engine/platform/curl_library.h"

#include <dlfcn.h>

#include <mutex>

#include "engine/core/log.h"

namespace eng {

namespace {
// The names of the library's current interface (version 4), as the distributions install it.
constexpr const char* kLibraryNames[] = {"libcurl.so.4", "libcurl-gnutls.so.4"};

bool Open(CurlLibrary& api) {
    void* library = nullptr;
    // The first name that loads wins. RTLD_NOW makes unresolved symbols fail here and not in the
    // middle of a transfer; RTLD_LOCAL keeps the library's symbols out of later lookups.
    for (const char* name : kLibraryNames)
        if ((library = dlopen(name, RTLD_NOW | RTLD_LOCAL))) break;
    if (!library) {
        Log::Error("web: libcurl cannot be loaded (", dlerror(), "); every web request fails");
        return false;
    }
    bool complete = true;
    // Goes on after a missing symbol, so one run logs all that are absent.
    auto bind = [&](auto& slot, const char* symbol) {
        slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(dlsym(library, symbol));
        if (!slot) {
            Log::Error("web: the loaded libcurl has no ", symbol, "; every web request fails");
            complete = false;
        }
    };
    bind(api.global_init, "curl_global_init");
    bind(api.global_cleanup, "curl_global_cleanup");
    bind(api.easy_init, "curl_easy_init");
    bind(api.easy_setopt, "curl_easy_setopt");
    bind(api.easy_getinfo, "curl_easy_getinfo");
    bind(api.easy_strerror, "curl_easy_strerror");
    bind(api.easy_cleanup, "curl_easy_cleanup");
    bind(api.multi_init, "curl_multi_init");
    bind(api.multi_add_handle, "curl_multi_add_handle");
    bind(api.multi_remove_handle, "curl_multi_remove_handle");
    bind(api.multi_perform, "curl_multi_perform");
    bind(api.multi_info_read, "curl_multi_info_read");
    bind(api.multi_poll, "curl_multi_poll");
    bind(api.multi_wakeup, "curl_multi_wakeup");
    bind(api.multi_cleanup, "curl_multi_cleanup");
    return complete;  // the library stays loaded for the rest of the run
}
}  // namespace

const CurlLibrary* CurlLibrary::Get() {
    static CurlLibrary api{};
    // Function statics are initialised once, even with several threads calling. A failure is
    // remembered too: later calls return null without another attempt or log line.
    static const bool opened = Open(api);
    return opened ? &api : nullptr;
}

}  // namespace eng
