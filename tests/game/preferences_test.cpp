// The preference record: first and later launches, flags, the settings' save, statistics, the two resets,
// and a round trip of every loaded key through the real file into another process.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/vocabulary/names.h"
#include "content/vocabulary/texts.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/prefs.h"
#include "engine/ui/controls.h"
#include "tests/engine/platform/test_support.h"
#include "tests/game/test_scene.h"

// POSIX leaves it to the program to declare this variable. RunChild copies it to build the second
// process's environment.
extern char** environ;

namespace feltline {
namespace {

namespace prefs = names::prefs;
using eng::PlayerPrefs;
using testing::TestGame;

// A game started on the store in `dir`, as a new run of the program would find it.
struct Launch {
    // The member t is built before this body runs, so the store is switched after construction but
    // before the scene loads and the preferences are read. Swapping the two calls would load from
    // another store.
    explicit Launch(const std::filesystem::path& dir) {
        PlayerPrefs::SetDataDirectory(dir);
        t.LoadAndSettle();
    }
    TestGame t;
    // Use the reference only while the Launch is alive, since the game belongs to the run that t
    // holds.
    GameController& g() const { return *t.game; }
};

// What a run loaded from the store, as text for another process to compare.
nlohmann::json Loaded(const GameController& g) {
    // Flags are written as numbers because a JSON true does not equal 1, and the test puts a plain
    // 0 in for the variant.
    auto flag = [](bool b) { return b ? 1 : 0; };
    // Both processes build their record here, so the keys match by construction. Floats survive
    // the trip as text exactly, because the library prints enough digits to read the same value
    // back, and that is why the test can compare with plain equality.
    return {{"launchCount", g.launchCount},
            {"names", {g.playerNames[0], g.playerNames[1]}},
            {"avatars", {GameController::avatarIndex[0], GameController::avatarIndex[1]}},
            {"cues", {g.cueChoice[0], g.cueChoice[1]}},
            {"schemes", {static_cast<int>(g.controlScheme[0]), static_cast<int>(g.controlScheme[1])}},
            {"hands", {static_cast<int>(g.handedness[0]), static_cast<int>(g.handedness[1])}},
            {"effects", flag(GameController::effectsOn)},
            {"music", GameController::musicVolume},
            {"matchMusic", g.matchMusicFactor},
            {"sensitivity", g.aimSensitivity},
            {"guide", g.guideMode},
            {"cloth", g.clothColour},
            {"pattern", g.clothPattern},
            {"variant", flag(GameController::sceneVariant)},
            {"wrongBall", flag(GameController::wrongBallWarning)},
            {"pinch", flag(GameController::pinchZoomOn)},
            {"keepView", flag(GameController::keepViewInPlacement)},
            {"wins", GameController::gamesWonVsComputer},
            {"potted", GameController::pottedTotal},
            {"seconds", GameController::secondsPlayed},
            {"playTime", GameController::playTimeText},
            {"finished", GameController::gamesFinished},
            {"bestTimed", GameController::bestTimedScore},
            {"bestOrder", GameController::bestOrderScore},
            {"rated", PlayerPrefs::HasKey(prefs::kRated)}};
}

// The second process: this test program again, told by its environment which store to start on. It
// prints what it loaded and ends before any test runs.
constexpr const char* kChildVariable = "FELTLINE_GAME_PREFS_CHILD";
// Lets RunChild find the record among the other text, such as GoogleTest's own, that the second
// process prints to the same stream.
constexpr std::string_view kOutputMark = "LOADED ";

// GoogleTest runs an environment's SetUp before the first test, in the parent as well as in the
// child. Without the variable it returns at once and the tests run as usual.
class ChildRun : public ::testing::Environment {
public:
    void SetUp() override {
        const char* dir = std::getenv(kChildVariable);
        if (!dir) return;
        eng::Log::SetStderr(false);
        int status = 1;
        {
            // The inner block destroys the game before _exit, which runs no destructors.
            Launch run{std::filesystem::path(dir)};
            // The leading newline keeps the mark off any unfinished line, and the closing one is
            // the end that RunChild searches for.
            std::printf("\n%s%s\n", kOutputMark.data(), Loaded(run.g()).dump().c_str());
            // _exit does not flush stdio buffers, so without this the record could be lost in the
            // pipe.
            std::fflush(stdout);
            status = 0;
        }
        // Ends the process here, so the child can't reach the tests and start a child of its own.
        _exit(status);
    }
};
// Registered during static initialisation, so it is in place before the tests are run. GoogleTest
// takes ownership of the object, so it must not be deleted here.
[[maybe_unused]] ::testing::Environment* const childRun = ::testing::AddGlobalTestEnvironment(new ChildRun);

// Starts this program again on the store in dir, collects its output through a pipe and returns
// the parsed record. A failed pipe, a failed spawn or a missing mark gives a null value, so the
// caller has to check for an object first.
nlohmann::json RunChild(const std::filesystem::path& dir) {
    int fds[2];
    if (pipe(fds) != 0) return nullptr;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output becomes the write end of the pipe. It has no use for the read
    // end, which is closed next.
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.push_back(std::string(kChildVariable) + "=" + dir.string());
    // Pointers are taken only once env is complete: a later push_back could move the strings and
    // leave these dangling.
    std::vector<char*> envp;
    for (auto& v : env) envp.push_back(v.data());
    // The environment array has to end with a null pointer, as argv does.
    envp.push_back(nullptr);
    // Any one test of this program: the child ends in its set-up, before the test.
    std::string filter = "--gtest_filter=PreferenceRecord.*";
    // A writable array because argv takes non-const pointers. On Linux this path names the running
    // program itself, whatever directory it was started from.
    char exe[] = "/proc/self/exe";
    char* argv[] = {exe, filter.data(), nullptr};
    pid_t pid = -1;
    // The error comes back as the return value, not through errno, and on failure pid names no
    // process to wait for.
    const int err = posix_spawn(&pid, exe, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its own write end before reading. While it stays open, read would never
    // report the end of the output and the loop would hang.
    close(fds[1]);
    std::string out;
    char buffer[4096];
    // The output is drained before waitpid, because a child that fills the pipe blocks until
    // someone reads and would not end. After a failed spawn the first condition skips the loop.
    for (ssize_t n; err == 0 && (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        out.append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    if (err != 0) return nullptr;
    int status = 0;
    // A signal can interrupt the wait before the child has ended, so only that error is retried.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the second run ended with " << status;
    const size_t at = out.rfind(kOutputMark);
    if (at == std::string::npos) return nullptr;
    const size_t end = out.find('\n', at);
    // With exceptions turned off, malformed text gives a discarded value instead of a throw, and
    // the caller's is_object check catches it.
    return nlohmann::json::parse(out.substr(at + kOutputMark.size(), end - at - kOutputMark.size()), nullptr, false);
}

TEST(PreferenceRecord, FirstLaunchHasEveryDefaultAndTheNextOneCountsOn) {
    testing_support::TempDir dir;
    {
        Launch first{dir.path()};
        const GameController& g = first.g();
        EXPECT_EQ(g.launchCount, 1);
        // The fallback of -1 tells a missing key from a stored value, here and throughout these
        // tests.
        EXPECT_EQ(PlayerPrefs::GetInt(prefs::kLaunchCount, -1), 1);
        EXPECT_EQ(PlayerPrefs::GetInt(prefs::kFirstRun, -1), 1);
        for (int p = 0; p < 2; ++p) {
            // The default name goes with the avatar, so the expected name is looked up by the
            // avatar index and not by the player's.
            EXPECT_EQ(g.playerNames[p], g.defaultNames[GameController::avatarIndex[p]]);
            EXPECT_EQ(g.controlScheme[p], ControlScheme::Drag);
            EXPECT_EQ(g.handedness[p], Handedness::Right);
        }
        EXPECT_TRUE(GameController::effectsOn && GameController::wrongBallWarning && GameController::pinchZoomOn &&
                    GameController::keepViewInPlacement);
        EXPECT_FALSE(GameController::sceneVariant);
        EXPECT_FLOAT_EQ(GameController::musicVolume, 0.75f);
        EXPECT_FLOAT_EQ(g.matchMusicFactor, 0.5f);
        EXPECT_FLOAT_EQ(g.aimSensitivity, 1.f);
        EXPECT_EQ(g.guideMode, 2);
        EXPECT_EQ(g.clothColour, 0);
        EXPECT_EQ(g.clothPattern, 0);
        EXPECT_EQ(GameController::gamesWonVsComputer + GameController::pottedTotal + GameController::secondsPlayed +
                      GameController::gamesFinished + GameController::bestTimedScore + GameController::bestOrderScore,
                  0);
        EXPECT_EQ(GameController::playTimeText, texts::kZeroDuration);
        // Nothing but the launch is stored by a first run that changes nothing.
        EXPECT_FALSE(PlayerPrefs::HasKey(prefs::kMusicVolume));
        PlayerPrefs::SetInt(prefs::kFirstRun, 7);  // so that a rewrite would show
    }
    // The first run has left its block by now, so this one starts from what the store kept: the
    // count goes on from 1 to 2.
    Launch second{dir.path()};
    EXPECT_EQ(second.g().launchCount, 2);
    EXPECT_EQ(PlayerPrefs::GetInt(prefs::kLaunchCount, -1), 2);
    EXPECT_EQ(PlayerPrefs::GetInt(prefs::kFirstRun, -1), 7) << "the marker is written once";
}

TEST(PreferenceRecord, OnlyAStoredOneIsAFlagThatIsSet) {
    struct Case {
        int stored;
        bool on;
    };
    // 2 and -1 separate a test for exactly 1 from a test for non-zero, which would read both as
    // on.
    for (const Case c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
        testing_support::TempDir dir;
        // The store has to be chosen before the flags are written. Launch then selects the same
        // directory again and must find them there.
        PlayerPrefs::SetDataDirectory(dir.path());
        for (auto key : {prefs::kEffectsOn, prefs::kWrongBallWarning, prefs::kPinchZoom, prefs::kKeepViewInPlacement})
            PlayerPrefs::SetInt(key, c.stored);
        Launch run{dir.path()};
        EXPECT_EQ(GameController::effectsOn, c.on) << c.stored;
        EXPECT_EQ(GameController::wrongBallWarning, c.on) << c.stored;
        EXPECT_EQ(GameController::pinchZoomOn, c.on) << c.stored;
        EXPECT_EQ(GameController::keepViewInPlacement, c.on) << c.stored;
    }
}

TEST(PreferenceRecord, TheSceneVariantIsStoredButStartsOffAgain) {
    testing_support::TempDir dir;
    {
        Launch run{dir.path()};
        run.g().SetSceneVariant(true);
        // The setter swaps the two scene objects at once, while the stored value is checked only
        // after SaveSettings.
        EXPECT_TRUE(run.g().variantObjectOn->activeSelf());
        EXPECT_FALSE(run.g().variantObjectOff->activeSelf());
        run.g().SaveSettings();
        EXPECT_EQ(PlayerPrefs::GetInt(prefs::kSceneVariant, -1), 1);
    }
    Launch again{dir.path()};
    EXPECT_FALSE(GameController::sceneVariant);
    EXPECT_TRUE(again.g().variantObjectOff->activeSelf());
    EXPECT_FALSE(again.g().variantObjectOn->activeSelf());
    // Starting with the variant off must not write that back: the stored 1 is still there after
    // the second launch.
    EXPECT_EQ(PlayerPrefs::GetInt(prefs::kSceneVariant, -1), 1);
}

TEST(PreferenceRecord, EveryLoadedKeyComesBackInTheNextProcess) {
    TestGame t;
    t.LoadAndSettle();
    GameController& g = *t.game;
    // Profiles as the set-up screens make them; the first name holds what could break a careless format
    // (the name field takes one line of at most twelve characters, so a line break never reaches the store
    // from it).
    const std::string oddName = "Zo\u00eb \"}{\"a\":\\";
    g.SelectPlayerMode(1);
    // The name is exactly twelve characters long, the most the field takes, and mixes a non-ASCII
    // letter with quotes, braces, a colon and a backslash.
    g.nameFields[0]->setText(oddName);
    // Padded with a no-break space in front and an ideographic space behind. Both are expected to
    // be trimmed, leaving "Bo".
    g.nameFields[1]->setText("\u00a0Bo\u3000");
    // EditPlayer picks the player that the next ChooseAvatar applies to, so the calls have to stay
    // in pairs. OpenCueChooser and ChooseCue below work the same way.
    g.EditPlayer(0);
    g.ChooseAvatar(kNoAvatar);
    g.EditPlayer(1);
    g.ChooseAvatar(4);
    g.SavePlayerNames();
    g.OpenCueChooser(0);
    g.ChooseCue(5);
    g.OpenCueChooser(1);
    g.ChooseCue(2);
    // Settings as the settings screen makes them, every one away from its default.
    g.CycleControlScheme(0);
    // Player 1 is moved two steps and player 0 one, so the two schemes differ and swapped players
    // would show.
    g.CycleControlScheme(1);
    g.CycleControlScheme(1);
    g.ToggleHandedness(1);
    g.SetSoundEffectsOn(false);
    g.SetMusicVolume(0.3f);
    g.SetMatchMusicFactor(0.2f);
    g.SetAimSensitivity(1.7f);
    g.CycleGuideMode();
    g.CycleGuideMode();
    // Both choices start at 0, so five and seven steps give the 5 and 7 expected below.
    for (int i = 0; i < 5; ++i) g.NextClothColor();
    for (int i = 0; i < 7; ++i) g.NextClothOverlay();
    g.SetWrongBallWarning(false);
    g.SetPinchZoom(false);
    g.SetKeepViewInHand(false);
    g.SetSceneVariant(true);
    g.SaveSettings();
    // Statistics: the two kept here through their own writers, the match result's straight into the store.
    GameController::pottedTotal = 42;
    g.ReportPottedTotal();
    GameController::secondsPlayed = 3661;
    g.UpdatePlayTime();
    // These four go into the store and into the static fields alike: the child loads the first,
    // while Loaded reads the second when it builds the expected record.
    PlayerPrefs::SetInt(prefs::kGamesWonVsComputer, 3);
    PlayerPrefs::SetInt(prefs::kGamesFinished, 8);
    PlayerPrefs::SetInt(prefs::kBestTimedScore, 1200);
    PlayerPrefs::SetInt(prefs::kBestOrderScore, 77);
    GameController::gamesWonVsComputer = 3;
    GameController::gamesFinished = 8;
    GameController::bestTimedScore = 1200;
    GameController::bestOrderScore = 77;
    // The other process sees only what has reached the file, so the values must be written out
    // before it starts.
    ASSERT_TRUE(PlayerPrefs::Save());

    nlohmann::json expected = Loaded(g);
    // The child's own start counts as one more launch.
    expected["launchCount"] = g.launchCount + 1;
    expected["variant"] = 0;  // stored, but never read back
    // These checks pin the expected record itself. If the setters above had done nothing, two
    // records full of defaults would still match each other.
    EXPECT_EQ(expected["names"][0], oddName);
    EXPECT_EQ(expected["names"][1], "Bo");
    EXPECT_EQ(expected["cloth"], 5);
    EXPECT_EQ(expected["pattern"], 7);
    const nlohmann::json loaded = RunChild(t.dataDir);
    ASSERT_TRUE(loaded.is_object()) << "the second run printed nothing readable";
    for (const auto& [key, value] : expected.items()) EXPECT_EQ(loaded[key], value) << key;
}

TEST(PreferenceRecord, DurationsReadInHoursMinutesAndSeconds) {
    const std::string h(texts::kHoursUnit), m(texts::kMinutesUnit), s(texts::kSecondsUnit);
    struct Case {
        int seconds;
        std::string text;
    };
    // Units that come to zero are left out, so 60 reads as one minute with no seconds and 3600 as
    // one hour alone. 3661 is 3600 + 60 + 1, 7322 is twice that, and a negative length reads like
    // zero.
    for (const Case& c : {Case{-5, std::string(texts::kZeroDuration)}, Case{0, std::string(texts::kZeroDuration)},
                          Case{59, "59" + s}, Case{60, "1" + m}, Case{3600, "1" + h},
                          Case{3661, "1" + h + "1" + m + "1" + s}, Case{7322, "2" + h + "2" + m + "2" + s}})
        EXPECT_EQ(GameController::FormatDuration(c.seconds), c.text) << c.seconds;
}

TEST(PreferenceRecord, PausedTimeIsNotPlayTime) {
    TestGame t;
    t.LoadAndSettle();
    GameController& g = *t.game;
    // Brings the counter up to the present first, so time played before the pause can't be booked
    // after it.
    g.UpdatePlayTime();
    const int before = GameController::secondsPlayed, stamp = g.playTimeStamp;
    const float pausedAt = eng::Time::time();
    // A time scale of zero stops the game clock, which is the clock play time is measured by.
    // RunFor goes on running frames all the same.
    eng::Time::setTimeScale(0.f);
    t.RunFor(5.f);
    g.UpdatePlayTime();
    EXPECT_EQ(GameController::secondsPlayed, before);
    // The stamp must stay put as well. It still marks the last whole second counted, and the
    // fraction after it is owed to the next update.
    EXPECT_EQ(g.playTimeStamp, stamp);
    eng::Time::setTimeScale(1.f);
    t.RunFor(2.5f);
    g.UpdatePlayTime();
    // Only the 2.5 s after the pause count (with the fraction the last stamp left over).
    const float since = eng::Time::time() - pausedAt;
    EXPECT_NEAR(since, 2.5f, 0.05f);
    // Whole seconds since the stamp are counted and the rest is carried over. With 0.8 s left from
    // before the pause, 0.8 + 2.5 is 3.3, so 3 are added; a carry below one second can't bring it
    // to 4, which gives the limit in the next check.
    EXPECT_EQ(GameController::secondsPlayed - before, static_cast<int>(std::floor(eng::Time::time() - stamp)));
    EXPECT_LE(GameController::secondsPlayed - before, 3);
}

TEST(PreferenceRecord, ResetStatisticsZeroesThemAndKeepsEverythingElse) {
    TestGame t;
    t.LoadAndSettle();
    GameController& g = *t.game;
    // Store and static fields both start at 9, so a reset that cleared only one side would be
    // caught.
    for (auto key : {prefs::kGamesWonVsComputer, prefs::kPottedTotal, prefs::kSecondsPlayed, prefs::kGamesFinished,
                     prefs::kBestTimedScore, prefs::kBestOrderScore})
        PlayerPrefs::SetInt(key, 9);
    GameController::gamesWonVsComputer = GameController::pottedTotal = GameController::secondsPlayed = 9;
    GameController::gamesFinished = GameController::bestTimedScore = GameController::bestOrderScore = 9;
    GameController::playTimeText = GameController::FormatDuration(9);
    // A setting away from its default of 0.75, saved as a control: it has to outlive the reset.
    g.SetMusicVolume(0.4f);
    g.SaveSettings();
    g.ResetStatistics();
    // With -1 as the fallback, reading 0 shows that the reset stores zeros and does not just
    // remove the keys.
    for (auto key : {prefs::kGamesWonVsComputer, prefs::kPottedTotal, prefs::kSecondsPlayed, prefs::kGamesFinished,
                     prefs::kBestTimedScore, prefs::kBestOrderScore})
        EXPECT_EQ(PlayerPrefs::GetInt(key, -1), 0) << key;
    EXPECT_EQ(GameController::gamesWonVsComputer + GameController::pottedTotal + GameController::secondsPlayed +
                  GameController::gamesFinished + GameController::bestTimedScore + GameController::bestOrderScore,
              0);
    EXPECT_EQ(GameController::playTimeText, texts::kZeroDuration);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(prefs::kMusicVolume, -1.f), 0.4f);
    EXPECT_EQ(PlayerPrefs::GetInt(prefs::kLaunchCount, -1), 1);
}

TEST(PreferenceRecord, AfterResettingEverythingTheNextRunIsAFirstLaunch) {
    testing_support::TempDir dir;
    std::string name;
    {
        Launch run{dir.path()};
        GameController& g = run.g();
        g.SetMusicVolume(0.2f);
        g.SaveSettings();
        PlayerPrefs::SetInt(prefs::kRated, 1);
        PlayerPrefs::SetInt(prefs::kBestOrderScore, 50);
        GameController::bestOrderScore = 50;
        name = g.playerNames[0];
        g.ResetAllData();
        // The run goes on with what it holds.
        EXPECT_FLOAT_EQ(GameController::musicVolume, 0.2f);
        EXPECT_EQ(g.launchCount, 1);
        // Unlike the music volume, the statistics held in memory are zeroed at once.
        EXPECT_EQ(GameController::bestOrderScore, 0);
    }
    Launch next{dir.path()};
    // The count starts again at 1, where a surviving record would have given 2.
    EXPECT_EQ(next.g().launchCount, 1);
    EXPECT_EQ(PlayerPrefs::GetInt(prefs::kFirstRun, -1), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey(prefs::kRated));
    EXPECT_EQ(GameController::bestOrderScore, 0);
    // This key is present with 0, while the rated marker above is gone altogether.
    EXPECT_EQ(PlayerPrefs::GetInt(prefs::kBestOrderScore, -1), 0);
    EXPECT_FLOAT_EQ(GameController::musicVolume, 0.75f) << "settings return to the store at their next save";
}

TEST(PreferenceRecord, LeavingTheProgramOnTheSettingsScreenStoresTheSettings) {
    struct Case {
        int screen;
        bool stored;
    };
    // The settings screen comes first, so values it stores would show up as a failure in the later
    // cases if they leaked into the next game's store.
    for (const Case c :
         {Case{names::kSettingsScreen, true}, Case{names::kMainMenuScreen, false}, Case{names::kPauseScreen, false}}) {
        TestGame t;
        t.LoadAndSettle();
        GameController& g = *t.game;
        t.game->GoToScreen(t.ScreenName(c.screen));
        // The change of screen has to finish before the quit, because what gets stored depends on
        // the screen that is current then.
        ASSERT_TRUE(t.SettleOn(t.ScreenName(c.screen)));
        g.NextClothColor();
        g.SetPinchZoom(false);
        // No case calls SaveSettings, so a stored value can only come from the handling of the
        // quit.
        t.engine.SendApplicationQuit();
        // One step from colour 0 stores 1 and the pinch flag turned off stores 0. On the other two
        // screens both keys must be missing, which reads as -1.
        EXPECT_EQ(PlayerPrefs::GetInt(prefs::kClothColour, -1), c.stored ? 1 : -1) << "screen " << c.screen;
        EXPECT_EQ(PlayerPrefs::GetInt(prefs::kPinchZoom, -1), c.stored ? 0 : -1) << "screen " << c.screen;
    }
}

}  // namespace
}  // namespace feltline
