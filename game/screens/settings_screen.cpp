// The settings screen: filled once at start-up, then every slider, toggle and button acts at once on the
// controller's fields and keeps its own widget current. The settings reach the store when the screen is
// left (the back key), or when the program ends while it shows.
#include <algorithm>

#include "content/vocabulary/names.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "game/match/game_controller.h"

namespace feltline {

namespace {
// Aim sensitivity this close to 1 (bounds excluded) snaps the slider to its centre.
constexpr float kSensitivitySnapLow = 0.92f;
constexpr float kSensitivitySnapHigh = 1.08f;

// One page of a tab row on show, the row's marker under its tab, drawn behind the tab's caption and
// switched off and on so that what starts on enabling (a grow-in) starts again.
template <size_t N>
void ShowTab(std::array<eng::Ref<eng::GameObject>, N>& pages, std::array<eng::Ref<eng::Transform>, N>& tabs,
             eng::Ref<eng::Transform>& marker, int page, std::string_view row) {
    if (page < 0 || page >= static_cast<int>(N)) {
        eng::Log::Warning(row, ": no page ", page);
        return;
    }
    for (int j = 0; j < static_cast<int>(N); ++j) pages[j]->SetActive(j == page);
    marker->SetParent(tabs[page].get(), false);
    marker->SetAsFirstSibling();
    marker->gameObject().SetActive(false);
    marker->gameObject().SetActive(true);
}
}  // namespace

void GameController::ShowPlayerSettings() {
    for (int p = 0; p < kPlayerCount; ++p) ShowControlScheme(p);
    for (int p = 0; p < kPlayerCount; ++p) ShowHandedness(p);
    ApplyClothColor();
    ApplyClothOverlay();
    guideModePreview->sprite = guideModePictures[guideMode];
    guideModeName->text = guideModeLabels[guideMode];
    // Setting a slider runs its handler as a drag would; the handlers keep these values as they are.
    musicVolumeSlider->setValue(musicVolume);
    matchMusicSlider->setValue(matchMusicFactor);
    sensitivitySlider->setValue(aimSensitivity);
    SelectSettingsTab(0);
}

void GameController::ApplySceneVariant() {
    if (sceneVariant) {
        variantObjectOn->SetActive(true);
        variantObjectOff->SetActive(false);
    } else {
        variantObjectOff->SetActive(true);
        variantObjectOn->SetActive(false);
    }
}

void GameController::ApplyMusicVolume(float factor) { musicSource->volume = musicVolume * factor; }

void GameController::SelectSettingsTab(int page) { ShowTab(pageRowA, tabRowA, tabMarkerA, page, "settings tabs"); }

void GameController::SelectMenuTab(int page) { ShowTab(pageRowB, tabRowB, tabMarkerB, page, "menu tabs"); }

void GameController::CycleGuideMode() {
    guideMode = guideMode + 1 >= static_cast<int>(guideModeLabels.size()) ? 0 : guideMode + 1;
    guideModePreview->sprite = guideModePictures[guideMode];
    guideModeName->text = guideModeLabels[guideMode];
}

// Opened from the pause menu the match's level is heard; from the menus, the menus' level.
void GameController::SetMusicVolume(float value) {
    musicVolume = value;
    ApplyMusicVolume(paused ? matchMusicFactor : menuMusicFactor);
}

void GameController::SetMatchMusicFactor(float value) {
    matchMusicFactor = value;
    if (paused) ApplyMusicVolume(value);  // outside a match it is heard from the next match on
}

void GameController::SetAimSensitivity(float value) {
    if (value > kSensitivitySnapLow && value < kSensitivitySnapHigh) {
        sensitivitySlider->setValue(1.f);
        aimSensitivity = 1.f;
    } else {
        aimSensitivity = value;
    }
}

void GameController::SetSceneVariant(bool on) {
    sceneVariant = on;
    if (variantObjectOn && variantObjectOff) ApplySceneVariant();
}

void GameController::SetSoundEffectsOn(bool on) { effectsOn = on; }

void GameController::SetWrongBallWarning(bool on) { wrongBallWarning = on; }

void GameController::SetPinchZoom(bool on) { pinchZoomOn = on; }

void GameController::SetKeepViewInHand(bool on) { keepViewInPlacement = on; }

// Closing the window or quitting while the settings show keeps the changes, as leaving the screen would.
void GameController::OnApplicationQuit() {
    if (currentScreen != screenNames[names::kSettingsScreen]) return;
    eng::Log::Info("settings: the program ends on the settings screen");
    SaveSettings();
}

ENG_REGISTER_TYPE(GameController, eng::Behaviour) {
    type.Method("ShowPlayerSettings", &GameController::ShowPlayerSettings);
    type.Method("ApplySceneVariant", &GameController::ApplySceneVariant);
    type.Method("ApplyMusicVolume", &GameController::ApplyMusicVolume);
    type.Method("SelectSettingsTab", &GameController::SelectSettingsTab);
    type.Method("SelectMenuTab", &GameController::SelectMenuTab);
    type.Method("CycleGuideMode", &GameController::CycleGuideMode);
    type.Method("SetMusicVolume", &GameController::SetMusicVolume);
    type.Method("SetMatchMusicFactor", &GameController::SetMatchMusicFactor);
    type.Method("SetAimSensitivity", &GameController::SetAimSensitivity);
    type.Method("SetSceneVariant", &GameController::SetSceneVariant);
    type.Method("SetSoundEffectsOn", &GameController::SetSoundEffectsOn);
    type.Method("SetWrongBallWarning", &GameController::SetWrongBallWarning);
    type.Method("SetPinchZoom", &GameController::SetPinchZoom);
    type.Method("SetKeepViewInHand", &GameController::SetKeepViewInHand);
    type.Method("OnApplicationQuit", &GameController::OnApplicationQuit);
}

}  // namespace feltline
