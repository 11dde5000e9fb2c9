// Temporary bodies of operations whose own change has not landed yet. Each is filled by a later change,
// which moves it to its own file and deletes it here. Most do nothing; a few do the least that lets a
// match be started from the menus and reach its break.
#include "content/names.h"
#include "content/texts.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/physics/physics.h"
#include "engine/platform/prefs.h"
#include "engine/ui/graphic.h"
#include "game/match/game_controller.h"
#include "game/match/scene_lookup.h"
#include "game/screens/message_banner.h"
#include "game/screens/message_dialog.h"

namespace feltline {

// ---- filled by a later change (game service)
void GameController::AuthenticatePlayer() {}

// ---- filled by a later change (settings screen)
void GameController::ShowPlayerSettings() {}
void GameController::ApplySceneVariant() {
    variantObjectOff->SetActive(!sceneVariant);
    variantObjectOn->SetActive(sceneVariant);
}
void GameController::ApplyMusicVolume(float factor) {
    musicSource->volume = musicVolume * factor;
}
void GameController::SelectMenuTab(int) {}

// ---- filled by a later change (links and promotion)
eng::Routine GameController::FetchLink() {
    co_return;
}
// The promotion panel's parts are found and hidden at start-up, so the main menu starts clear.
void GameController::FindPromotionObjects() {
    const auto find = FindSceneObject;
    promoLoadingPanel = find(names::kPromoLoadingPanel);
    promoSpinner = find(names::kPromoSpinner);
    promoErrorObject = find(names::kPromoErrorObject);
    promoPanel = find(names::kPromoPanel);
    eng::GameObject* image = find(names::kPromoImage);
    promoImage = image ? image->GetComponent<eng::RawImage>() : nullptr;
    promoCloseButton = find(names::kPromoCloseButton);
    promoLoadingPanel->SetActive(false);
    promoErrorObject->SetActive(false);
    promoPanel->SetActive(false);
    promoCloseButton->SetActive(false);
}

// ---- filled by a later change (dialogs)
void GameController::ShowMessageDialog(const std::string& text, const std::string& action) {
    MessageDialog::message = text;
    MessageDialog::cancelAction = action;
    MessageDialog::mode = 0;
    GoToScreen(screenNames[names::kDialogScreen]);
}
// Enough for the practice game's rack-cleared question and its two buttons.
void GameController::ShowConfirmDialog(const std::string& text, const std::string& cancelAction,
                                       const std::string& confirmAction, const std::array<std::string, 2>& labels) {
    MessageDialog::message = text;
    MessageDialog::cancelAction = cancelAction;
    MessageDialog::confirmAction = confirmAction;
    MessageDialog::buttonLabels = labels;
    MessageDialog::mode = 1;
    GoToScreen(screenNames[names::kDialogScreen]);
}
void GameController::OnDialogCancel() {
    if (!MessageDialog::cancelAction.empty()) Invoke(MessageDialog::cancelAction, 0.f);
    GoBack();
}
void GameController::OnDialogConfirm() {
    if (!MessageDialog::confirmAction.empty()) Invoke(MessageDialog::confirmAction, 0.f);
    GoBack();
}

// ---- filled by a later change (back key and pause): leaving the intro, stepping back through menus and
// leaving a match
void GameController::OnBackKey() {
    const auto screen = screenIndex.find(currentScreen);
    if (screen == screenIndex.end()) return;
    auto go = [&](int index) { GoToScreen(screenNames[index]); };
    switch (screen->second) {
        case names::kIntroScreen:
            showIntroScreen = false;
            if (!frameRunning) {
                CancelInvoke("AnnounceBreaker");
                Invoke("AnnounceBreaker", 1.f);
            }
            go(paused ? names::kPauseScreen : names::kInGameScreen);
            break;
        case names::kPlayMenuScreen:
        case names::kMoreMenuScreen:
        case names::kInfoMenuScreen:
        case names::kSoloSetupScreen:
        case names::kStatisticsScreen:
        case names::kSettingsScreen:
            go(names::kMainMenuScreen);
            slideTarget = 0.f;
            break;
        case names::kMatchSetupScreen:
            go(names::kPlayMenuScreen);
            break;
        case names::kAvatarScreen:
        case names::kCueChooserScreen:
            go(playerMode == 2 ? names::kSoloSetupScreen : names::kMatchSetupScreen);
            break;
        case names::kMatchResultScreen:
        case names::kSoloResultScreen:
            QuitToMainMenu();
            break;
        default:
            break;
    }
}
void GameController::QuitToMainMenu() {
    // A frame that ended has stored its time and pots already.
    if (!gameOver) {
        UpdatePlayTime();
        ReportPottedTotal();
    }
    paused = gameOver = false;
    eng::Time::setTimeScale(1.f);
    // Undoes the computer's suffix on the second name.
    playerNames[1] = eng::PlayerPrefs::GetString(names::prefs::kPlayerName[1], playerNames[1]);
    SetCameraView(0);
    RackBalls(false);
    cueBallModel->SetActive(false);
    cueBallChild->gameObject().SetActive(false);
    PlaceCue(false);
    ballInHandObject->SetActive(false);
    SetGuideLineMode(0);
    HideMessagePanel();
    CancelInvoke();
    // A computer shot held back for a banner of the left match must not reach the next one.
    aiShotDeferred = false;
    ApplyMusicVolume(menuMusicFactor);
    SetCameraEffectEnabled(false);
    GoToScreen(screenNames[names::kMainMenuScreen]);
    slideTarget = 0.f;
}
void GameController::QuitMatch() {
    QuitToMainMenu();
}

ENG_REGISTER_TYPE(GameController, eng::Behaviour) {
    type.Method("OnBackKey", &GameController::OnBackKey);
    type.Method("QuitToMainMenu", &GameController::QuitToMainMenu);
    type.Method("QuitMatch", &GameController::QuitMatch);
}

}  // namespace feltline
