// The preference store: typed values by key in one file in the data folder (see datafolder.h).
//
// Writes reach the disk without a save call: at the end of every frame that changed something, at Save,
// when the data folder changes, and at exit, each time as one whole-file replacement. A kill at any moment
// leaves the old file or the new one.
//
// A value read with another type than it was stored with gives the default. Strings are kept as valid
// UTF-8 of at most kMaxStringBytes (longer ones are cut at a character boundary, invalid bytes become
// U+FFFD; both logged). Floats round-trip exactly. A file that cannot be read or parsed is moved aside
// with one log line and the store starts empty; a bad entry is dropped, the rest kept, and a copy of the
// file is kept aside.
//
// Refused writes: every call that changes the store first checks that the data folder takes new files
// (a read-only or missing folder is seen at once); when the last write-out failed (a full disk, say), the
// change is written at once instead of at the frame's end. When the change cannot be stored the call throws
// PrefsWriteError and the value is not taken; the frame loop retries earlier pending changes every frame.
// After KeepInMemory (the caller's answer to such an error) changes are taken in memory without that
// error and the write-outs are still tried at every frame's end, so they land if the folder takes them
// again. A second running copy of the game (see datafolder.h) keeps its changes in memory and never throws.
//
// Sizes: a change that would make the file larger than kMaxFileBytes, the most it is read back at, is
// refused with PrefsWriteError in every mode, so the store never writes a file it would set aside.
//
// Main thread only.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace eng {

class PrefsWriteError : public std::runtime_error {
public:
    explicit PrefsWriteError(const std::string& what) : std::runtime_error(what) {}
};

class PlayerPrefs {
public:
    static constexpr size_t kMaxStringBytes = 256;
    static constexpr size_t kMaxFileBytes = 64 * 1024;
    static constexpr const char* kFileName = "preferences.json";

    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static bool HasKey(std::string_view key);

    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Goes on without the disk after a refused change (see above); until the data folder changes.
    static void KeepInMemory();
    static bool InMemory();

    // Writes pending changes now. False (logged, kept for the next try) when they could not be written.
    static bool Save();

    // Where the store lives; see DataFolder for the default.
    static void SetDataDirectory(std::filesystem::path path);
    static std::filesystem::path DataDirectory();
};

}  // namespace eng
