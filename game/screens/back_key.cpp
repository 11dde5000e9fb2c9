// What the back key does on each screen (the intro's tap counts as the back key), and the two ways into
// the settings screen that the back key on it undoes.
#include <utility>

#include "content/vocabulary/names.h"
#include "content/vocabulary/texts.h"
#include "engine/core/registry.h"
#include "engine/ui/event_system.h"
#include "game/match/game_controller.h"
#include "game/screens/message_dialog.h"

namespace feltline {

namespace {
constexpr float kAnnounceAfterIntro = 1.f;  // seconds from leaving the intro to the breaker's banner
constexpr const char* kAnnounceBreaker = "AnnounceBreaker";
constexpr const char* kQuitApplication = "QuitApplication";
constexpr const char* kTogglePause = "TogglePause";

// The back key's actions, by screen index.
enum BackAction : int {
    kAskToQuit = 0,
    kPlayMenuBack = 1,
    kMoreMenuBack = 2,
    kMenuBackAndSlide = 3,
    kStatisticsBack = 4,
    kMatchSetupBack = 5,
    kAvatarBack = 6,
    kCueChooserBack = 7,
    kSettingsBack = 8,
    kPause = 9,
    kResume = 10,
    kLeaveResult = 11,
    kCancelDialog = 12,
    kLeaveIntro = 13,
};
constexpr std::pair<int, BackAction> kBackActions[kScreenCount] = {
    {names::kMainMenuScreen, kAskToQuit},
    {names::kPlayMenuScreen, kPlayMenuBack},
    {names::kMoreMenuScreen, kMoreMenuBack},
    {names::kInfoMenuScreen, kMenuBackAndSlide},
    {names::kSoloSetupScreen, kMenuBackAndSlide},
    {names::kStatisticsScreen, kStatisticsBack},
    {names::kMatchSetupScreen, kMatchSetupBack},
    {names::kAvatarScreen, kAvatarBack},
    {names::kCueChooserScreen, kCueChooserBack},
    {names::kSettingsScreen, kSettingsBack},
    {names::kInGameScreen, kPause},
    {names::kPauseScreen, kResume},
    {names::kMatchResultScreen, kLeaveResult},
    {names::kSoloResultScreen, kLeaveResult},
    {names::kDialogScreen, kCancelDialog},
    {names::kIntroScreen, kLeaveIntro},
};

// While a player types a name on the set-up screen the back key belongs to the field.
bool NameFieldHasFocus() {
    const eng::EventSystem* events = eng::EventSystem::current();
    const eng::GameObject* focused = events ? events->currentSelectedGameObject() : nullptr;
    if (!focused) return false;
    for (int p = 0; p < kPlayerCount; ++p)
        if (focused->name() == names::Numbered(names::kNameFieldPrefix, p)) return true;
    return false;
}
}  // namespace

void GameController::OnBackKey() {
    if (currentScreen.empty()) return;
    // A move already under way decides what comes next: acting on the screen being left would, for
    // instance, turn a pause straight off again or put the pause menu in place of a frame's result.
    if (targetScreen != names::kNoScreen) return;
    if (backKeyTable.empty())
        for (const auto& [screen, action] : kBackActions) backKeyTable[screenNames[screen]] = action;
    const auto entry = backKeyTable.find(currentScreen);
    if (entry == backKeyTable.end()) return;

    auto go = [&](int screen) { GoToScreen(screenNames[screen]); };
    auto setupScreen = [&] {
        return playerMode == PlayerMode::OnePlayer ? names::kSoloSetupScreen : names::kMatchSetupScreen;
    };
    switch (entry->second) {
        case kAskToQuit:
            ShowConfirmDialog(std::string(texts::kQuitQuestion), "", kQuitApplication, MessageDialog::StandardLabels());
            break;
        case kPlayMenuBack:
        case kMoreMenuBack:
            go(names::kMainMenuScreen);
            break;
        case kStatisticsBack:
            if (paused) {
                go(names::kPauseScreen);
                break;
            }
            [[fallthrough]];
        case kMenuBackAndSlide:
            go(names::kMainMenuScreen);
            slideTarget = 0.f;
            break;
        case kMatchSetupBack:
            if (NameFieldHasFocus()) break;
            go(names::kPlayMenuScreen);
            slideTarget = 0.f;
            break;
        case kCueChooserBack:
            if (paused) {
                go(names::kPauseScreen);
                break;
            }
            [[fallthrough]];
        case kAvatarBack:
            go(setupScreen());
            break;
        case kSettingsBack:
            SaveSettings();
            if (paused) {
                go(names::kPauseScreen);
            } else if (settingsFromMenu) {
                go(names::kMatchSetupScreen);
                settingsFromMenu = false;
            } else {
                go(names::kMainMenuScreen);
                slideTarget = 0.f;
            }
            settingsSceneObject->SetActive(false);
            break;
        case kPause:
            OpenPauseMenu();
            break;
        case kResume:
            // Play resumes at the midpoint, as the in-game display comes back.
            go(names::kInGameScreen);
            InvokeAfterFade(kTogglePause);
            break;
        case kLeaveResult:
            QuitToMainMenu();
            break;
        case kCancelDialog:
            OnDialogCancel();
            break;
        case kLeaveIntro:
            showIntroScreen = false;
            if (!frameRunning) {
                CancelInvoke(kAnnounceBreaker);
                Invoke(kAnnounceBreaker, kAnnounceAfterIntro);
            }
            go(paused ? names::kPauseScreen : names::kInGameScreen);
            break;
    }
}

void GameController::OpenSettings() {
    GoToScreen(screenNames[names::kSettingsScreen]);
    settingsSceneObject->SetActive(true);
}

void GameController::OpenSettingsAndReturn() {
    OpenSettings();
    settingsFromMenu = true;
}

ENG_REGISTER_TYPE(GameController, eng::Behaviour) {
    type.Method("OnBackKey", &GameController::OnBackKey);
    type.Method("OpenSettings", &GameController::OpenSettings);
    type.Method("OpenSettingsAndReturn", &GameController::OpenSettingsAndReturn);
}

}  // namespace feltline
