// Start-up: from the built record to the main menu on show.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <limits>

#include "content/vocabulary/names.h"
#include "content/vocabulary/texts.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/platform/prefs.h"
#include "engine/render/camera.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/screens/message_banner.h"
#include "tests/game/test_scene.h"

namespace feltline {
namespace {

namespace n = names;
using testing::TestGame;

// Checked before the first tick, so these are the values from construction and not from start-up.
// Those read through GameController:: are static and outlive a single game: anything left by an
// earlier test in the same process would show here.
TEST(GameRecord, FreshRecordHasItsDefaults) {
    TestGame t;
    t.Load();  // constructed, not yet started
    const GameController& g = *t.game;
    EXPECT_TRUE(g.keepTurn);
    EXPECT_TRUE(g.shotAllowed);
    EXPECT_FALSE(g.ballsStopped || g.contactMade || g.foul || g.cueBallPocketed || g.cueBallRailTouched);
    EXPECT_EQ(g.playerGroup[0], BallGroup::Solids);
    EXPECT_EQ(g.playerGroup[1], BallGroup::Stripes);
    EXPECT_EQ(g.frameWinner, 0);
    EXPECT_FLOAT_EQ(g.multiplier, 1.f);
    EXPECT_EQ(g.cueBallSpot, eng::Vector3(0.f, 13.95f, -12.f));
    EXPECT_FLOAT_EQ(GameController::stopSpeed, 0.1f);
    EXPECT_TRUE(GameController::transitionActive);
    EXPECT_FLOAT_EQ(GameController::transitionProgress, 1.f);
    EXPECT_EQ(g.targetScreen, std::string(n::kNoScreen));
    EXPECT_EQ(g.frameOptions, (std::array<int, 3>{1, 3, 5}));
    EXPECT_EQ(g.clothColours[4], eng::Color::From255(255, 148, 0));
    // The rack tables name distinct spots.
    std::array<bool, kBallCount> seen{};
    // at() throws on a spot outside the table, which fails the test as well. Here every spot has
    // to be used.
    for (int s : g.rackOrder15) seen.at(s) = true;
    for (bool b : seen) EXPECT_TRUE(b);
    std::array<bool, kBallCount> seen9{};
    // This table need not fill all spots, so only repeats are looked for: exchange returns false
    // the first time a spot is marked and true the second.
    for (int s : g.rackOrder9) EXPECT_FALSE(std::exchange(seen9.at(s), true));
}

TEST(GameRecord, MatchIsWonAtMoreThanHalfTheFrames) {
    struct Case {
        int frames, wins;
        bool won;
    };
    for (const Case c : {Case{1, 1, true}, Case{1, 0, false}, Case{3, 1, false}, Case{3, 2, true}, Case{5, 2, false},
                         Case{5, 3, true}})
        EXPECT_EQ(MatchWon(c.wins, c.frames), c.won) << c.wins << " of " << c.frames;
}

TEST(GameStartup, EndsOnTheMainMenuWithNothingOfAMatchSetUp) {
    TestGame t;
    t.Load();
    t.Tick();
    const GameController& g = *t.game;
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.f);
    EXPECT_EQ(g.currentScreen, t.ScreenName(n::kMainMenuScreen));
    EXPECT_EQ(g.previousScreen, t.ScreenName(n::kMainMenuScreen));
    EXPECT_TRUE(t.Object(std::string(n::kScreenPrefix) + t.ScreenName(0)).activeSelf());
    for (int i = 1; i < kScreenCount; ++i)
        EXPECT_FALSE(t.Object(std::string(n::kScreenPrefix) + t.ScreenName(i)).activeSelf()) << "screen " << i;
    for (int i = 0; i < kBallCount; ++i) EXPECT_FALSE(g.balls[i]->activeSelf()) << "ball " << i + 1;
    for (int i = 0; i < kCueCount; ++i) EXPECT_FALSE(g.cueVariants[i]->activeSelf()) << "cue " << i;
    for (auto name : {n::kCueBallModel, n::kCueBallChild, n::kBallInHandObject, n::kType2TableObject,
                      n::kSettingsSceneObject, n::kMessageBanner, n::kBallInHandPanel, n::kMessagePanel, n::kHudPanel,
                      n::kAimControlsPrimary, n::kRatingPopup, n::kScoreText, n::kClockText, n::kHiddenAtStartObject})
        EXPECT_FALSE(t.Object(name).activeSelf()) << name;
    // The camera hangs under the menu anchor, which sits at its start pose.
    EXPECT_EQ(g.cameraTransform->parent(), g.menuCameraAnchor.get());
    EXPECT_EQ(g.menuCameraAnchor->position(), eng::Vector3(18.f, 25.6f, -31.f));
    EXPECT_EQ(g.aimAngles, eng::Vector2(0.f, 30.f));
    EXPECT_FALSE(g.frameRunning);
    EXPECT_EQ(g.framesPlayed, 0);
    EXPECT_FLOAT_EQ(g.uiScale, 1136.f / 480.f);
    // The name fields show the players' names.
    EXPECT_EQ(g.nameFields[0]->text(), g.playerNames[0]);
    EXPECT_EQ(g.singleNameField->text(), g.playerNames[0]);
    // The option markers went under the chosen options, drawn first among their siblings.
    EXPECT_EQ(g.frameOptionMarker->parent(), &t.Object(n::Numbered(n::kFrameOptionPrefix, 0)).transform());
    EXPECT_EQ(g.difficultyMarker->parent(), &t.Object(n::Numbered(n::kDifficultyPrefix, 1)).transform());
    EXPECT_EQ(g.frameOptionMarker->GetSiblingIndex(), 0);
    // Icons and avatars are loaded into their slots; the set-up screens show the players' avatars.
    for (int i = 0; i < kBallIconCount; ++i) EXPECT_NE(g.ballIcons[i], nullptr) << "icon " << i;
    for (int i = 0; i < kAvatarCount; ++i) EXPECT_NE(GameController::avatarSprites[i], nullptr) << "avatar " << i;
    EXPECT_EQ(g.avatarImages[1]->sprite, GameController::avatarSprites[GameController::avatarIndex[1]]);
    EXPECT_EQ(g.singleAvatarImage->sprite, GameController::avatarSprites[GameController::avatarIndex[0]]);
    EXPECT_NE(GameController::cushionClip, nullptr);
}

// The game scene starts seconds after the program (behind the loading scene): its first real-time step is
// one frame's, not the whole wait, so nothing run on real time jumps on the first frame.
TEST(GameStartup, TheFirstRealTimeStepIsOneFrameAfterAWait) {
    TestGame t;
    t.RunFor(3.f);
    t.Load();
    t.Tick();
    EXPECT_LT(GameController::unscaledDelta, 0.1f);
}

// 1024x768 and 2048x1536 both have a ratio of 1.33, so the decision goes by shape and not by size;
// 960x640 (1.5) and 1136x640 (1.78) keep full scale. Each case needs its own game, as the size is
// given when it is built.
TEST(GameStartup, FourThreeScreensHalveTheDisplay) {
    struct Case {
        int w, h;
        bool fourThree;
    };
    for (const Case c :
         {Case{1024, 768, true}, Case{2048, 1536, true}, Case{960, 640, false}, Case{1136, 640, false}}) {
        TestGame t(c.w, c.h);
        t.Load();
        t.Tick();
        EXPECT_EQ(t.game->isFourThreeScreen, c.fourThree) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(t.game->hudRoot->localScale().x, c.fourThree ? 0.5f : 1.f) << c.w << "x" << c.h;
    }
}

// Avatars and cues are drawn at random when nothing is stored, so several seeds are tried. The
// drawn name must be the default one belonging to the drawn avatar.
TEST(GameStartup, EmptyStoreDrawsAvatarsWithTheirNamesAndCues) {
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        TestGame t(1136, 640, seed);
        t.Load();
        t.Tick();
        const GameController& g = *t.game;
        for (int p = 0; p < 2; ++p) {
            const int avatar = GameController::avatarIndex[p];
            EXPECT_GE(avatar, 0);
            EXPECT_LT(avatar, 10);  // never the no-avatar picture
            EXPECT_EQ(g.playerNames[p], g.defaultNames[avatar]);
            EXPECT_GE(g.cueChoice[p], 0);
            EXPECT_LT(g.cueChoice[p], 5);
        }
        // Stays 1 in every round, which also relies on each TestGame beginning with an empty
        // store.
        EXPECT_EQ(g.launchCount, 1);
        EXPECT_EQ(eng::PlayerPrefs::GetInt(n::prefs::kLaunchCount, 0), 1);
    }
}

// The store is filled after the game object is built and before Load, so that start-up reads these
// values. Avatar 10 and cue 5 are accepted from the store although a draw does not produce them.
// The launch count goes from 4 to 5.
TEST(GameStartup, StoredProfileWins) {
    TestGame t;
    eng::PlayerPrefs::SetString(n::prefs::kPlayerName[0], "Stored One");
    eng::PlayerPrefs::SetString(n::prefs::kPlayerName[1], "Stored Two");
    eng::PlayerPrefs::SetInt(n::prefs::kAvatar[0], 10);
    eng::PlayerPrefs::SetInt(n::prefs::kAvatar[1], 3);
    eng::PlayerPrefs::SetInt(n::prefs::kCue[0], 5);
    eng::PlayerPrefs::SetInt(n::prefs::kLaunchCount, 4);
    t.Load();
    t.Tick();
    EXPECT_EQ(t.game->playerNames[0], "Stored One");
    EXPECT_EQ(t.game->playerNames[1], "Stored Two");
    EXPECT_EQ(GameController::avatarIndex[0], 10);
    EXPECT_EQ(GameController::avatarIndex[1], 3);
    EXPECT_EQ(t.game->cueChoice[0], 5);
    EXPECT_EQ(t.game->launchCount, 5);
}

// Each value lies outside its range, some by just one: avatar 11, avatar -1, cue 6, scheme 3.
// Avatars and cues fall back to what was drawn for this start, the other settings to fixed
// defaults. Each bad value is judged alone and does not stop the rest from loading.
TEST(GameStartup, DamagedStoredIndexesFallBackToTheirDefaults) {
    TestGame t;
    eng::PlayerPrefs::SetInt(n::prefs::kAvatar[0], 11);
    eng::PlayerPrefs::SetInt(n::prefs::kAvatar[1], -1);
    eng::PlayerPrefs::SetInt(n::prefs::kCue[1], 6);
    eng::PlayerPrefs::SetInt(n::prefs::kControlScheme[0], 3);
    eng::PlayerPrefs::SetInt(n::prefs::kGuideMode, 40);
    eng::PlayerPrefs::SetInt(n::prefs::kClothColour, 10);
    eng::PlayerPrefs::SetInt(n::prefs::kClothPattern, 99);
    eng::LogCapture log;
    t.Load();
    t.Tick();
    const GameController& g = *t.game;
    // Only the bound that the stored value broke is checked: the upper one for 11, the lower one
    // for -1.
    EXPECT_LT(GameController::avatarIndex[0], 10);  // the drawn avatar stays
    EXPECT_GE(GameController::avatarIndex[1], 0);
    EXPECT_LT(g.cueChoice[1], 5);
    EXPECT_EQ(g.controlScheme[0], ControlScheme::Drag);
    EXPECT_EQ(g.guideMode, 2);
    EXPECT_EQ(g.clothColour, 0);
    EXPECT_EQ(g.clothPattern, 0);
    EXPECT_TRUE(log.Contains("avatar0"));
    // Nothing stored is lost: the store keeps what it held.
    EXPECT_EQ(eng::PlayerPrefs::GetInt(n::prefs::kAvatar[0], 0), 11);
}

// Stored floats reach the aim and the mixer: outside their sliders' ranges, or not finite, they give way
// to the defaults, each with a log line, and the store keeps what it held.
TEST(GameStartup, StoredFloatsOutOfRangeFallBackToTheirDefaults) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float sensitivity, volume, factor;
        float wantSensitivity, wantVolume, wantFactor;
        int warnings;
    } cases[] = {
        {inf, 1.5f, nan, 1.f, 0.75f, 0.5f, 3},   {1e38f, -0.1f, -inf, 1.f, 0.75f, 0.5f, 3},
        {0.1f, nan, 1.01f, 1.f, 0.75f, 0.5f, 3}, {2.f, 0.f, 1.f, 2.f, 0.f, 1.f, 0},  // the ends of the ranges are kept
        {0.5f, 1.f, 0.f, 0.5f, 1.f, 0.f, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sensitivity);
        TestGame t;
        eng::PlayerPrefs::SetFloat(n::prefs::kAimSensitivity, c.sensitivity);
        eng::PlayerPrefs::SetFloat(n::prefs::kMusicVolume, c.volume);
        eng::PlayerPrefs::SetFloat(n::prefs::kMatchMusicFactor, c.factor);
        eng::LogCapture log;
        t.Load();
        t.Tick();
        EXPECT_EQ(t.game->aimSensitivity, c.wantSensitivity);
        EXPECT_EQ(GameController::musicVolume, c.wantVolume);
        EXPECT_EQ(t.game->matchMusicFactor, c.wantFactor);
        int warnings = 0;
        for (auto key : {n::prefs::kAimSensitivity, n::prefs::kMusicVolume, n::prefs::kMatchMusicFactor})
            warnings += log.Contains("'" + std::string(key) + "' holds");
        EXPECT_EQ(warnings, c.warnings) << log.text();
        EXPECT_EQ(std::isnan(eng::PlayerPrefs::GetFloat(n::prefs::kMatchMusicFactor, 0.f)), std::isnan(c.factor));
    }
}

TEST(GameStartup, LaunchCountAtItsTopStaysThere) {
    TestGame t;
    eng::PlayerPrefs::SetInt(n::prefs::kLaunchCount, std::numeric_limits<int>::max());
    t.Load();
    t.Tick();
    EXPECT_EQ(t.game->launchCount, std::numeric_limits<int>::max());
    EXPECT_EQ(eng::PlayerPrefs::GetInt(n::prefs::kLaunchCount, 0), std::numeric_limits<int>::max());
}

TEST(GameStartup, StoredNameWithLineBreaksIsTakenAsOneLine) {
    TestGame t;
    eng::PlayerPrefs::SetString(n::prefs::kPlayerName[0], "Ann\nBob\r\n");
    eng::LogCapture log;
    t.Load();
    t.Tick();
    EXPECT_EQ(t.game->playerNames[0], "AnnBob");
    EXPECT_EQ(t.game->nameFields[0]->text(), "AnnBob");
    EXPECT_TRUE(log.Contains("Ann\\nBob")) << log.text();
}

// A data folder that takes no writes does not stop start-up: the store goes on in memory, the log says
// so once, and a notice on the main menu tells the player once that settings will not be kept.
TEST(GameStartup, AFolderThatRefusesWritesStillReachesTheMainMenu) {
    TestGame t;
    const auto notAFolder = t.dataDir / "plain-file";
    std::ofstream(notAFolder) << "x";
    eng::PlayerPrefs::SetDataDirectory(notAFolder);
    eng::LogCapture log;
    t.Load();
    t.AllowStartupTrouble();  // the refused folder is logged as an error, on purpose
    t.Tick();
    const GameController& g = *t.game;
    EXPECT_EQ(g.currentScreen, t.ScreenName(n::kMainMenuScreen));
    EXPECT_TRUE(log.Contains("ready: the main menu is up")) << log.text();
    EXPECT_EQ(g.launchCount, 1);
    EXPECT_TRUE(eng::PlayerPrefs::InMemory());
    EXPECT_EQ(eng::PlayerPrefs::GetInt(n::prefs::kLaunchCount, 0), 1);
    EXPECT_TRUE(t.Object(n::kStoreNotice).activeSelf());
    EXPECT_TRUE(log.Contains("kept in memory for this run")) << log.text();
    int notices = 0;
    for (size_t at = log.text().find("notice: "); at != std::string::npos; at = log.text().find("notice: ", at + 1))
        ++notices;
    EXPECT_EQ(notices, 1);
    // Later writes are taken in memory without a word.
    EXPECT_NO_THROW(t.game->SavePlayerNames());
    EXPECT_EQ(notices, 1);
}

// A second running copy (here: the folder's lock held through another open of it) keeps its settings in
// memory, and its player is told so too.
TEST(GameStartup, ASecondCopyTellsItsPlayerThatSettingsAreNotKept) {
    TestGame t;
    const int held = open(t.dataDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);
    eng::PlayerPrefs::SetDataDirectory(t.dataDir);  // opened again, now held
    t.Load();
    t.Tick();
    close(held);
    EXPECT_EQ(t.game->currentScreen, t.ScreenName(n::kMainMenuScreen));
    EXPECT_TRUE(t.Object(n::kStoreNotice).activeSelf());
    EXPECT_FALSE(std::filesystem::exists(t.dataDir / eng::PlayerPrefs::kFileName));
}

// No file may grow while it lives, as on a full disk.
class FullDisk {
public:
    FullDisk() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGXFSZ, &ignore, &oldAction_);
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit none = old_;
        none.rlim_cur = 0;
        ok_ = setrlimit(RLIMIT_FSIZE, &none) == 0;
    }
    ~FullDisk() { Restore(); }
    void Restore() {
        if (!ok_) return;
        setrlimit(RLIMIT_FSIZE, &old_);
        sigaction(SIGXFSZ, &oldAction_, nullptr);
        ok_ = false;
    }
    bool ok() const { return ok_; }

private:
    rlimit old_{};
    struct sigaction oldAction_ {};
    bool ok_ = false;
};

// Play on a full disk: the names cannot be written, yet the match starts with them in memory, the
// player is told once, and they reach the file once there is room again.
TEST(GameStartup, AFullDiskStillStartsTheMatchWithTheNamesInMemory) {
    TestGame t;
    t.LoadAndSettle();
    t.game->SelectPlayerMode(1);
    t.game->GoToScreen(t.ScreenName(n::kMatchSetupScreen));
    ASSERT_TRUE(t.SettleOn(t.ScreenName(n::kMatchSetupScreen)));
    t.game->nameFields[0]->setText("Ann");
    t.game->nameFields[1]->setText("Bob");
    eng::LogCapture log;
    FullDisk full;
    ASSERT_TRUE(full.ok());
    t.game->StartNewRack();  // what Play does
    t.Tick();
    full.Restore();
    EXPECT_TRUE(t.game->balls[0]->activeSelf()) << "the rack was not set up";
    EXPECT_EQ(t.game->playerNames[0], "Ann");
    EXPECT_EQ(eng::PlayerPrefs::GetString(n::prefs::kPlayerName[1], ""), "Bob");
    EXPECT_TRUE(eng::PlayerPrefs::InMemory());
    EXPECT_TRUE(t.Object(n::kStoreNotice).activeSelf());
    EXPECT_TRUE(log.Contains("kept in memory for this run")) << log.text();
    t.Tick();
    std::ifstream file(t.dataDir / eng::PlayerPrefs::kFileName);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\"Bob\""), std::string::npos) << text;
}

TEST(GameStartup, BallSpotsAreTakenFromTheSceneBeforeTheBallsAreHidden) {
    TestGame t;
    t.Load();
    t.Tick();
    for (int i = 0; i < kBallCount; ++i) EXPECT_EQ(t.game->ballSpots[i], testing::RackSpot(i)) << "ball " << i + 1;
    t.game->gameType = GameType::EightBall;
    t.game->RackBalls(true);
    for (int i = 0; i < kBallCount; ++i) {
        EXPECT_TRUE(t.game->balls[i]->activeSelf());
        EXPECT_EQ(t.game->balls[i]->transform().position(), testing::RackSpot(i)) << "ball " << i + 1;
    }
}

TEST(GameStartup, AMissingSceneObjectIsLoggedAndStartUpGoesOn) {
    TestGame t;
    t.Load();
    t.Object(n::kCueBallPathMarker).setName("SomethingElse");  // used only by the aim guide, later
    t.AllowStartupTrouble();
    eng::LogCapture log;
    t.Tick();
    EXPECT_TRUE(log.Contains(std::string(n::kCueBallPathMarker)));
    EXPECT_EQ(t.game->currentScreen, t.ScreenName(n::kMainMenuScreen));
}

// The test scene's own guard: a scene that lacks an object start-up looks up, or whose start-up logs an
// error, fails the test at its first frame instead of going on half started.
TEST(TestSceneStartUp, AMissingObjectOrAnErrorFailsTheFirstFrame) {
    const auto firstFrameFault = [](const std::function<void(TestGame&)>& breakScene) -> std::string {
        TestGame t;
        t.Load();
        breakScene(t);
        try {
            t.Tick();
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return {};
    };
    EXPECT_NE(firstFrameFault([](TestGame& t) {
                  t.Object(n::kCueBallPathMarker).setName("SomethingElse");
              }).find(std::string(n::kCueBallPathMarker)),
              std::string::npos);
    // Without the rating popup, start-up's use of it ends start-up with an error (a missing reference).
    EXPECT_NE(
        firstFrameFault([](TestGame& t) { t.Object(n::kRatingPopup).setName("NoPopup"); }).find("missing reference"),
        std::string::npos);
    EXPECT_EQ(firstFrameFault([](TestGame&) {}), "") << "the untouched scene starts cleanly";
}

}  // namespace
}  // namespace feltline
