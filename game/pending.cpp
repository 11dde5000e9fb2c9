// Temporary bodies of operations whose own change has not landed yet. Each is filled by a later change,
// which moves it to its own file and deletes it here. Most do nothing; a few do the least that lets a
// match be started from the menus and reach its break.
#include "content/names.h"
#include "content/texts.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/ui/graphic.h"
#include "game/match/game_controller.h"
#include "game/screens/fade_panel.h"
#include "game/screens/message_banner.h"
#include "game/screens/message_dialog.h"

namespace feltline {


// ---- filled by a later change (pocketing rules and first-contact fouls): an object ball pocketed leaves
// the table and is counted
void GameController::OnTriggerEnter(eng::Collider&) {}
void GameController::OnBallPocketed(int ballNumber) {
    if (gameOver || ballNumber < 1 || ballNumber > kBallCount) return;
    balls[ballNumber - 1]->SetActive(false);
    ballBodies[ballNumber - 1]->setConstraints(ballBodies[ballNumber - 1]->constraints() | kFreezePositionY);
    ++pocketedThisRack;
}
void GameController::CheckFirstContact(int) {}

// ---- filled by a later change (game service)
void GameController::AuthenticatePlayer() {}

// ---- filled by a later change (ball in hand)
void GameController::MoveBallInHand() {}
void GameController::UpdateHandLift() {}

// ---- filled by a later change (camera views): re-parenting and the tilt easing, so the menu view glides
void GameController::SetCameraView(int view) {
    eng::Transform* anchors[] = {menuCameraAnchor.get(), aimCameraAnchor.get(), topCameraAnchor.get(),
                                 opponentCameraAnchor.get(), orbitCameraAnchor.get()};
    if (view < 0 || view > 4) return;
    cameraTransform->SetParent(anchors[view], true);
    if (eng::Camera* camera = eng::Camera::main())
        camera->setProjectionMatrix(view == 2 ? orthoProjection : perspectiveProjection);
}
void GameController::EaseCameraTilt(float smoothTime) {
    eng::Vector3 e = cameraTransform->localEulerAngles();
    const float dt = eng::Time::deltaTime();
    for (int i = 0; i < 3; ++i)
        if (e[i] > 0.0001f)
            e[i] = eng::Mathf::SmoothDampAngle(e[i], 0.00001f, cameraAngleVelocity[i], smoothTime,
                                               eng::Mathf::Infinity, dt);
    cameraTransform->setLocalEulerAngles(e);
}
void GameController::ResetCueAndCamera() {
    cameraView = savedCameraView;
    SetCameraView(cameraView);
}
void GameController::SetCameraEffectEnabled(bool) {}

// ---- filled by a later change (in-game display)
void GameController::LayoutHudForHand() {}
std::string GameController::FormatClock(int seconds) {
    const int s = seconds % 60;
    return std::to_string(seconds / 60) + std::string(texts::kClockSeparator) +
           (s < 10 ? std::string(texts::kClockLeadingZero) : std::string()) + std::to_string(s);
}
void GameController::ShowMessagePanel(const std::string& text) {
    messageText->text = text;
    messagePanel->SetActive(true);
}
void GameController::HideMessagePanel() {
    messagePanel->SetActive(false);
}
void GameController::CycleBallOnIcon() {}
void GameController::ShowGroupIcon() {}
float FadePanel::baseX = 0.f;
void FadePanel::Show() {}
void FadePanel::Hide() {
    value = 1.f;
    target = 0.f;
}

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
void GameController::FindPromotionObjects() {}

// ---- filled by a later change (player set-up): enough for the menus to choose a game and start it
void GameController::SelectGameType(int type) {
    gameType = type;
}
void GameController::SelectPlayerMode(int mode) {
    playerMode = mode;
}
void GameController::SetMatchLength(int optionIndex) {
    frameOptionIndex = optionIndex;
}

// ---- filled by a later change (dialogs)
void GameController::ShowMessageDialog(const std::string& text, const std::string& action) {
    MessageDialog::message = text;
    MessageDialog::cancelAction = action;
    MessageDialog::mode = 0;
    GoToScreen(screenNames[names::kDialogScreen]);
}

// ---- filled by a later change (end-of-shot decision): its opening steps, which every call runs
void GameController::ResolveShot() {
    if (gameOver) return;
    messagePrefix.clear();
    if (cueBallPocketed) {
        cueBall->setPosition(cueBallSpot);
        cueBallBody->setVelocity(eng::Vector3::zero());
        cueBallBody->setConstraints(cueBallBody->constraints() | kFreezePositionY);
    }
    if (frameRunning && playerMode != 2) hudPanel->SetActive(true);
}
void GameController::StartBallInHand() {
    ballInHand = true;
}
void GameController::SetBallsKinematic(bool on, int exceptIndex) {
    for (int i = 0; i < kBallCount; ++i)
        if (i != exceptIndex && balls[i]->activeSelf()) ballBodies[i]->setIsKinematic(on);
}
void GameController::BeginComputerTurn() {
    if (autoOpponentView && !opponentTurn) SetCameraView(3);
    opponentTurn = true;
    ShowMessagePanel(std::string(texts::kComputerTurnNote));
    aimControlsPrimary->SetActive(false);
    aimControlsSecondary->SetActive(false);
    cuePullBack = 0.f;
    if (MessageBanner::message.empty())
        AiScheduleShot();
    else
        aiShotDeferred = true;
}

// ---- filled by a later change (computer opponent): the computer does not play yet
void GameController::AiScheduleShot() {
    aiShotDeferred = false;
}

// ---- filled by a later change (frame result)
void GameController::ShowFrameResult() {}

// ---- filled by a later change (back key and pause): leaving the intro and stepping back through menus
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
    paused = gameOver = false;
    eng::Time::setTimeScale(1.f);
    SetCameraView(0);
    RackBalls(false);
    cueBallModel->SetActive(false);
    cueBallChild->gameObject().SetActive(false);
    ballInHandObject->SetActive(false);
    HideMessagePanel();
    CancelInvoke();
    // A computer shot held back for a banner of the left match must not reach the next one.
    aiShotDeferred = false;
    ApplyMusicVolume(menuMusicFactor);
    GoToScreen(screenNames[names::kMainMenuScreen]);
    slideTarget = 0.f;
}

ENG_REGISTER_TYPE(GameController, eng::Behaviour) {
    type.Method("CycleBallOnIcon", &GameController::CycleBallOnIcon);
    type.Method("ShowGroupIcon", &GameController::ShowGroupIcon);
    type.Method("SelectGameType", &GameController::SelectGameType);
    type.Method("SelectPlayerMode", &GameController::SelectPlayerMode);
    type.Method("SetMatchLength", &GameController::SetMatchLength);
    type.Method("OnBackKey", &GameController::OnBackKey);
    type.Method("QuitToMainMenu", &GameController::QuitToMainMenu);
    type.Method("AiScheduleShot", &GameController::AiScheduleShot);
}

}  // namespace feltline
