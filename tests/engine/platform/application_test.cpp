// Opening links, the screen saver, quitting and the frame rate.
#include "engine/platform/application.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "test_support.h"

namespace {

using eng::Application;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

// SDL as the engine loaded it (the tests do not link SDL themselves).
template <class F>
F* Sdl(const char* name) {
    // RTLD_DEFAULT searches what the process has already loaded, so SDL must be in it before the
    // first call. The cast is unchecked: F has to match the C signature of the named function.
    return reinterpret_cast<F*>(dlsym(RTLD_DEFAULT, name));
}
// Has to equal SDL's own SDL_INIT_VIDEO flag, as no SDL header is included to supply it.
constexpr unsigned kSdlInitVideo = 0x20u;
// Returns 0 on success. SDL counts these starts, so each one needs its own QuitVideo().
int InitVideo() { return Sdl<int(unsigned)>("SDL_InitSubSystem")(kSdlInitVideo); }
void QuitVideo() { Sdl<void(unsigned)>("SDL_QuitSubSystem")(kSdlInitVideo); }
bool SaverEnabled() { return Sdl<int()>("SDL_IsScreenSaverEnabled")() != 0; }
void DisableSaver() { Sdl<void()>("SDL_DisableScreenSaver")(); }
void EnableSaver() { Sdl<void()>("SDL_EnableScreenSaver")(); }

// A stand-in opener: writes how many arguments it got, then each one on its own line.
void WriteRecordingOpener(const std::filesystem::path& script, const std::filesystem::path& record) {
    WriteFile(script, "#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > '" +
                          record.string() + ".part'\nmv '" + record.string() + ".part' '" + record.string() + "'\n");
    chmod(script.c_str(), 0755);
}

std::string WaitForFile(const std::filesystem::path& file) {
    // The opener is a separate process, so its record may appear after OpenURL has returned. After
    // five seconds the wait ends anyway and the read goes ahead.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!std::filesystem::exists(file) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return ReadFile(file);
}

class OpenURLTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::SetStderr(false);
        WriteRecordingOpener(dir_ / "opener", record_);
        Application::SetURLOpener((dir_ / "opener").string());
    }
    void TearDown() override {
        // The opener is set for the whole process and outlives the fixture, so it is reset here.
        Application::SetURLOpener("");
        eng::Log::SetStderr(true);
    }
    TempDir dir_;
    // Built from dir_, so it must stay declared after it.
    std::filesystem::path record_ = dir_ / "record";
};

TEST_F(OpenURLTest, RefusedAddressesNeverReachTheOpener) {
    const char* refused[] = {
        "javascript:alert(1)",
        "file:///etc/passwd",
        "http://example.test/a page",
        "https://example.test/\nsecond",
        "http://example.test/\x1b[0m",
        "ftp://example.test/",
        "http:///no-host",
        "http://",
        "http://:80/",
        "http://@/",
        "https://user:pw@:443/path",
        "http://[]:80/",
        "mailto:a@example.test",
        "",
        "-http://example.test/",
        "http://example.test/\xC3\xA9",
    };
    for (const char* url : refused) {
        SCOPED_TRACE(url);
        // A new capture for each address, so an earlier refusal cannot satisfy this check.
        eng::LogCapture log;
        EXPECT_FALSE(Application::OpenURL(url));
        EXPECT_TRUE(log.Contains("refused")) << log.text();
    }
    // The prefix adds 20 bytes, which puts this address 20 over the limit.
    EXPECT_FALSE(Application::OpenURL("http://example.test/" + std::string(Application::kMaxURLBytes, 'a')));
    // There is no event to wait for when nothing should happen; the pause gives a wrongly started
    // opener time to leave its record.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(std::filesystem::exists(record_));
}

TEST_F(OpenURLTest, ShellMetacharactersArriveAsExactlyOneArgument) {
    // A shell would split this at the semicolon and expand ${IFS} to whitespace, running touch.
    // ${IFS} is used because a literal space would get the address refused.
    const std::string url = "https://example.test/a;touch${IFS}pwned?x=$(id)&y=`id`|z'\"<>*";
    ASSERT_TRUE(Application::OpenURL(url));
    EXPECT_EQ(WaitForFile(record_), "1\n" + url + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir_ / "pwned"));
}

TEST_F(OpenURLTest, UppercaseSchemeIsAccepted) {
    ASSERT_TRUE(Application::OpenURL("HTTP://example.test/"));
    // The scheme is matched without regard to case, but the address is passed on unchanged.
    EXPECT_EQ(WaitForFile(record_), "1\nHTTP://example.test/\n");
}

// The default opener is found on PATH by name, and the environment variable overrides it.
TEST_F(OpenURLTest, OpenerIsLookedUpOnPathAndOverriddenByTheEnvironment) {
    Application::SetURLOpener("");
    // Copied before setenv, which may invalidate the pointer getenv returned.
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    WriteRecordingOpener(dir_ / "xdg-open", record_);
    // The test folder goes first so that its xdg-open wins over an installed one; the old entries
    // stay because the script needs mv.
    setenv("PATH", (dir_.path().string() + ":" + oldPath).c_str(), 1);
    unsetenv("FELTLINE_URL_OPENER");
    EXPECT_EQ(Application::URLOpener(), "xdg-open");
    ASSERT_TRUE(Application::OpenURL("http://example.test/path"));
    EXPECT_EQ(WaitForFile(record_), "1\nhttp://example.test/path\n");

    // A second record is needed: record_ already exists, so waiting on it would return at once
    // with the first address.
    const auto other = dir_ / "other-record";
    WriteRecordingOpener(dir_ / "other-opener", other);
    // Set after an address has already been opened, so this also shows that the variable is not
    // read just once.
    setenv("FELTLINE_URL_OPENER", (dir_ / "other-opener").c_str(), 1);
    ASSERT_TRUE(Application::OpenURL("http://example.test/env"));
    EXPECT_EQ(WaitForFile(other), "1\nhttp://example.test/env\n");
    unsetenv("FELTLINE_URL_OPENER");
    setenv("PATH", oldPath.c_str(), 1);
}

TEST_F(OpenURLTest, MissingOpenerIsLoggedAndReportsFalse) {
    // The address itself is acceptable, so the false result comes from the failed start, which
    // must be known before OpenURL returns.
    Application::SetURLOpener((dir_ / "no-such-opener").string());
    eng::LogCapture log;
    EXPECT_FALSE(Application::OpenURL("https://example.test/"));
    EXPECT_TRUE(log.Contains("cannot start")) << log.text();
}

TEST(SleepTimeoutTest, NeverSleepHoldsTheScreenSaverOffWhileSet) {
    ASSERT_EQ(InitVideo(), 0);
    Application::SetSleepTimeout(eng::SleepTimeout::NeverSleep);
    EXPECT_FALSE(SaverEnabled());
    Application::SetSleepTimeout(eng::SleepTimeout::SystemSetting);
    EXPECT_TRUE(SaverEnabled());
    // Video that starts again (a new window) turns the saver off by itself; the frame loop restores the wish.
    QuitVideo();
    ASSERT_EQ(InitVideo(), 0);
    eng::Engine engine;
    Application::SetSleepTimeout(eng::SleepTimeout::SystemSetting);
    // Goes straight to SDL, so Application's stored wish and the real state now differ, as after a
    // new window. Tick has to bring them together again.
    DisableSaver();
    engine.Tick(1.f / 60.f);
    EXPECT_TRUE(SaverEnabled());
    Application::SetSleepTimeout(eng::SleepTimeout::NeverSleep);
    // The same mismatch the other way round: the wish is NeverSleep while SDL has the saver on.
    EnableSaver();
    engine.Tick(1.f / 60.f);
    EXPECT_FALSE(SaverEnabled());
    EXPECT_EQ(Application::sleepTimeout(), eng::SleepTimeout::NeverSleep);
    Application::SetSleepTimeout(eng::SleepTimeout::SystemSetting);
    QuitVideo();
}

TEST(ApplicationTest, QuitAndFrameRateReachTheEngine) {
    eng::Engine engine;
    Application::SetTargetFrameRate(30);
    // Checks the engine's own field as well as the getter below, so a value kept only in
    // Application would fail.
    EXPECT_EQ(engine.targetFrameRate, 30);
    EXPECT_EQ(Application::targetFrameRate(), 30);
    EXPECT_FALSE(Application::quitRequested());
    Application::Quit();
    EXPECT_TRUE(Application::quitRequested());
}

// Closing the window runs the game's way out and quits whatever that does.
TEST(ApplicationTest, ClosingTheWindowRunsTheCloseHandlerAndQuitsEvenIfItFails) {
    int calls = 0;
    Application::SetCloseHandler([&] {
        ++calls;
        EXPECT_FALSE(Application::quitRequested()) << "the handler runs before the quit";
        // RequestClose must catch this, log its text and still quit; if it escaped, the test would
        // fail.
        throw std::runtime_error("missing object");
    });
    eng::LogCapture log;
    Application::RequestClose();
    // The handler refers to the local variable calls, so it must be removed before this test
    // returns.
    Application::SetCloseHandler(nullptr);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(log.Contains("missing object"));
    EXPECT_TRUE(Application::quitRequested());
}

}  // namespace
