// The pause menu with its status line, and pausing and resuming play.
#include "content/vocabulary/names.h"
#include "content/vocabulary/texts.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/platform/application.h"
#include "game/match/game_controller.h"

namespace feltline {

namespace {

// The status line's last part, for the game type. Player names and numbers are appended as they are:
// nothing typed by a player is ever read as a format.
std::string GameTypeLine(const GameController& g) {
    std::string line;
    switch (g.gameType) {
        case GameType::NineBall:
            line.append(texts::kBallOnText).append(std::to_string(g.lowestBall + 1));
            break;
        case GameType::Timed:
            line.append(texts::kBestTimedText).append(std::to_string(GameController::bestTimedScore));
            break;
        case GameType::Order:
            line.append(texts::kBestOrderText).append(std::to_string(GameController::bestOrderScore));
            break;
        case GameType::Practice:
            line.append(texts::kRackText).append(std::to_string(g.roundsCleared + 1));
            break;
        case GameType::EightBall:
        case GameType::EightBallVariant: {
            if (!g.groupsDecided) {
                line.append(texts::kOpenTableText);
                break;
            }
            const int group = static_cast<int>(g.playerGroup[GameController::currentPlayer]);
            if (g.groupPocketed[group] == kGroupSize) {
                line.append(texts::kEightBallText);
            } else {
                line.append(texts::kGroupLineOpening)
                    .append(texts::kGroupTexts[g.gameType == GameType::EightBallVariant ? 1 : 0][group]);
            }
            break;
        }
        default:
            break;
    }
    return line;
}
}  // namespace

void GameController::OpenPauseMenu() {
    // A second press before the pause menu is up (or while it shows) must not turn the pause off again,
    // and a move already under way (to a frame's result, say) is not replaced by the pause menu.
    if (paused || targetScreen != names::kNoScreen) return;
    const std::string gameTypeLine = GameTypeLine(*this);
    statusText.clear();
    if (frameOptionIndex > 0)
        statusText.append(texts::kStatusFrameText)
            .append(std::to_string(framesPlayed + 1))
            .append(texts::kStatusSeparator);
    if (playerMode != PlayerMode::OnePlayer)
        statusText.append(texts::kStatusTurnText).append(playerNames[currentPlayer]);
    statusText.append(gameTypeLine);
    GoToScreen(screenNames[names::kPauseScreen]);
    TogglePause();
}

void GameController::TogglePause() {
    paused = !paused;
    if (paused) {
        eng::Application::SetSleepTimeout(eng::SleepTimeout::SystemSetting);
        SetAimingActive(false);
        SetCameraEffectEnabled(true);
        eng::Time::setTimeScale(0.f);
        eng::Log::Info("game paused");
        return;
    }
    if (opponentTurn) eng::Application::SetSleepTimeout(eng::SleepTimeout::NeverSleep);
    // The computer's turn in a match against it brings back none of the player's controls.
    if (!(playerMode == PlayerMode::Computer && currentPlayer == 1)) {
        LayoutHudForHand();
        if (ballsStopped && !ballInHand && !spinMode && frameRunning) SetAimingActive(true);
    }
    if (ballsStopped && !ballInHand && !opponentTurn && frameRunning) {
        PlaceCue(true);
        SetGuideLineMode(guideMode);
    }
    SetCameraEffectEnabled(false);
    eng::Time::setTimeScale(1.f);
    eng::Log::Info("game resumed");
}

ENG_REGISTER_TYPE(GameController, eng::Behaviour) {
    type.Method("OpenPauseMenu", &GameController::OpenPauseMenu);
    type.Method("TogglePause", &GameController::TogglePause);
}

}  // namespace feltline
