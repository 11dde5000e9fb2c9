// Leaving a match for the main menu, restarting it, and quitting the program.
#include "content/vocabulary/names.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/platform/application.h"
#include "engine/platform/prefs.h"
#include "game/match/game_controller.h"
#include "game/screens/message_banner.h"

namespace feltline {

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
    SetCameraView(CameraView::Menu);
    RackBalls(false);
    cueBallModel->SetActive(false);
    cueBallChild->gameObject().SetActive(false);
    PlaceCue(false);
    ballInHandObject->SetActive(false);
    SetGuideLineMode(0);
    HideMessagePanel();
    // Nothing of the left match may act on the menu: neither the controller's timers (icons, the
    // breaker's announcement, the computer's thinking and stroke) nor the banner, which goes without its
    // call back and without its own hide timer.
    CancelInvoke();
    messageBanner->CancelInvoke();
    MessageBanner::message.clear();
    messageBannerObject->SetActive(false);
    // A computer shot held back for a banner of the left match must not reach the next one.
    aiShotDeferred = false;
    ApplyMusicVolume(menuMusicFactor);
    SetCameraEffectEnabled(false);
    GoToScreen(screenNames[names::kMainMenuScreen]);
    slideTarget = 0.f;
    eng::Log::Info("match left for the main menu");
    MaybeAskForRating();
}

void GameController::RestartMatch() { StartNewMatch(); }

void GameController::QuitMatch() { QuitToMainMenu(); }

void GameController::QuitApplication() {
    // The settings screen's changes are stored as the program ends (OnApplicationQuit), whatever ends it.
    eng::Log::Info("quitting");
    eng::Application::Quit();
}

ENG_REGISTER_TYPE(GameController, eng::Behaviour) {
    type.Method("QuitToMainMenu", &GameController::QuitToMainMenu);
    type.Method("RestartMatch", &GameController::RestartMatch);
    type.Method("QuitMatch", &GameController::QuitMatch);
    type.Method("QuitApplication", &GameController::QuitApplication);
}

}  // namespace feltline
