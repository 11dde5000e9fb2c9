// What a ball dropping, the first ball touched and the cue ball's own fall count for while a shot runs.
// Nothing here ends the shot: these only set the shot's flags and counters, which the end-of-shot
// decision reads once every ball is still.
#include <algorithm>

#include "content/vocabulary/names.h"
#include "content/vocabulary/texts.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/physics/physics.h"
#include "engine/ui/graphic.h"
#include "game/match/game_controller.h"

namespace feltline {

namespace {
constexpr float kFoulBannerSeconds = 3.f;
constexpr float kPotPoints = 250.f;  // timed game: points per pot before the multiplier
constexpr int kPotSecondsBase = 10;  // timed game: seconds a pot adds, less one per rack cleared
constexpr int kRunIconCount = 6;     // timed game: icons of the current run
constexpr int kScratchSeconds = 30;  // timed game: what a scratch costs
const eng::Color kOrderCellFilled{1.f, 1.f, 1.f, 1.f};

bool IsBallNumber(int n) { return n >= 1 && n <= kBallCount; }
int GroupOf(int ballNumber) { return ballNumber / kEightBall; }  // 0 for 1-7, 1 for 9-15
}  // namespace

void GameController::OnBallPocketed(int ballNumber) {
    if (gameOver) return;
    if (!IsBallNumber(ballNumber)) {
        eng::Log::Warning("OnBallPocketed: no object ball numbered ", ballNumber, "; ignored");
        return;
    }
    const int index = ballNumber - 1;
    // A ball already taken (a second sensor, or a report after it left the table) counts once.
    if (!balls[index]->activeSelf()) {
        eng::Log::Warning("OnBallPocketed: ball ", ballNumber, " is already off the table; ignored");
        return;
    }
    balls[index]->SetActive(false);
    ballBodies[index]->setConstraints(ballBodies[index]->constraints() | kFreezePositionY);
    ++pocketedThisRack;
    if (!opponentTurn) ++pottedTotal;

    const int shooter = currentPlayer;
    const int other = 1 - shooter;
    // Open groups: the shooter takes the group of the ball, the last pot of a shot deciding. Eight-ball
    // opens them only after the break; the variant already on it.
    if (playerMode != PlayerMode::OnePlayer && !groupsDecided &&
        (gameType == GameType::EightBallVariant || (gameType == GameType::EightBall && breakDone)) &&
        ballNumber != kEightBall) {
        playerGroup[shooter] = static_cast<BallGroup>(GroupOf(ballNumber));
        playerGroup[other] = static_cast<BallGroup>(1 - GroupOf(ballNumber));
        groupsAssignedThisShot = true;
    }

    switch (gameType) {
        case GameType::EightBall:
        case GameType::EightBallVariant:
            if (gameType == GameType::EightBall && shotsThisRack == 1) keepTurn = true;  // any pot on the break
            if (ballNumber != kEightBall) {
                const int group = GroupOf(ballNumber);
                if (static_cast<int>(playerGroup[shooter]) == group) keepTurn = true;
                ++groupPocketed[group];  // whoever pots it
            }
            break;
        case GameType::NineBall:
            keepTurn = true;
            if (index == lowestBall) {
                int next = index + 1;
                while (next <= kNineBallIndex && !balls[next]->activeSelf()) ++next;
                lowestBall = std::min(next, kNineBallIndex);
                ballOnIcon->sprite = ballIcons[lowestBall];
            }
            break;
        case GameType::Timed: {
            keepTurn = true;
            SetScore(score + static_cast<int>(multiplier * kPotPoints));
            timeLimit += std::max(1, kPotSecondsBase - racksCleared);
            const int run = potStreak++;
            if (run < kRunIconCount) potIcons[run]->sprite = ballIcons[index];
            break;
        }
        case GameType::Order: {
            const int s = score;
            const int k = pocketedThisRack;
            if (s == 0 || k == 1) {
                SetScore(s + ballNumber);
            } else {
                const int previous = pocketOrder.at(k - 2);
                if (previous < ballNumber) SetScore(s * (ballNumber - previous));
                else if (previous > ballNumber) SetScore(s / ballNumber);
            }
            pocketOrder.at(k - 1) = ballNumber;
            orderCells[k - 1]->color = kOrderCellFilled;
            orderCellTexts[k - 1]->text = std::to_string(ballNumber);
            ballLabels[index]->gameObject().SetActive(false);
            break;
        }
        default:
            break;  // practice: a pot keeps nothing
    }

    if (opponentTurn && keepTurn && shotsThisRack >= 2) ++aiPreciseCount;
}

void GameController::CheckFirstContact(int ballNumber) {
    if (gameOver) return;
    if (!IsBallNumber(ballNumber)) {
        eng::Log::Warning("CheckFirstContact: no object ball numbered ", ballNumber, "; ignored");
        return;
    }
    std::string_view message;
    if ((gameType == GameType::EightBall || gameType == GameType::EightBallVariant) && !twoVisits) {
        const int shooterGroup = static_cast<int>(playerGroup[currentPlayer]);
        if (ballNumber == kEightBall) {
            // On an open table the provisional group is normally not cleared, so the 8 is early then too.
            if (groupPocketed[shooterGroup] != kGroupSize) message = texts::kEightTooEarlyMessage;
        } else if (groupsDecided && GroupOf(ballNumber) != shooterGroup) {
            message = texts::kWrongBallMessage;
        }
    } else if (gameType == GameType::NineBall && ballNumber != lowestBall + 1) {
        message = texts::kWrongBallMessage;
    }
    if (message.empty()) return;
    ShowBanner(std::string(message), kFoulBannerSeconds);
    foul = true;
}

void GameController::OnTriggerEnter(eng::Collider& other) {
    if (gameOver) return;
    const std::string& name = other.gameObject().name();
    // The cue ball can touch a pocket's sensor again while it settles: its fall costs once per shot.
    if (name == names::kPocketScratchTrigger && !cueBallPocketed) {
        foul = true;
        cueBallPocketed = true;
        cueBallBody->setVelocity(eng::Vector3::zero());
        if (gameType == GameType::Order) {
            ShowBanner(std::string(texts::kOrderScratchMessage), kFoulBannerSeconds);
            --lives;
            clockText->text = std::to_string(lives);
        } else if (gameType == GameType::Timed) {
            ShowBanner(std::string(texts::kScratchMessage), kFoulBannerSeconds);
            timeLimit -= kScratchSeconds;
            potStreak = 0;
            for (auto& icon : potIcons) icon->sprite = ballIcons[kEmptyBallIcon];
            multiplier = std::max(multiplier - kMultiplierStep, kMinMultiplier);
            multiplierText->text = MultiplierText(multiplier);
        } else {
            ShowBanner(std::string(texts::kScratchMessage), kFoulBannerSeconds);
        }
    }
    if (name == names::kCuePocketSoundTrigger) PlayRandomPocketSound();
}

}  // namespace feltline
