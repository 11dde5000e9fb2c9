// Inside the web requests only: libcurl, opened the first time a transfer needs it. A run that fetches
// nothing (no web addresses set) never loads it, nor the TLS, Kerberos and LDAP libraries it brings along,
// which are some 5 MiB of a software-drawn game's resident memory.
#pragma once

#include <curl/curl.h>

namespace eng {

struct CurlLibrary {
    decltype(&curl_global_init) global_init;
    decltype(&curl_global_cleanup) global_cleanup;
    decltype(&curl_easy_init) easy_init;
    decltype(&curl_easy_setopt) easy_setopt;
    decltype(&curl_easy_getinfo) easy_getinfo;
    decltype(&curl_easy_strerror) easy_strerror;
    decltype(&curl_easy_cleanup) easy_cleanup;
    decltype(&curl_multi_init) multi_init;
    decltype(&curl_multi_add_handle) multi_add_handle;
    decltype(&curl_multi_remove_handle) multi_remove_handle;
    decltype(&curl_multi_perform) multi_perform;
    decltype(&curl_multi_info_read) multi_info_read;
    decltype(&curl_multi_poll) multi_poll;
    decltype(&curl_multi_wakeup) multi_wakeup;
    decltype(&curl_multi_cleanup) multi_cleanup;

    // The library, opened on the first call (from the system's library path, by its fixed name); null,
    // logged once, when it is not there or lacks a function (every request then fails with that reason).
    static const CurlLibrary* Get();
};

}  // namespace eng
