// The settings screen and the cloth: filled from the store at start-up, each control acting at once,
// the cloth's shared material, the music levels and the two tab rows.
#include <gtest/gtest.h>

#include "content/vocabulary/asset_names.h"
#include "content/vocabulary/names.h"
#include "content/vocabulary/texts.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/platform/prefs.h"
#include "engine/platform/resources.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "tests/game/test_scene.h"

namespace feltline {
namespace {

namespace prefs = names::prefs;
using eng::PlayerPrefs;
using testing::TestGame;

// The tests compare textures by pointer, so they count on a repeated load of one numbered name
// giving the same object as the game's own load.
eng::Texture2D* Cloth(int n) {
    return eng::Resources::Load<eng::Texture2D>(assets::Numbered(assets::kClothTexturePrefix, n));
}
eng::Texture2D* Pattern(int n) {
    return eng::Resources::Load<eng::Texture2D>(assets::Numbered(assets::kPatternTexturePrefix, n));
}

struct SettingsScreen : ::testing::Test {
    void SetUp() override { t.LoadAndSettle(); }
    GameController& g() { return *t.game; }
    // The material is reached through the renderer, so the checks look at what the cloth is drawn
    // with and not at the controller's own fields.
    eng::Material& cloth() { return *g().clothRenderer->sharedMaterial(); }
    TestGame t;
};

TEST(SettingsStartUp, TheScreenShowsWhatTheStoreHolds) {
    TestGame t;
    // The store is filled before LoadAndSettle, because start-up reads it. Player 1's handedness
    // is stored but player 0's is not, so the loop below also checks that a missing key gives name
    // 0.
    PlayerPrefs::SetInt(prefs::kControlScheme[0], 0);
    PlayerPrefs::SetInt(prefs::kControlScheme[1], 1);
    PlayerPrefs::SetInt(prefs::kHandedness[1], 1);
    // From here on the values differ from the start-up defaults (guide mode 2, cloth 0, pattern 0,
    // volume 0.75, factor 0.5, sensitivity 1), so a screen that ignored the store would fail.
    PlayerPrefs::SetInt(prefs::kGuideMode, 3);
    PlayerPrefs::SetInt(prefs::kClothColour, 6);
    PlayerPrefs::SetInt(prefs::kClothPattern, 4);
    PlayerPrefs::SetFloat(prefs::kMusicVolume, 0.25f);
    PlayerPrefs::SetFloat(prefs::kMatchMusicFactor, 0.8f);
    PlayerPrefs::SetFloat(prefs::kAimSensitivity, 1.5f);
    t.LoadAndSettle();
    const GameController& g = *t.game;
    for (int p = 0; p < 2; ++p) {
        EXPECT_EQ(g.controlSchemeNames[p]->text, texts::kControlSchemeLabels[p]) << p;
        EXPECT_EQ(g.controlSchemeIcons[p]->sprite, g.controlSchemePictures[p]) << p;
        // A scale of -1 in x mirrors the second player's picture; the first player's stays as
        // drawn.
        EXPECT_EQ(g.controlSchemeIcons[p]->transform().localScale().x, p == 1 ? -1.f : 1.f) << p;
        EXPECT_EQ(g.handednessTexts[p]->text,
                  std::string(texts::kHandednessNames[p]) + std::string(texts::kHandednessSuffix));
    }
    EXPECT_EQ(g.guideModeName->text, texts::kGuideModeLabels[3]);
    EXPECT_EQ(g.guideModePreview->sprite, g.guideModePictures[3]);
    EXPECT_EQ(g.clothName->text, texts::kClothNames[6]);
    EXPECT_EQ(g.clothPatternName->text, std::string(texts::kPatternLabel) + "4");
    EXPECT_EQ(g.clothRenderer->sharedMaterial()->GetTexture(eng::Material::kPatternTexture), Pattern(4));
    EXPECT_FLOAT_EQ(g.musicVolumeSlider->value(), 0.25f);
    EXPECT_FLOAT_EQ(g.matchMusicSlider->value(), 0.8f);
    EXPECT_FLOAT_EQ(g.sensitivitySlider->value(), 1.5f);
    EXPECT_FLOAT_EQ(g.aimSensitivity, 1.5f);
    // The menus' level: the volume times 1.
    EXPECT_FLOAT_EQ(g.musicSource->volume, 0.25f);
    EXPECT_TRUE(g.pageRowA[0]->activeSelf());
    EXPECT_EQ(g.tabMarkerA->parent(), g.tabRowA[0].get());
}

TEST_F(SettingsScreen, SensitivityNearOneSnapsToOne) {
    struct Case {
        float moved, kept;
    };
    // The snapping band is open and reaches 0.08 to either side of 1: 0.921 is 0.079 away and
    // becomes 1, while 0.92 and 1.08 lie on the edges and are kept.
    for (const Case c : {Case{0.95f, 1.f}, Case{1.05f, 1.f}, Case{0.921f, 1.f}, Case{0.92f, 0.92f}, Case{1.08f, 1.08f},
                         Case{0.6f, 0.6f}, Case{1.9f, 1.9f}}) {
        // The slider already holds the raw value when the handler runs, so the handler has to
        // write the snapped one back: 0.95 on the slider must read 1 afterwards.
        g().sensitivitySlider->setValue(c.moved);  // as a drag would, then the handler
        g().SetAimSensitivity(c.moved);
        EXPECT_EQ(g().aimSensitivity, c.kept) << c.moved;
        EXPECT_EQ(g().sensitivitySlider->value(), c.kept) << c.moved;
    }
}

TEST_F(SettingsScreen, CyclingButtonsWrapToTheirFirstValue) {
    // Guide modes run from 0 to 3, so one press from the last gives 0. The second press shows that
    // the cycle carries on from there.
    g().guideMode = 3;
    g().CycleGuideMode();
    EXPECT_EQ(g().guideMode, 0);
    EXPECT_EQ(g().guideModeName->text, texts::kGuideModeLabels[0]);
    EXPECT_EQ(g().guideModePreview->sprite, g().guideModePictures[0]);
    g().CycleGuideMode();
    EXPECT_EQ(g().guideMode, 1);

    // Cloths run from 0 to 9.
    g().clothColour = 9;
    g().NextClothColor();
    EXPECT_EQ(g().clothColour, 0);
    EXPECT_EQ(g().clothName->text, texts::kClothNames[0]);

    // Patterns run from 0 to 10, where 0 means no pattern, so the cycle has eleven steps.
    g().clothPattern = 10;
    g().NextClothOverlay();
    EXPECT_EQ(g().clothPattern, 0);
    g().NextClothOverlay();
    EXPECT_EQ(g().clothPattern, 1);
    EXPECT_EQ(g().clothPatternName->text, std::string(texts::kPatternLabel) + "1");
}

TEST_F(SettingsScreen, EachClothSetsItsTextureAndTintOnTheSharedMaterial) {
    struct Case {
        int cloth, texture;
        eng::Color tint;
    };
    const eng::Color white = eng::Color::From255(255, 255, 255);
    // Cloths 0, 1 and 2 have a texture each and a white tint. Cloths 3, 5 and 9 share texture 3
    // and differ only in tint, so both properties must be checked.
    for (const Case& c :
         {Case{1, 1, white}, Case{2, 2, white}, Case{0, 0, white}, Case{5, 3, eng::Color::From255(255, 55, 40)},
          Case{3, 3, eng::Color::From255(211, 211, 211)}, Case{9, 3, eng::Color::From255(0, 240, 255)}}) {
        g().clothColour = c.cloth;
        g().ApplyClothColor();
        // Without this, a texture that failed to load would compare equal to an empty material
        // slot and the checks below would pass on two nulls.
        ASSERT_NE(Cloth(c.texture), nullptr) << "cloth texture " << c.texture;
        EXPECT_EQ(cloth().mainTexture, Cloth(c.texture)) << "cloth " << c.cloth;
        EXPECT_EQ(g().clothTexture, Cloth(c.texture));
        EXPECT_EQ(cloth().color, c.tint) << "cloth " << c.cloth;
        EXPECT_EQ(g().clothName->text, texts::kClothNames[c.cloth]);
    }
    // Pins the conversion behind the expected tints: each channel is divided by 255 and alpha is
    // 1.
    EXPECT_EQ(eng::Color::From255(255, 55, 40), eng::Color(1.f, 55.f / 255.f, 40.f / 255.f, 1.f));
}

TEST_F(SettingsScreen, PatternNoneClearsTheMaterialButKeepsTheLastTexture) {
    // A real pattern goes on first, so that choosing 0 has something to clear.
    g().clothPattern = 6;
    g().ApplyClothOverlay();
    ASSERT_NE(Pattern(6), nullptr);
    EXPECT_EQ(cloth().GetTexture(eng::Material::kPatternTexture), Pattern(6));
    g().clothPattern = 0;
    g().ApplyClothOverlay();
    EXPECT_EQ(cloth().GetTexture(eng::Material::kPatternTexture), nullptr);
    EXPECT_EQ(g().clothPatternName->text, texts::kNoPatternText);
    // The field still points at the last pattern after it is taken off, so only the material tells
    // whether a pattern shows.
    EXPECT_EQ(g().clothPatternTexture, Pattern(6));
}

// A damaged number never names a resource outside its family (and the loader refuses any name that
// leaves the asset folder, tested with the loader).
TEST_F(SettingsScreen, ADamagedClothNumberFallsBackToTheFirstCloth) {
    struct Case {
        int colour, pattern;
    };
    // The first two cases sit just outside the ranges at the top (10 for cloths, 11 for patterns)
    // and below zero; the last is far beyond them.
    for (const Case c : {Case{-4, -1}, Case{10, 11}, Case{1 << 30, 99}}) {
        // A new capture for each case, so that one case's log line cannot satisfy the next.
        eng::LogCapture log;
        g().clothColour = c.colour;
        g().clothPattern = c.pattern;
        g().ApplyClothColor();
        g().ApplyClothOverlay();
        // The stored numbers themselves are put back to 0, not just the look of the cloth.
        EXPECT_EQ(g().clothColour, 0);
        EXPECT_EQ(g().clothPattern, 0);
        EXPECT_EQ(cloth().mainTexture, Cloth(0));
        EXPECT_EQ(cloth().GetTexture(eng::Material::kPatternTexture), nullptr);
        EXPECT_TRUE(log.Contains("outside")) << c.colour;
    }
}

TEST_F(SettingsScreen, MatchMusicIsHeardOnlyFromThePauseMenu) {
    g().SetMusicVolume(0.8f);
    EXPECT_FLOAT_EQ(g().musicSource->volume, 0.8f) << "on the menus the music plays at its full level";
    g().SetMatchMusicFactor(0.25f);
    EXPECT_FLOAT_EQ(g().musicSource->volume, 0.8f) << "heard from the next match on";
    EXPECT_FLOAT_EQ(g().matchMusicFactor, 0.25f);
    g().paused = true;  // the settings opened from a match's pause menu
    g().SetMatchMusicFactor(0.5f);
    // Paused, the level is volume times factor: 0.8 x 0.5 = 0.4, then 0.6 x 0.5 = 0.3 once the
    // volume changes.
    EXPECT_FLOAT_EQ(g().musicSource->volume, 0.4f);
    g().SetMusicVolume(0.6f);
    EXPECT_FLOAT_EQ(g().musicSource->volume, 0.3f);
}

TEST_F(SettingsScreen, FlagsActAtOnceAndReachTheStoreOnlyWhenSaved) {
    g().SetSoundEffectsOn(false);
    g().SetWrongBallWarning(false);
    g().SetPinchZoom(false);
    g().SetKeepViewInHand(false);
    // These flags are static members, shared by every GameController rather than held by this one.
    EXPECT_FALSE(GameController::effectsOn || GameController::wrongBallWarning || GameController::pinchZoomOn ||
                 GameController::keepViewInPlacement);
    EXPECT_FALSE(PlayerPrefs::HasKey(prefs::kEffectsOn));
    g().SaveSettings();
    // The fallback of -1 tells a missing key from a flag stored as 0.
    for (auto key : {prefs::kEffectsOn, prefs::kWrongBallWarning, prefs::kPinchZoom, prefs::kKeepViewInPlacement})
        EXPECT_EQ(PlayerPrefs::GetInt(key, -1), 0) << key;
    // Turning one flag on again shows that saving writes the current value and overwrites the
    // earlier 0.
    g().SetPinchZoom(true);
    g().SaveSettings();
    EXPECT_EQ(PlayerPrefs::GetInt(prefs::kPinchZoom, -1), 1);
}

TEST_F(SettingsScreen, TheSceneVariantSwitchesBothObjectsAtOnce) {
    // Going on, off and on again covers a switch in both directions, whichever state the scene
    // starts in.
    for (bool on : {true, false, true}) {
        g().SetSceneVariant(on);
        EXPECT_EQ(g().variantObjectOn->activeSelf(), on);
        EXPECT_EQ(g().variantObjectOff->activeSelf(), !on);
    }
}

TEST_F(SettingsScreen, ATabRowShowsOnePageWithItsMarkerUnderTheTab) {
    // Something already under each tab, so that the marker's place among siblings shows; each row is
    // tried while its screen shows, so that switching the marker on reaches what it holds.
    for (auto& tab : g().tabRowA) t.scene->CreateObject("Caption", tab.get());
    for (auto& tab : g().tabRowB) t.scene->CreateObject("Caption", tab.get());
    g().GoToScreen(t.ScreenName(names::kInfoMenuScreen));
    ASSERT_TRUE(t.SettleOn(t.ScreenName(names::kInfoMenuScreen)));
    // The count is read again before each switch, so an enable caused by adding the counter is not
    // included.
    auto& markerB = g().tabMarkerB->gameObject().AddComponent<testing::EnableCounter>();
    // The last page comes first and page 1 is left showing, which the out-of-range check below
    // relies on.
    for (int page : {4, 1}) {
        const int before = markerB.enables;
        g().SelectMenuTab(page);
        for (int j = 0; j < 5; ++j) EXPECT_EQ(g().pageRowB[j]->activeSelf(), j == page) << page << "/" << j;
        EXPECT_EQ(g().tabMarkerB->parent(), g().tabRowB[page].get());
        // With a caption already under the tab, a marker merely appended would not be at index 0.
        // As first sibling it is drawn beneath the caption.
        EXPECT_EQ(g().tabMarkerB->GetSiblingIndex(), 0);
        EXPECT_EQ(markerB.enables, before + 1) << "switched off and on, so its grow-in starts again";
    }
    eng::LogCapture log;
    // Row B has pages 0 to 4, so 5 is the first number past its end.
    g().SelectMenuTab(5);  // no such page: nothing changes
    EXPECT_TRUE(g().pageRowB[1]->activeSelf());
    EXPECT_TRUE(log.Contains("no page"));

    g().GoToScreen(t.ScreenName(names::kSettingsScreen));
    ASSERT_TRUE(t.SettleOn(t.ScreenName(names::kSettingsScreen)));
    auto& markerA = g().tabMarkerA->gameObject().AddComponent<testing::EnableCounter>();
    // The order visits all four pages and never picks the one just selected, so each step is a
    // real change.
    for (int page : {2, 0, 3, 1}) {
        const int before = markerA.enables;
        g().SelectSettingsTab(page);
        for (int j = 0; j < 4; ++j) EXPECT_EQ(g().pageRowA[j]->activeSelf(), j == page) << page << "/" << j;
        EXPECT_EQ(g().tabMarkerA->parent(), g().tabRowA[page].get());
        EXPECT_EQ(g().tabMarkerA->GetSiblingIndex(), 0);
        EXPECT_EQ(markerA.enables, before + 1);
    }
}

}  // namespace
}  // namespace feltline
