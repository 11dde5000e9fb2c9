// The end-of-shot decision, run once every ball is still, and the operations around it: ball in hand,
// freezing the object balls while the cue ball is placed, and handing the table to the computer.
#include <cmath>

#include "content/vocabulary/texts.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/physics/physics.h"
#include "engine/platform/application.h"
#include "engine/ui/graphic.h"
#include "game/match/game_controller.h"
#include "game/screens/message_banner.h"
#include "game/table/balls.h"

namespace feltline {

namespace {
constexpr float kEightOnBreakSeconds = 5.f;
constexpr float kFailedBreakSeconds = 5.f;
constexpr float kFrameOverSeconds = 3.f;
constexpr float kOrderOverSeconds = 3.f;
constexpr float kGroupBannerSeconds = 4.f;
constexpr float kTurnBannerSeconds = 3.f;
constexpr float kTwoVisitsSeconds = 3.f;
constexpr float kReRackDelay = 3.f;      // seconds from a replayed break's banner to the fresh rack
constexpr float kNineClearDelay = 0.2f;  // seconds before the re-spotted nine is pushed clear
constexpr int kBreakCushionBalls = 4;    // object balls a break that pots nothing sends to a cushion
constexpr int kBreakCushionBallsVariant = 2;
constexpr int kMaxRun = 5;  // timed game: a run longer than this is cashed at once

constexpr const char* kResetGroupsAndTurn = "ResetGroupsAndTurn";
constexpr const char* kPushNineBallClear = "PushNineBallClear";
constexpr const char* kQuitMatch = "QuitMatch";
constexpr const char* kStartNextTimedRack = "StartNextTimedRack";

bool ComputerToPlay(const GameController& g) {
    return g.playerMode == PlayerMode::Computer && GameController::currentPlayer == 1;
}

// A break to be played again: the cue ball goes back to where it was struck (for the computer to a
// random point of the head line) and the same rack is set up again after the banner.
void PutCueBallBack(GameController& g) {
    eng::Vector3 p = g.shotStartPoint;
    if (ComputerToPlay(g)) {
        const float halfWidth =
            g.gameType == GameType::EightBallVariant ? kComputerHeadLineHalfWidthVariant : kComputerHeadLineHalfWidth;
        p.x = eng::Random::Range(-halfWidth, halfWidth);
    }
    LayOnCloth(*g.cueBall, *g.cueBallBody, p);
    g.cueRoot->setPosition(g.cueBall->position());
    g.Invoke(kResetGroupsAndTurn, kReRackDelay);
}

// Counts a decided frame for `winner` and marks the match decided once they have won it.
void CountFrame(GameController& g, int winner) {
    g.frameWinner = winner;
    ++g.framesPlayed;
    ++g.framesWon[winner];
    const int framesPerMatch = g.frameOptions[g.frameOptionIndex];
    if (MatchWon(g.framesWon[winner], framesPerMatch)) g.framesPlayed = framesPerMatch;
    // The computer may have played the deciding shot: nobody plays now, so the screen may dim again.
    eng::Application::SetSleepTimeout(eng::SleepTimeout::SystemSetting);
}
}  // namespace

std::string GameController::MultiplierText(float multiplier) {
    std::string text(texts::kMultiplierPrefix);
    text += eng::FormatFloat(multiplier);  // appended: a + of two strings trips a false -Wrestrict in g++ 12
    return text;
}

void GameController::ResolveShot() {
    // 1. Start.
    if (gameOver) return;
    messagePrefix.clear();
    ResetSpin();
    if (cueBallPocketed) LayOnCloth(*cueBall, *cueBallBody, cueBallSpot);
    if (frameRunning && playerMode != PlayerMode::OnePlayer) hudPanel->SetActive(true);
    const int shooter = currentPlayer;

    // 2. The 8 down in the two eight-ball games.
    if ((gameType == GameType::EightBall || gameType == GameType::EightBallVariant) &&
        !balls[kEightBallIndex]->activeSelf()) {
        if (!breakDone) {
            shotAllowed = false;
            ShowBanner(std::string(texts::kEightOnBreakMessage), kEightOnBreakSeconds);
            PutCueBallBack(*this);
            return;
        }
        // A wrong first ball does not change this: only the group, the table and the scratch count.
        const bool shooterWins =
            groupsDecided && groupPocketed[static_cast<int>(playerGroup[shooter])] == kGroupSize && !cueBallPocketed;
        const int winner = shooterWins ? shooter : 1 - shooter;
        ShowBanner(std::string(texts::kFrameOverMessage), kFrameOverSeconds);
        CountFrame(*this, winner);
        endPending = true;
        return;
    }

    // 3. The 9 down in nine-ball. It wins as the ball on; a foul other than the scratch means it was not
    // the ball on when the shot was played (the lowest ball was missed), even if the lower balls fell.
    if (gameType == GameType::NineBall && !balls[kNineBallIndex]->activeSelf()) {
        const bool nineWasOn = lowestBall == kNineBallIndex && (cueBallPocketed || !foul);
        int winner = -1;
        if (nineWasOn) {
            winner = cueBallPocketed ? 1 - shooter : shooter;
        } else if (cueBallPocketed || foul) {
            balls[kNineBallIndex]->SetActive(true);
            LayOnCloth(balls[kNineBallIndex]->transform(), *ballBodies[kNineBallIndex], ballSpots[kNineBallIndex]);
            Invoke(kPushNineBallClear, kNineClearDelay);
        } else {
            winner = shooter;
        }
        if (winner >= 0) {
            CountFrame(*this, winner);
            ShowFrameResult();
            return;
        }
    }

    if (playerMode == PlayerMode::OnePlayer) {
        // 4. One player.
        if (pocketedThisRack == kBallCount) {
            if (gameType == GameType::Practice) {
                ++roundsCleared;
                ShowConfirmDialog(std::string(texts::kRackClearedMessage), kQuitMatch, kStartNextTimedRack,
                                  {std::string(texts::kRackClearedQuitLabel), std::string(texts::kDialogLabels[1])});
            } else if (gameType == GameType::Timed) {
                ++racksCleared;
                StartNextTimedRack();
            }
        }
        if (gameType == GameType::Practice && shotsThisRack >= 1) {
            aimControlsShown = true;
            aimControlsPrimary->SetActive(true);
        }
        if (gameType == GameType::Order && (lives < 1 || pocketedThisRack == kBallCount)) {
            gameOver = true;
            ShowBanner(std::string(texts::kOrderGameOverMessage), kOrderOverSeconds);
            endPending = true;
        }
    } else {
        // 5. The break rule, at the first decision after the break.
        if (shotsThisRack >= 1 && !breakDone) {
            if (foul) {
                breakDone = true;
            } else {
                const int required =
                    gameType == GameType::EightBallVariant ? kBreakCushionBallsVariant : kBreakCushionBalls;
                if (railTouchCount < required && !keepTurn) {
                    shotAllowed = false;
                    ShowBanner(std::string(texts::kFailedBreakOpening) + std::to_string(required) +
                                   std::string(texts::kFailedBreakClosing),
                               kFailedBreakSeconds);
                    PutCueBallBack(*this);
                    return;
                }
                breakDone = true;
            }
        }
        // 6. Groups decided by this shot; a foul leaves the table open.
        if (groupsAssignedThisShot) {
            if (foul) {
                groupsAssignedThisShot = false;
                groupsDecided = false;
            } else {
                if (gameType == GameType::EightBall || gameType == GameType::EightBallVariant) {
                    const std::string opening = playerMode == PlayerMode::Computer && shooter == 1
                                                    ? playerNames[1] + std::string(texts::kComputerGroupAnnouncement)
                                                    : std::string(texts::kShooterGroupOpening);
                    const int group = static_cast<int>(playerGroup[shooter]);
                    ShowBanner(opening + std::string(
                                             texts::kGroupTexts[gameType == GameType::EightBallVariant ? 1 : 0][group]),
                               kGroupBannerSeconds);
                }
                groupsAssignedThisShot = false;
                groupsDecided = true;
            }
        }
        // 7. Fouls of a shot that kept nothing: no cushion after the contact, or no ball hit at all.
        if (breakDone && !keepTurn && !foul) {
            if (contactMade && railTouchCount == 0 && !cueBallRailTouched) {
                foul = true;
                twoVisits = false;
                messagePrefix = std::string(texts::kNoCushionReason);
            }
            if (!contactMade) {
                foul = true;
                twoVisits = false;
                messagePrefix = std::string(texts::kNoBallHitReason);
            }
        }
    }

    // 8.
    if (cueBallPocketed) twoVisits = false;

    // 9. Turn change.
    if (playerMode != PlayerMode::OnePlayer && (!keepTurn || foul) && !twoVisits) {
        currentPlayer = 1 - currentPlayer;
        if (ComputerToPlay(*this)) {
            aiPreciseCount = 0;
        } else {
            ShowBanner(playerNames[currentPlayer] + std::string(texts::kTurnSuffix), kTurnBannerSeconds);
            LayoutHudForHand();
            aimControlsSecondary->SetActive(true);
        }
    }

    // 10. The timed game's multiplier: a run is cashed at a miss, or at once when it grows past five.
    if (gameType == GameType::Timed) {
        if (!keepTurn || potStreak > kMaxRun) {
            if (potStreak >= 1) multiplier += static_cast<float>(potStreak) * kMultiplierStep;
            else multiplier = std::fmax(multiplier - kMultiplierStep, kMinMultiplier);  // a miss without a run
            potStreak = 0;
            for (auto& icon : potIcons) icon->sprite = ballIcons[kEmptyBallIcon];
        }
        multiplier = std::floor(multiplier * 10.f) / 10.f;  // one decimal is kept
        multiplierText->text = MultiplierText(multiplier);
    }

    // 11. Two visits in the variant: one is used up, and a foul gives the incoming player two.
    if (gameType == GameType::EightBallVariant) {
        if (twoVisits) twoVisits = false;
        if (foul) {
            twoVisits = true;
            ShowBanner(playerNames[currentPlayer] + std::string(texts::kTwoVisitsSuffix), kTwoVisitsSeconds);
            ShowMessagePanel(std::string(texts::kTwoVisitsNote));
        }
    }

    // 12. Ball in hand: after every foul, in the variant only after a scratch.
    if (foul && (gameType != GameType::EightBallVariant || cueBallPocketed)) {
        ballInHand = true;
        if (!ComputerToPlay(*this)) StartBallInHand();
        SetBallsKinematic(true, kNoBallExcepted);
    }

    // 13. Hand-over.
    cueRoot->setPosition(cueBall->position());
    if (!ballInHand) {
        if (!frameRunning) {
            cueBallPocketed = false;  // the call made before a new rack's break ends here
            return;
        }
        if (!ComputerToPlay(*this)) {
            SetGuideLineMode(guideMode);
            PlaceCue(true);
            SetAimingActive(true);
            aimControlsSecondary->SetActive(true);
        }
        cueBallBody->setVelocity(eng::Vector3::zero());
    }
    if (frameRunning && playerMode == PlayerMode::Computer) {
        if (ComputerToPlay(*this)) {
            eng::Application::SetSleepTimeout(eng::SleepTimeout::NeverSleep);
            BeginComputerTurn();
        } else {
            eng::Application::SetSleepTimeout(eng::SleepTimeout::SystemSetting);
            opponentTurn = false;
            if (!ballInHand || keepViewInPlacement) SetCameraView(cameraView);
        }
    }
    cueBallPocketed = false;
}

void GameController::StartBallInHand() {
    aimControlsPrimary->SetActive(false);
    aimControlsSecondary->SetActive(false);
    ballInHand = true;
    const eng::Vector3 ball = cueBall->position();
    ballInHandRing->setPosition({ball.x, ballInHandRing->position().y, ball.z});
    ballInHandObject->SetActive(true);
    ballInHandPanel->SetActive(true);
    ShowMessagePanel(std::string(texts::kBallInHandNote));
    PlaceCue(false);
    SetGuideLineMode(0);
    if (!keepViewInPlacement) {
        savedCameraView = cameraView;
        cameraView = CameraView::Top;
        SetCameraView(CameraView::Top);
    }
    SetAimingActive(false);
    SetBallsKinematic(true, kNoBallExcepted);
    cueYaw = aimAngles.x;
    cueRoot->setEulerAngles({0.f, cueYaw, 0.f});
}

void GameController::RequestBallInHand() { StartBallInHand(); }

void GameController::EndBallInHand() {
    if (gameOver) return;
    ballInHand = false;
    aimControlsShown = true;
    // The break's placement resets cue and camera; a ball at exactly this x is left as it is.
    constexpr float kUntouchedBreakX = 0.12f;
    if (shotsThisRack == 0 && cueBall->position().x != kUntouchedBreakX) ResetCueAndCamera();
    if (!keepViewInPlacement) {
        cameraView = savedCameraView;
        SetCameraView(savedCameraView);
    }
    PlaceCue(true);
    SetGuideLineMode(guideMode);
    ballInHandObject->SetActive(false);
    SetBallsKinematic(false, kNoBallExcepted);
    aimControlsPrimary->SetActive(true);
    aimControlsSecondary->SetActive(true);
    if (playerMode != PlayerMode::OnePlayer) hudPanel->SetActive(true);
    ballInHandPanel->SetActive(false);
    HideMessagePanel();
    if (twoVisits) ShowMessagePanel(std::string(texts::kTwoVisitsNote));
    SetAimingActive(true);
}

void GameController::SetBallsKinematic(bool on, int exceptIndex) {
    // Pocketed balls (and nine-ball's parked ones) are left as they are.
    for (int i = 0; i < kBallCount; ++i)
        if (i != exceptIndex && balls[i]->activeSelf()) ballBodies[i]->setIsKinematic(on);
}

void GameController::BeginComputerTurn() {
    if (autoOpponentView && !opponentTurn) SetCameraView(CameraView::Computer);  // cameraView itself stays
    opponentTurn = true;
    ShowMessagePanel(std::string(texts::kComputerTurnNote));
    aimControlsPrimary->SetActive(false);
    aimControlsSecondary->SetActive(false);
    cuePullBack = 0.f;
    // A banner on show holds the shot back; its call back plays it.
    if (MessageBanner::message.empty()) AiScheduleShot();
    else aiShotDeferred = true;
}

ENG_REGISTER_TYPE(GameController, eng::Behaviour) {
    type.Method("RequestBallInHand", &GameController::RequestBallInHand);
    type.Method("EndBallInHand", &GameController::EndBallInHand);
}

}  // namespace feltline
