/*
 * Resolves, creates and locks the data folder on first use, then reads and replaces whole files in
 * it. Nearly all calls go through Opened, which does this work once and records the outcome in the
 * shared FolderState: an empty path, a read-only copy or a lock problem. The writing calls test
 * that outcome before they touch the disk. SetPath flushes the registered stores, drops the lock
 * and resets the state, so the next call opens the new location.
 */
#include "engine/platform/datafolder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "engine/core/log.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFolderName = "feltline";
constexpr const char* kTempMarker = ".tmp-";

struct FolderState {
    fs::path requested;  // from SetPath
    // Means that opening was tried, not that it worked; `path` stays empty when no folder could be
    // had.
    bool opened = false;
    fs::path path;
    // Holds the flock while open, and closing it releases the lock. It is -1 whenever this process
    // does not hold the lock.
    int lockFd = -1;
    bool readOnly = false;
    std::string lockProblem;  // set when the folder could not be locked: nothing is written then
    unsigned generation = 1;
    unsigned tempCounter = 0;
    std::vector<std::function<void()>> beforeSwitch;
};

// Never destroyed: stores flush at exit through it, and the lock goes with the process.
FolderState& State() {
    static FolderState* s = new FolderState;
    return *s;
}

std::string ErrnoText(const char* what, int err) { return std::string(what) + ": " + std::strerror(err); }

fs::path DefaultPath() {
    // Taken as it stands, also when relative, and without the feltline subfolder that the other
    // locations get.
    if (const char* dir = std::getenv("FELTLINE_DATA_DIR"); dir && *dir) return fs::path(dir);
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        if (fs::path(xdg).is_absolute()) return fs::path(xdg) / kFolderName;
        Log::Warning("data folder: XDG_DATA_HOME is not an absolute path, ignored: ", xdg);
    }
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        // The user database stands in when HOME is unset or empty. If that gives nothing either,
        // the empty path tells Opened that there is no folder.
        if (const passwd* pw = getpwuid(getuid())) home = pw->pw_dir;
    }
    if (!home || !*home) return {};
    return fs::path(home) / ".local" / "share" / kFolderName;
}

bool MakeFolder(const fs::path& path) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) return true;
    // Parents get the default permissions; only the last folder is made with mode 0700. An error
    // here is not examined, since the mkdir below then fails and reports it.
    fs::create_directories(path.parent_path(), ec);
    // EEXIST is accepted because another process may create the folder in between; the check below
    // then makes sure that it is a folder. One that already existed keeps its mode.
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        Log::Error("data folder: cannot create ", path.string(), ": ", std::strerror(errno),
                   "; nothing will be stored in this run");
        return false;
    }
    if (!fs::is_directory(path, ec)) {
        Log::Error("data folder: ", path.string(), " is not a folder; nothing will be stored in this run");
        return false;
    }
    return true;
}

// Temporary files of writes that a kill interrupted. Only the lock holder may remove them.
void RemoveStaleTemporaries(const fs::path& path) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(path, ec)) {
        if (entry.path().filename().string().find(kTempMarker) != std::string::npos) fs::remove(entry.path(), ec);
    }
}

FolderState& Opened() {
    FolderState& s = State();
    if (s.opened) return s;
    // Set before the attempt, so a failure is logged once and not retried until SetPath clears it.
    s.opened = true;
    fs::path path = s.requested.empty() ? DefaultPath() : s.requested;
    if (path.empty()) {
        Log::Error("data folder: no home folder known; nothing will be stored in this run");
        return s;
    }
    if (!MakeFolder(path)) return s;
    s.path = path;
    // The lock is on the folder itself: a lock file can be removed or replaced under a running copy.
    s.lockFd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The lock belongs to the open file description, so a child that inherited it could hold the
    // folder after this process ends. O_CLOEXEC prevents that for programs such as the link
    // opener. LOCK_NB makes a held lock fail at once instead of stalling the start.
    if (s.lockFd < 0 || flock(s.lockFd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because logging and close may change errno.
        const int err = errno;
        if (s.lockFd >= 0 && err == EWOULDBLOCK) {
            s.readOnly = true;
            Log::Warning("data folder: another running copy of the game uses ", path.string(),
                         "; settings and scores are read-only in this run");
        } else {
            // Without the lock another copy could write at the same time: nothing is written.
            s.lockProblem = ErrnoText("cannot lock the data folder", err);
            Log::Warning("data folder: ", s.lockProblem, " (", path.string(), "); nothing will be stored");
        }
        if (s.lockFd >= 0) close(s.lockFd);
        s.lockFd = -1;
        return s;
    }
    // Reached only with the lock held, so no other copy that respects the lock has a write under
    // way.
    RemoveStaleTemporaries(path);
    return s;
}

// write may take only part of the data, so the rest is offered again; a call interrupted by a
// signal is repeated. On failure errno is left for the caller's message.
bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

std::string AsideName(const fs::path& folder, std::string_view name) {
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    std::string base = std::string(name) + ".bad-" + stamp;
    std::string candidate = base;
    std::error_code ec;
    // The stamp has a resolution of one second, so a second file in the same second gets -2, the
    // next -3. Without this check the later rename would replace an earlier kept file.
    for (int i = 2; fs::exists(folder / candidate, ec); ++i) candidate = base + "-" + std::to_string(i);
    return candidate;
}

}  // namespace

void DataFolder::SetPath(fs::path path) {
    FolderState& s = State();
    // Must come before the lock is released and the path cleared, since the flushes still write to
    // the old folder. A flush must not call OnBeforeSwitch, which could reallocate the vector
    // under this loop.
    for (auto& flush : s.beforeSwitch) flush();
    if (s.lockFd >= 0) close(s.lockFd);
    s.lockFd = -1;
    s.requested = std::move(path);
    s.opened = false;
    s.path.clear();
    s.readOnly = false;
    s.lockProblem.clear();
    ++s.generation;
}

fs::path DataFolder::Path() { return Opened().path; }

bool DataFolder::ReadOnlyCopy() { return Opened().readOnly; }

// Does not open the folder, so comparing generations neither creates nor locks anything.
unsigned DataFolder::Generation() { return State().generation; }

int DataFolder::OnBeforeSwitch(std::function<void()> flush) {
    State().beforeSwitch.push_back(std::move(flush));
    return static_cast<int>(State().beforeSwitch.size());
}

// Does not cover a folder held by another copy; ReadOnlyCopy answers that.
bool DataFolder::AcceptsWrites(std::string& why) {
    FolderState& s = Opened();
    if (s.path.empty()) {
        why = "no data folder";
        return false;
    }
    if (!s.lockProblem.empty()) {
        why = s.lockProblem;
        return false;
    }
    if (access(s.path.c_str(), W_OK) != 0) {
        why = ErrnoText(s.path.c_str(), errno);
        return false;
    }
    return true;
}

std::optional<std::string> DataFolder::Read(std::string_view name, size_t maxBytes, std::string& error) {
    FolderState& s = Opened();
    error.clear();
    // No folder looks the same as a missing file: nothing returned and `error` empty.
    if (s.path.empty()) return std::nullopt;
    const fs::path file = s.path / name;
    // Non-blocking, so that a FIFO or a device in the file's place cannot hold the open; only a regular
    // file is then read.
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        // O_NOFOLLOW makes a symbolic link in the file's place fail here, so it is reported as an
        // error and not followed.
        if (errno != ENOENT) error = ErrnoText("cannot open", errno);
        return std::nullopt;
    }
    struct stat st {};
    std::string out;
    // Examines the open descriptor and not the name, so the checks and the read concern the same
    // file. The size is tested before memory is reserved for it.
    if (fstat(fd, &st) != 0) {
        error = ErrnoText("cannot examine", errno);
    } else if (!S_ISREG(st.st_mode)) {
        error = "not a regular file";
    } else if (static_cast<size_t>(st.st_size) > maxBytes) {
        error = "larger than " + std::to_string(maxBytes) + " bytes";
    } else {
        out.resize(static_cast<size_t>(st.st_size));
        size_t got = 0;
        while (got < out.size()) {
            const ssize_t n = read(fd, out.data() + got, out.size() - got);
            if (n < 0 && errno == EINTR) continue;
            // End of file before the expected size means that the file shrank after fstat; it is
            // reported as a short read and no partial text is returned.
            if (n <= 0) break;
            got += static_cast<size_t>(n);
        }
        if (got != out.size()) error = "short read";
    }
    close(fd);
    if (!error.empty()) return std::nullopt;
    return out;
}

bool DataFolder::Replace(std::string_view name, std::string_view contents, std::string& error) {
    FolderState& s = Opened();
    if (s.path.empty()) {
        error = "no data folder";
        return false;
    }
    if (s.readOnly) {
        error = "another running copy holds the data folder";
        return false;
    }
    if (!s.lockProblem.empty()) {
        error = s.lockProblem;
        return false;
    }
    const fs::path target = s.path / name;
    const fs::path temp =
        s.path / (std::string(name) + kTempMarker + std::to_string(getpid()) + "-" + std::to_string(++s.tempCounter));
    // The pid and the counter make the name unique within the run, and O_EXCL refuses to reuse a
    // file that is already there.
    const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = ErrnoText("cannot create a temporary file", errno);
        return false;
    }
    bool ok = WriteAll(fd, contents);
    if (!ok) error = ErrnoText("cannot write", errno);
    // The contents must reach the disk before the rename; otherwise a power loss could leave the
    // new name on an empty or partial file.
    if (ok && fsync(fd) != 0) {
        ok = false;
        error = ErrnoText("cannot sync", errno);
    }
    // Closes in every case, but keeps the first error when an earlier step has failed.
    if (close(fd) != 0 && ok) {
        ok = false;
        error = ErrnoText("cannot close", errno);
    }
    if (ok && rename(temp.c_str(), target.c_str()) != 0) {
        ok = false;
        error = ErrnoText("cannot rename", errno);
    }
    if (!ok) {
        unlink(temp.c_str());
        return false;
    }
    // The rename is durable only once the folder itself is synced.
    const int dirFd = open(s.path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new file is already in place, so a failed folder sync is only logged and the call still
    // succeeds.
    if (dirFd >= 0) {
        if (fsync(dirFd) != 0) Log::Warning("data folder: cannot sync ", s.path.string(), ": ", std::strerror(errno));
        close(dirFd);
    }
    return true;
}

std::string DataFolder::SetAside(std::string_view name) {
    FolderState& s = Opened();
    // The empty result means that nothing was moved; callers must then treat the original as still
    // in place.
    if (s.path.empty() || s.readOnly || !s.lockProblem.empty()) return {};
    const std::string aside = AsideName(s.path, name);
    if (rename((s.path / name).c_str(), (s.path / aside).c_str()) != 0) {
        Log::Error("data folder: cannot move ", std::string(name), " aside: ", std::strerror(errno));
        return {};
    }
    return aside;
}

std::string DataFolder::KeepCopyAside(std::string_view name, std::string_view contents) {
    FolderState& s = Opened();
    if (s.path.empty() || s.readOnly) return {};
    const std::string aside = AsideName(s.path, name);
    std::string error;
    // Goes through Replace, so the copy is synced like any stored file and a lock problem comes
    // back as the logged error.
    if (!Replace(aside, contents, error)) {
        Log::Error("data folder: cannot keep a copy of ", std::string(name), ": ", error);
        return {};
    }
    return aside;
}

}  // namespace eng
