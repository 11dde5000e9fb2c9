// The folder that holds what the game stores (preferences, local scores), its lock, and whole-file
// replacement. Used on the main thread only.
//
// Location, first that applies: DataFolder::SetPath (a call), the FELTLINE_DATA_DIR environment variable,
// $XDG_DATA_HOME/feltline (when absolute), ~/.local/share/feltline. Created with mode 0700.
//
// Second instance: the first process to open the folder holds an exclusive flock on the folder itself for
// as long as it uses it. A process that cannot get the lock runs from a read-only copy: it reads the
// files once, keeps changes in memory and never writes; it says so once in the log. When the folder
// cannot be locked for another reason, nothing is written either (AcceptsWrites says why).
//
// Only regular files are read: anything else in a file's place (a FIFO, a device, a folder) is refused
// before a byte is read, and without blocking.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class DataFolder {
public:
    // Replaces the resolved location; the stores write out what they hold first and read the new folder
    // at their next use. An empty path returns to the default resolution.
    static void SetPath(std::filesystem::path path);
    // The folder in use ("" when none could be made).
    static std::filesystem::path Path();
    // True when another process holds the folder: nothing is written in this run.
    static bool ReadOnlyCopy();
    // Bumped every time the folder changes; stores compare it to know they must read again.
    static unsigned Generation();

    // A cheap check that the folder accepts new files (missing, read-only mount, immutable, no permission).
    static bool AcceptsWrites(std::string& why);

    // The whole content of a file in the folder; nothing when it does not exist. A file that exists but
    // cannot be read or is larger than maxBytes gives nothing and sets `error`.
    static std::optional<std::string> Read(std::string_view name, size_t maxBytes, std::string& error);
    // Replaces a file as a whole: a temporary file in the same folder (O_EXCL, O_NOFOLLOW, mode 0600),
    // fsync, rename over the old one, fsync the folder. A kill at any moment leaves the old file or the new.
    static bool Replace(std::string_view name, std::string_view contents, std::string& error);
    // Moves a damaged file aside as "<name>.bad-<UTC time>" so nothing is lost; returns the new name.
    static std::string SetAside(std::string_view name);
    // Keeps a copy of `contents` aside as "<name>.bad-<UTC time>" (the original stays in place).
    static std::string KeepCopyAside(std::string_view name, std::string_view contents);

    // A store registers a call that writes out its pending changes before the folder changes or closes.
    static int OnBeforeSwitch(std::function<void()> flush);
};

}  // namespace eng
