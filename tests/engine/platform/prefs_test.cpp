// The preference store: values across processes, kills while writing, damaged files, types, odd names,
// refused writes and a second running copy.
#include "engine/platform/prefs.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "test_support.h"

// POSIX leaves this declaration to the program. Spawn walks the list to build the child's
// environment.
extern char** environ;

namespace fs = std::filesystem;
using eng::PlayerPrefs;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

namespace {

// With this many keys carrying the same number, a file that mixes two writes shows up as unequal
// values.
constexpr int kLoopKeys = 30;
// A name as a player might type it: it must not be able to forge a key.
const std::string kOddName = "Ann \"the\" = 1\nint k0 = 5\\";

// Appended rather than "k" + std::to_string(i), which trips a false -Wrestrict in g++ 12.
std::string Numbered(const char* prefix, int i) {
    std::string key = prefix;
    key += std::to_string(i);
    return key;
}
std::string LoopKey(int i) { return Numbered("k", i); }

// Writes every key with a rising generation number, forever; says "R" on readyFd first.
[[noreturn]] void WriteForever(int readyFd) {
    // Continues from the stored generation, so the numbers keep rising from one killed writer to
    // the next. The kill test relies on that to notice values that went back.
    int generation = PlayerPrefs::GetInt("gen", 0);
    for (bool first = true;; first = false) {
        ++generation;
        PlayerPrefs::SetInt("gen", generation);
        // All values of one round carry the same generation: in round 7 every loop key is 7 and
        // "s" is "gen7". That makes a file from a single Save recognisable.
        for (int i = 0; i < kLoopKeys; ++i) PlayerPrefs::SetInt(LoopKey(i), generation);
        PlayerPrefs::SetString("s", Numbered("gen", generation));
        PlayerPrefs::Save();
        // Ready after one whole write, so every run moves the values on however loaded the machine is;
        // the kill then lands at a random point of the writes that follow.
        if (first && write(readyFd, "R", 1) != 1) _exit(2);
    }
}

// ---- Child processes: this test program started again with a role in its environment.

int ChildMain(std::string_view role) {
    eng::Log::SetStderr(false);
    // Both writer roles set the same values and differ in how they end: returning leads to
    // std::exit, which runs the exit handlers, while _exit skips them.
    if (role == "write-frame" || role == "write-exit") {
        eng::Engine engine;
        PlayerPrefs::SetInt("launchCount", 41);
        PlayerPrefs::SetFloat("musicVolume", 0.1f);
        PlayerPrefs::SetString("name", kOddName);
        if (role == "write-exit") return 0;  // the write-out at exit must store it
        engine.Tick(1.f / 60.f);
        _exit(0);  // no write-out at exit: only the frame's end stored it
    }
    if (role == "read" || role == "second") {
        // The capture starts before the first access to the store, so that a note logged while the
        // folder is opened is counted too.
        eng::LogCapture log;
        const int launches = PlayerPrefs::GetInt("launchCount", -1);
        const float volume = PlayerPrefs::GetFloat("musicVolume", -1.f);
        const std::string name = PlayerPrefs::GetString("name", "?");
        if (role == "second") {
            PlayerPrefs::SetInt("launchCount", 99);  // kept in memory only, and no error
            PlayerPrefs::Save();
        }
        const std::string& text = log.text();
        int notes = 0;
        // Counts occurrences of the word over the reads and, for "second", the set and the save as
        // well. Repeated notes would push the number above the one that the parent expects.
        for (size_t at = text.find("read-only"); at != std::string::npos; at = text.find("read-only", at + 1)) ++notes;
        // JSON carries the results to the parent because its escaping keeps the quotes, line break
        // and backslash of the odd name intact. The last field reads the key again, so it shows 99
        // in the "second" role and the stored value in the "read" role.
        const nlohmann::json out = {{"launchCount", launches},
                                    {"musicVolume", volume},
                                    {"name", name},
                                    {"readOnlyNotes", notes},
                                    {"afterSet", PlayerPrefs::GetInt("launchCount", -1)}};
        // printf may leave the text in stdio's buffer. The std::exit that follows the return
        // flushes it into the pipe.
        std::printf("%s", out.dump().c_str());
        return 0;
    }
    // An unknown role ends with a non-zero status, which RunChild reports as a failure.
    return 3;
}

// This initialiser runs before main, so a child plays its role and exits without starting any
// test. Within one source file such initialisers run in order of declaration, so kOddName, which
// ChildMain uses, must stay above this line. In an ordinary run the variable is unset and the
// value is simply false.
[[maybe_unused]] const bool childRan = [] {
    if (const char* role = std::getenv("FELTLINE_PREFS_CHILD")) std::exit(ChildMain(role));
    return false;
}();

// A started child: its process id, which must be waited for, and the read end of the pipe on its
// standard output, which ReadAll closes.
struct Child {
    pid_t pid = -1;
    int out = -1;
};

Child Spawn(const std::string& role, const fs::path& dataDir) {
    int fds[2];
    // With O_CLOEXEC both pipe ends close in the child at exec. The dup2 action below makes
    // descriptor 1 without that flag, so the child keeps the pipe as its standard output alone.
    if (pipe2(fds, O_CLOEXEC) != 0) std::abort();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    std::vector<std::string> env;
    // Inherited values of the two variables are left out so that the ones added below are unique;
    // with duplicate names it would be unclear which one the child finds.
    for (char** e = environ; *e; ++e) {
        const std::string_view v(*e);
        if (v.rfind("FELTLINE_PREFS_CHILD=", 0) != 0 && v.rfind("FELTLINE_DATA_DIR=", 0) != 0) env.emplace_back(v);
    }
    env.push_back("FELTLINE_PREFS_CHILD=" + role);
    env.push_back("FELTLINE_DATA_DIR=" + dataDir.string());  // the child finds its folder through the variable
    // The pointers are taken once env is complete. Growing the vector later could move the strings
    // and leave the pointers dangling.
    std::vector<char*> envp;
    for (auto& v : env) envp.push_back(v.data());
    envp.push_back(nullptr);
    // This link names the running program itself, whatever its path or the current directory. The
    // array is writable because argv takes plain char pointers.
    char exe[] = "/proc/self/exe";
    char* argv[] = {exe, nullptr};
    Child child;
    const int err = posix_spawn(&child.pid, exe, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its write end, or ReadAll would wait for an end of file that never
    // comes.
    close(fds[1]);
    if (err != 0) std::abort();
    child.out = fds[0];
    return child;
}

// Reads until end of file or an error, then closes the descriptor, so the caller must not use it
// again.
std::string ReadAll(int fd) {
    std::string out;
    char buffer[4096];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<size_t>(n));
    close(fd);
    return out;
}

// Waits again when a signal interrupts the call. The result is the raw wait status, to be taken
// apart with WIFEXITED and its relatives.
int WaitFor(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

// Runs a child to its end; its standard output.
std::string RunChild(const std::string& role, const fs::path& dataDir) {
    Child c = Spawn(role, dataDir);
    // The output is drained before the wait: a child that filled the pipe would block in its write
    // and never reach its end.
    std::string out = ReadAll(c.out);
    const int status = WaitFor(c.pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << role << " ended with status " << status;
    return out;
}

// With exceptions switched off, damaged text gives a discarded value, which callers can test with
// is_discarded.
nlohmann::json ParseFile(const fs::path& file) { return nlohmann::json::parse(ReadFile(file), nullptr, false); }

// Lists the direct entries of dir whose file name contains part at any position; subfolders are
// not searched.
std::vector<fs::path> FilesLike(const fs::path& dir, const std::string& part) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find(part) != std::string::npos) out.push_back(e.path());
    return out;
}

// Compares floats by representation, which tells -0 from 0 where == does not. The memcpy is the
// well-defined way to read the bits.
uint32_t Bits(float f) {
    uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

// Each test gets its own data folder; the store follows it.
class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::SetStderr(false);
        UseFolder(dir_.path());
    }
    void TearDown() override {
        // The store moves away before dir_ is destroyed, so it does not keep working in a folder
        // that belongs to a finished test.
        UseFolder(parking_.path());
        eng::Log::SetStderr(true);
    }
    static void UseFolder(const fs::path& dir) { PlayerPrefs::SetDataDirectory(dir); }
    // Writes out and reads the folder again, as a new run would.
    void Reload() {
        // The detour through the parking folder makes the store let go of dir_, so the values seen
        // afterwards come from the file and not from memory.
        UseFolder(parking_.path());
        UseFolder(dir_.path());
    }
    fs::path File() const { return dir_ / PlayerPrefs::kFileName; }

    TempDir dir_;
    TempDir parking_;  // where the store points while this process must not hold dir_
};

// ---- Across processes

TEST_F(PrefsTest, ValuesWrittenAtAFramesEndReachAnotherProcess) {
    // While this process held the folder, the child would count as a second running copy and could
    // not write. The store therefore leaves first and comes back when the child has ended.
    UseFolder(parking_.path());
    RunChild("write-frame", dir_.path());
    UseFolder(dir_.path());
    EXPECT_EQ(PlayerPrefs::GetInt("launchCount", -1), 41);
    EXPECT_EQ(Bits(PlayerPrefs::GetFloat("musicVolume", -1.f)), Bits(0.1f));
    EXPECT_EQ(PlayerPrefs::GetString("name", "?"), kOddName);
    // The odd name contains a line that looks like an entry for k0; it must stay part of the
    // string and not turn into a key.
    EXPECT_FALSE(PlayerPrefs::HasKey("int k0"));
}

TEST_F(PrefsTest, ValuesSetJustBeforeExitAreWrittenAtExit) {
    UseFolder(parking_.path());
    RunChild("write-exit", dir_.path());
    UseFolder(dir_.path());
    EXPECT_EQ(PlayerPrefs::GetInt("launchCount", -1), 41);
    EXPECT_EQ(PlayerPrefs::GetString("name", "?"), kOddName);
}

TEST_F(PrefsTest, AnotherProcessReadsWhatThisOneSaved) {
    PlayerPrefs::SetInt("launchCount", 7);
    PlayerPrefs::SetFloat("musicVolume", 1.f / 3.f);
    PlayerPrefs::SetString("name", kOddName);
    UseFolder(parking_.path());  // writes out and lets go of the folder
    const auto out = nlohmann::json::parse(RunChild("read", dir_.path()));
    EXPECT_EQ(out["launchCount"], 7);
    // JSON numbers are read as doubles. A double holds any finite float exactly, so narrowing it
    // again gives the same bits.
    EXPECT_EQ(Bits(out["musicVolume"].get<float>()), Bits(1.f / 3.f));
    EXPECT_EQ(out["name"], kOddName);
    EXPECT_EQ(out["readOnlyNotes"], 0);
}

// The lock is the folder's own: a copy started after the lock file of old was removed, or with a folder
// in its place, still finds the folder held.
TEST_F(PrefsTest, SecondCopyFindsTheFolderHeldWhateverLiesInIt) {
    PlayerPrefs::SetInt("launchCount", 5);
    ASSERT_TRUE(PlayerPrefs::Save());
    for (const bool folderInPlace : {false, true}) {
        SCOPED_TRACE(folderInPlace ? "a folder in the lock file's place" : "the lock file removed");
        fs::remove(dir_ / "feltline.lock");
        if (folderInPlace) fs::create_directory(dir_ / "feltline.lock");
        const auto out = nlohmann::json::parse(RunChild("second", dir_.path()));
        EXPECT_EQ(out["readOnlyNotes"], 1);
        EXPECT_EQ(out["afterSet"], 99);  // kept in its memory
        EXPECT_EQ(ParseFile(File())["int"]["launchCount"], 5);
    }
}

TEST_F(PrefsTest, SecondRunningCopyReadsButNeverWrites) {
    PlayerPrefs::SetInt("launchCount", 5);
    ASSERT_TRUE(PlayerPrefs::Save());
    const std::string before = ReadFile(File());
    // Unlike in the tests above, the store is not parked here: this process holds the folder while
    // the child runs, and that is what makes the child the second copy.
    const auto out = nlohmann::json::parse(RunChild("second", dir_.path()));
    EXPECT_EQ(out["launchCount"], 5);
    EXPECT_EQ(out["afterSet"], 99);  // its own change stays in its memory
    EXPECT_EQ(out["readOnlyNotes"], 1);
    EXPECT_EQ(ReadFile(File()), before);
    Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("launchCount", -1), 5);
}

// ---- Kills while writing

TEST_F(PrefsTest, KilledWhileWritingTheFileHoldsTheOldOrTheNewValues) {
    constexpr int kKills = 200;
    UseFolder(parking_.path());
    // The fixed seed repeats the same series of delays, though the exact point of each kill still
    // depends on scheduling.
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> delayMicroseconds(0, 4000);
    int lastGeneration = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        // A forked copy (an exec of this program per kill would take most of the test's time). The copy
        // lets go of the parent's folder and takes the test folder, as a new run would.
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            UseFolder(dir_.path());
            WriteForever(fds[1]);
        }
        // Without this close the read below would hang if the writer died early. With it, the read
        // returns 0 and the assertion reports the failure.
        close(fds[1]);
        char ready = 0;
        ASSERT_EQ(read(fds[0], &ready, 1), 1) << "the writer did not start";
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ::kill(pid, SIGKILL);
        WaitFor(pid);
        close(fds[0]);

        // A missing file is acceptable only until a first generation has been seen. After that,
        // replacing the file must leave either the old or the new one in place at every moment.
        if (!fs::exists(File())) {
            ASSERT_EQ(lastGeneration, 0) << "the file vanished after kill " << kill;
            continue;
        }
        const nlohmann::json doc = ParseFile(File());
        ASSERT_FALSE(doc.is_discarded()) << "damaged file after kill " << kill << ":\n" << ReadFile(File());
        // One value serves as the reference for all others: any key with a different number means
        // the file mixes two writes.
        const int generation = doc["int"]["gen"];
        for (int i = 0; i < kLoopKeys; ++i) ASSERT_EQ(doc["int"][LoopKey(i)], generation) << "kill " << kill;
        ASSERT_EQ(doc["string"]["s"], Numbered("gen", generation));
        ASSERT_GE(generation, lastGeneration) << "values went back after kill " << kill;
        lastGeneration = generation;
    }
    // Each writer finishes at least one round before its kill, so 200 kills should end far above
    // this floor of 50.
    EXPECT_GT(lastGeneration, kKills / 4) << "the writers hardly wrote: the kills did not hit writes";
    // The last kill may leave one temporary file behind. More than one would mean that later runs
    // do not clear what earlier ones left.
    EXPECT_LE(FilesLike(dir_.path(), ".tmp-").size(), 1u) << "interrupted writes pile up";
}

// ---- Frames and flushing

TEST_F(PrefsTest, WrittenAtTheEndOfAFrameWithChangesOnly) {
    eng::Engine engine;
    PlayerPrefs::SetInt("a", 1);
    EXPECT_FALSE(fs::exists(File())) << "written before the frame ended";
    engine.Tick(1.f / 60.f);
    ASSERT_TRUE(fs::exists(File()));
    EXPECT_EQ(ParseFile(File())["int"]["a"], 1);
    struct stat first {};
    stat(File().c_str(), &first);
    engine.Tick(1.f / 60.f);  // nothing changed: no new file
    struct stat second {};
    stat(File().c_str(), &second);
    // Putting a new file in place of the old one would give another inode number, so equal numbers
    // show that the idle frame did not replace it.
    EXPECT_EQ(first.st_ino, second.st_ino);
    // A whole operation of several keys lands in one write.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::SetInt("c", 3);
    engine.Tick(1.f / 60.f);
    const auto doc = ParseFile(File());
    EXPECT_EQ(doc["int"], (nlohmann::json{{"b", 2}, {"c", 3}}));
    EXPECT_TRUE(FilesLike(dir_.path(), ".tmp-").empty());
}

TEST_F(PrefsTest, FolderIsCreatedPrivate) {
    // Two levels are missing here, so the store has to create the parent folder as well.
    const fs::path nested = dir_ / "deeper/feltline";
    UseFolder(nested);
    PlayerPrefs::SetInt("a", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    struct stat st {};
    ASSERT_EQ(stat(nested.c_str(), &st), 0);
    // The mask strips the file type and special bits and leaves the permissions: full access for
    // the owner and none for others.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_EQ(stat((nested / PlayerPrefs::kFileName).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// ---- Types and values

TEST_F(PrefsTest, ValueReadWithAnotherTypeGivesTheDefault) {
    PlayerPrefs::SetInt("i", 3);
    PlayerPrefs::SetFloat("f", 2.5f);
    PlayerPrefs::SetString("s", "7");
    // The first pass reads the values from memory; the Reload at its end makes the second read
    // them from the file, so the types have to survive storage. The string "7" is not converted
    // when read as an int.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "in memory" : "after reload");
        EXPECT_EQ(PlayerPrefs::GetInt("i", 9), 3);
        EXPECT_EQ(PlayerPrefs::GetFloat("i", 1.5f), 1.5f);
        EXPECT_EQ(PlayerPrefs::GetString("i", "d"), "d");
        EXPECT_EQ(PlayerPrefs::GetInt("f", 9), 9);
        EXPECT_EQ(PlayerPrefs::GetInt("s", 9), 9);
        EXPECT_EQ(PlayerPrefs::GetInt("missing", 4), 4);
        EXPECT_TRUE(PlayerPrefs::HasKey("s"));
        EXPECT_FALSE(PlayerPrefs::HasKey("missing"));
        Reload();
    }
    // Setting another type replaces the value.
    PlayerPrefs::SetFloat("i", 0.25f);
    EXPECT_EQ(PlayerPrefs::GetInt("i", 9), 9);
    EXPECT_EQ(PlayerPrefs::GetFloat("i", 0.f), 0.25f);
}

TEST_F(PrefsTest, FloatsRoundTripExactly) {
    const float values[] = {0.1f,
                            1.f / 3.f,
                            0.75f,
                            -0.f,
                            FLT_MIN,
                            FLT_MAX,
                            -FLT_MAX,
                            FLT_TRUE_MIN,
                            16777217.f,
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    for (size_t i = 0; i < std::size(values); ++i) PlayerPrefs::SetFloat(Numbered("f", static_cast<int>(i)), values[i]);
    PlayerPrefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    Reload();
    for (size_t i = 0; i < std::size(values); ++i)
        EXPECT_EQ(Bits(PlayerPrefs::GetFloat(Numbered("f", static_cast<int>(i)), 42.f)), Bits(values[i])) << values[i];
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan", 0.f)));
}

TEST_F(PrefsTest, IntsAtTheirLimitsRoundTrip) {
    PlayerPrefs::SetInt("max", std::numeric_limits<int>::max());
    PlayerPrefs::SetInt("min", std::numeric_limits<int>::min());
    Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("max", 0), std::numeric_limits<int>::max());
    EXPECT_EQ(PlayerPrefs::GetInt("min", 0), std::numeric_limits<int>::min());
}

TEST_F(PrefsTest, OddNamesAndValuesCannotForgeKeys) {
    const std::string oddKey = "key = \"x\"\nint other";
    const std::string control = std::string("tab\there\x01\x7f") + "\xC3\xA9";
    PlayerPrefs::SetString("name", kOddName);
    PlayerPrefs::SetString(oddKey, control);
    Reload();
    EXPECT_EQ(PlayerPrefs::GetString("name", "?"), kOddName);
    EXPECT_EQ(PlayerPrefs::GetString(oddKey, "?"), control);
    const auto doc = ParseFile(File());
    // Exactly the two strings set above, and no int: the line breaks and quotes in the key and the
    // values opened no further entries.
    EXPECT_EQ(doc["string"].size(), 2u);
    EXPECT_TRUE(doc["int"].empty());
    EXPECT_FALSE(PlayerPrefs::HasKey("int k0"));
    EXPECT_FALSE(PlayerPrefs::HasKey("int other"));
}

TEST_F(PrefsTest, TextIsKeptAsValidUtf8OfBoundedLength) {
    eng::LogCapture log;
    PlayerPrefs::SetString("bad",
                           "a\xFF"
                           "b");
    const std::string long300 = std::string(299, 'x') + "\xC3\xA9";  // 301 bytes, a two-byte letter at the end
    PlayerPrefs::SetString("long", long300);
    Reload();
    EXPECT_EQ(PlayerPrefs::GetString("bad", "?"),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(PlayerPrefs::GetString("long", "?"), std::string(PlayerPrefs::kMaxStringBytes, 'x'));
    EXPECT_TRUE(log.Contains("not valid UTF-8"));
    EXPECT_TRUE(log.Contains("cut"));
}

TEST_F(PrefsTest, DeleteKeyAndDeleteAll) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::DeleteKey("a");
    // Reading the folder again shows that the deletion reached the file and was not just held in
    // memory.
    Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetInt("b", 0), 2);
    PlayerPrefs::DeleteAll();
    Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
}

// ---- Damaged files

struct DamagedCase {
    const char* name;
    // A std::string rather than a C string, since the "garbage" case begins with a zero byte and
    // needs its explicit length of 10.
    std::string bytes;
};

TEST_F(PrefsTest, DamagedFileIsSetAsideAndTheDefaultsApply) {
    const DamagedCase cases[] = {
        {"empty", ""},
        {"truncated", R"({"format":"feltline-preferences","version":1,"int":{"a":1)"},
        {"garbage", std::string("\x00\xFF garbage", 10)},
        {"another kind", R"({"foo":1})"},
        {"a newer version", R"({"format":"feltline-preferences","version":2,"int":{"a":1}})"},
        {"not an object", R"([1,2,3])"},
        {"version as text", R"({"format":"feltline-preferences","version":"1","int":{"a":1}})"},
        {"version null", R"({"format":"feltline-preferences","version":null,"int":{"a":1}})"},
        {"format a number", R"({"format":7,"version":1,"int":{"a":1}})"},
        {"no version", R"({"format":"feltline-preferences","int":{"a":1}})"},
        {"too large", R"({"format":"feltline-preferences","version":1,"string":{"a":")" +
                          std::string(PlayerPrefs::kMaxFileBytes, 'x') + "\"}}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        WriteFile(dir / PlayerPrefs::kFileName, c.bytes);
        eng::LogCapture log;
        UseFolder(dir.path());
        EXPECT_EQ(PlayerPrefs::GetInt("a", 7), 7);
        EXPECT_EQ(log.count(), 1) << log.text();
        EXPECT_TRUE(log.Contains("kept as")) << log.text();
        const auto aside = FilesLike(dir.path(), ".bad-");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadFile(aside[0]), c.bytes);  // nothing lost
        EXPECT_FALSE(fs::exists(dir / PlayerPrefs::kFileName));
        PlayerPrefs::SetInt("a", 8);
        ASSERT_TRUE(PlayerPrefs::Save());
        EXPECT_EQ(ParseFile(dir / PlayerPrefs::kFileName)["int"]["a"], 8);
        UseFolder(parking_.path());
    }
}

// Anything but a regular file in the file's place is refused before it is read, so a FIFO cannot hold
// the start, and it is set aside like a damaged file.
TEST_F(PrefsTest, NonRegularFileInPlaceIsSetAsideWithoutBlocking) {
    const struct {
        const char* name;
        int (*make)(const char*);
    } cases[] = {
        {"FIFO", [](const char* p) { return mkfifo(p, 0600); }},
        {"folder", [](const char* p) { return mkdir(p, 0700); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        ASSERT_EQ(c.make((dir / PlayerPrefs::kFileName).c_str()), 0);
        eng::LogCapture log;
        UseFolder(dir.path());
        EXPECT_EQ(PlayerPrefs::GetInt("a", 7), 7);
        EXPECT_TRUE(log.Contains("not a regular file")) << log.text();
        EXPECT_EQ(FilesLike(dir.path(), ".bad-").size(), 1u);
        PlayerPrefs::SetInt("a", 8);
        ASSERT_TRUE(PlayerPrefs::Save());
        EXPECT_EQ(ParseFile(dir / PlayerPrefs::kFileName)["int"]["a"], 8);
        UseFolder(parking_.path());
    }
}

TEST_F(PrefsTest, BadEntriesAreDroppedAndTheRestKept) {
    // Seven entries are bad: 99999999999 exceeds an int, 1.5 and "4" are not ints, "abc" is not a
    // number, 1e300 exceeds a float, 5 is not a string, and the second "good" repeats a key. A key
    // is unique across all types, so that last one counts although it stands in another section.
    const std::string file = R"({"format":"feltline-preferences","version":1,
        "int":{"good":3,"huge":99999999999,"fraction":1.5,"text":"4"},
        "float":{"f":0.5,"word":"abc","big":1e300},
        "string":{"s":"ok","number":5,"good":"duplicate"}})";
    WriteFile(File(), file);
    eng::LogCapture log;
    // SetUp opened the folder while it was empty, so the file just written is seen only after a
    // reload. Nothing was set in between, so leaving the folder has no changes to write over it.
    Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("good", 0), 3);
    EXPECT_EQ(PlayerPrefs::GetFloat("f", 0.f), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetString("s", ""), "ok");
    for (const char* dropped : {"huge", "fraction", "text", "word", "big", "number"})
        EXPECT_FALSE(PlayerPrefs::HasKey(dropped)) << dropped;
    EXPECT_EQ(PlayerPrefs::GetString("good", "?"), "?");  // the int came first
    EXPECT_TRUE(log.Contains("7 bad entries")) << log.text();
    const auto aside = FilesLike(dir_.path(), ".bad-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(aside[0]), file);
}

// ---- Refused writes

// A folder this process cannot create files in, even as root (then through the immutable flag).
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const fs::path& dir) : dir_(dir) {
        // Permission bits do not stop root, which is why root takes the immutable flag instead.
        // Not every file system supports that flag; ok_ then stays false and the test is skipped.
        if (geteuid() != 0) {
            ok_ = chmod(dir.c_str(), 0500) == 0;
        } else {
            ok_ = SetImmutable(true);
        }
    }
    ~ReadOnlyFolder() { Restore(); }
    // Undoes the restriction once and clears ok_, so the destructor does nothing after an explicit
    // call. It has to happen before the temporary folder is removed, as its files cannot be
    // deleted while the restriction lasts.
    void Restore() {
        if (!ok_) return;
        if (geteuid() != 0) chmod(dir_.c_str(), 0700);
        else SetImmutable(false);
        ok_ = false;
    }
    bool ok() const { return ok_; }

private:
    bool SetImmutable(bool on) {
        const int fd = open(dir_.c_str(), O_RDONLY | O_DIRECTORY);
        if (fd < 0) return false;
        int flags = 0;
        // The current flags are read first so that only the immutable bit changes. If that read
        // fails, the && skips the write and the function returns false.
        bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = done && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        close(fd);
        return done;
    }
    fs::path dir_;
    // True while the restriction is in force and still has to be undone.
    bool ok_ = false;
};

TEST_F(PrefsTest, SetThatCannotBeStoredInAReadOnlyFolderThrows) {
    PlayerPrefs::SetInt("a", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    ReadOnlyFolder readOnly(dir_.path());
    if (!readOnly.ok()) GTEST_SKIP() << "cannot make a read-only folder here";
    EXPECT_THROW(PlayerPrefs::SetInt("a", 2), eng::PrefsWriteError);
    EXPECT_THROW(PlayerPrefs::SetString("b", "x"), eng::PrefsWriteError);
    EXPECT_THROW(PlayerPrefs::DeleteAll(), eng::PrefsWriteError);
    EXPECT_EQ(PlayerPrefs::GetInt("a", 0), 1);  // the refused value was not taken
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    readOnly.Restore();
    PlayerPrefs::SetInt("a", 3);
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(ParseFile(File())["int"]["a"], 3);
}

// A failed write-out (here: a file-size limit, as a full disk would) keeps the changes, and while it
// lasts each change is written at once, or refused.
TEST_F(PrefsTest, FailedWriteOutKeepsChangesAndRefusesFurtherOnes) {
    PlayerPrefs::SetInt("a", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    struct sigaction ignore {
    }, old{};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &old);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit tiny = saved;
    tiny.rlim_cur = 16;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);

    eng::LogCapture log;
    PlayerPrefs::SetInt("a", 2);              // the folder takes files, so this is taken in memory
    const bool saved1 = PlayerPrefs::Save();  // and the write-out fails
    bool threw = false;
    try {
        PlayerPrefs::SetInt("b", 5);
    } catch (const eng::PrefsWriteError&) {
        threw = true;
    }
    setrlimit(RLIMIT_FSIZE, &saved);
    sigaction(SIGXFSZ, &old, nullptr);

    EXPECT_FALSE(saved1);
    EXPECT_TRUE(threw);
    EXPECT_EQ(PlayerPrefs::GetInt("a", 0), 2);
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_TRUE(log.Contains("cannot write")) << log.text();
    EXPECT_EQ(ParseFile(File())["int"]["a"], 1);  // the old file is intact
    PlayerPrefs::SetInt("b", 6);                  // written at once now, with the pending change
    const auto doc = ParseFile(File());
    EXPECT_EQ(doc["int"]["a"], 2);
    EXPECT_EQ(doc["int"]["b"], 6);
    EXPECT_TRUE(log.Contains("written again"));
}

// After a refused change the caller may go on in memory: no more errors, the values are there to read,
// and they reach the file once the folder takes writes again.
TEST_F(PrefsTest, KeptInMemoryAfterARefusalAndWrittenWhenTheFolderAllowsIt) {
    PlayerPrefs::SetInt("a", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    ReadOnlyFolder readOnly(dir_.path());
    if (!readOnly.ok()) GTEST_SKIP() << "cannot make a read-only folder here";
    eng::LogCapture log;
    EXPECT_THROW(PlayerPrefs::SetInt("a", 2), eng::PrefsWriteError);
    PlayerPrefs::KeepInMemory();
    EXPECT_TRUE(PlayerPrefs::InMemory());
    EXPECT_NO_THROW(PlayerPrefs::SetInt("a", 2));
    EXPECT_NO_THROW(PlayerPrefs::SetString("name", "Ann"));
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_EQ(PlayerPrefs::GetInt("a", 0), 2);
    EXPECT_EQ(PlayerPrefs::GetString("name", ""), "Ann");
    EXPECT_EQ(log.count(), 0) << log.text();  // the caller says it once; the failing write-outs add nothing
    EXPECT_EQ(ParseFile(File())["int"]["a"], 1);
    readOnly.Restore();
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(ParseFile(File())["int"]["a"], 2);
    EXPECT_EQ(ParseFile(File())["string"]["name"], "Ann");
}

// A file that can be neither read nor moved aside stays as it is: the run never writes over it.
TEST_F(PrefsTest, UnreadableFileThatCannotBeMovedAsideIsNeverReplaced) {
    ASSERT_EQ(mkfifo(File().c_str(), 0600), 0);
    {
        ReadOnlyFolder readOnly(dir_.path());
        if (!readOnly.ok()) GTEST_SKIP() << "cannot make a read-only folder here";
        Reload();
        EXPECT_EQ(PlayerPrefs::GetInt("a", 3), 3);
    }
    EXPECT_THROW(PlayerPrefs::SetInt("a", 4), eng::PrefsWriteError);
    PlayerPrefs::KeepInMemory();
    PlayerPrefs::SetInt("a", 4);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_EQ(PlayerPrefs::GetInt("a", 0), 4);
    struct stat st {};
    ASSERT_EQ(lstat(File().c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// The store never writes what the next start would refuse to read: a change past the size cap is refused
// at the call, in memory too, and everything taken before it reads back.
TEST_F(PrefsTest, ChangeThatWouldOutgrowTheFileIsRefusedAtTheCall) {
    const std::string text(PlayerPrefs::kMaxStringBytes, 'x');
    int taken = 0;
    for (;; ++taken) {
        try {
            PlayerPrefs::SetString(Numbered("s", taken), text);
        } catch (const eng::PrefsWriteError& e) {
            EXPECT_NE(std::string(e.what()).find("larger than"), std::string::npos) << e.what();
            break;
        }
        ASSERT_LT(taken, 1000) << "never refused";
    }
    EXPECT_GT(taken, 100);
    EXPECT_FALSE(PlayerPrefs::HasKey(Numbered("s", taken)));
    PlayerPrefs::KeepInMemory();
    EXPECT_THROW(PlayerPrefs::SetString(Numbered("s", taken), text), eng::PrefsWriteError);
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_LE(fs::file_size(File()), PlayerPrefs::kMaxFileBytes);
    eng::LogCapture log;
    Reload();
    EXPECT_EQ(log.count(), 0) << log.text();
    EXPECT_EQ(PlayerPrefs::GetString(Numbered("s", taken - 1), ""), text);
    EXPECT_EQ(PlayerPrefs::GetString("s0", ""), text);
}

TEST_F(PrefsTest, NoFolderMeansSetsAreRefused) {
    const fs::path notAFolder = dir_ / "plain-file";
    WriteFile(notAFolder, "x");
    eng::LogCapture log;
    // The path names a regular file, so there is nowhere to store anything: reads fall back to
    // their defaults, while a set throws instead of losing the value silently.
    UseFolder(notAFolder);
    EXPECT_EQ(PlayerPrefs::GetInt("a", 4), 4);
    EXPECT_THROW(PlayerPrefs::SetInt("a", 1), eng::PrefsWriteError);
    EXPECT_TRUE(log.Contains("not a folder")) << log.text();
}

}  // namespace
