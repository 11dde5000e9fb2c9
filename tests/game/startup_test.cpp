// Start-up: from the built record to the main menu on show.
#include <gtest/gtest.h>

#include "content/names.h"
#include "content/texts.h"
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
    for (int s : g.rackOrder15) seen.at(s) = true;
    for (bool b : seen) EXPECT_TRUE(b);
    std::array<bool, kBallCount> seen9{};
    for (int s : g.rackOrder9) EXPECT_FALSE(std::exchange(seen9.at(s), true));
}

TEST(GameRecord, MatchIsWonAtMoreThanHalfTheFrames) {
    struct Case {
        int frames, wins;
        bool won;
    };
    for (const Case c : {Case{1, 1, true}, Case{1, 0, false}, Case{3, 1, false}, Case{3, 2, true},
                         Case{5, 2, false}, Case{5, 3, true}})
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
        EXPECT_FALSE(t.Object(std::string(n::kScreenPrefix) + t.ScreenName(i)).activeSelf())
            << "screen " << i;
    for (int i = 0; i < kBallCount; ++i) EXPECT_FALSE(g.balls[i]->activeSelf()) << "ball " << i + 1;
    for (int i = 0; i < kCueCount; ++i) EXPECT_FALSE(g.cueVariants[i]->activeSelf()) << "cue " << i;
    for (auto name :
         {n::kCueBallModel, n::kCueBallChild, n::kBallInHandObject, n::kType2TableObject,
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
    for (int i = 0; i < kAvatarCount; ++i)
        EXPECT_NE(GameController::avatarSprites[i], nullptr) << "avatar " << i;
    EXPECT_EQ(g.avatarImages[1]->sprite, GameController::avatarSprites[GameController::avatarIndex[1]]);
    EXPECT_EQ(g.singleAvatarImage->sprite, GameController::avatarSprites[GameController::avatarIndex[0]]);
    EXPECT_NE(GameController::cushionClip, nullptr);
}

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
        EXPECT_EQ(g.launchCount, 1);
        EXPECT_EQ(eng::PlayerPrefs::GetInt(n::prefs::kLaunchCount, 0), 1);
    }
}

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

TEST(GameStartup, BallSpotsAreTakenFromTheSceneBeforeTheBallsAreHidden) {
    TestGame t;
    t.Load();
    t.Tick();
    for (int i = 0; i < kBallCount; ++i)
        EXPECT_EQ(t.game->ballSpots[i], testing::RackSpot(i)) << "ball " << i + 1;
    t.game->gameType = 0;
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
    eng::LogCapture log;
    t.Tick();
    EXPECT_TRUE(log.Contains(std::string(n::kCueBallPathMarker)));
    EXPECT_EQ(t.game->currentScreen, t.ScreenName(n::kMainMenuScreen));
}

}  // namespace
}  // namespace feltline
