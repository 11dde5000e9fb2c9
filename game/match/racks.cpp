// Matches, frames and the break: setting up a rack, announcing who breaks and starting the break once
// the announcement has slid away.
#include "content/vocabulary/names.h"
#include "content/vocabulary/texts.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/core/strings.h"
#include "engine/physics/physics.h"
#include "engine/platform/application.h"
#include "engine/ui/graphic.h"
#include "game/match/game_controller.h"
#include "game/screens/fade_panel.h"
#include "game/table/balls.h"

namespace feltline {

namespace {
constexpr float kAnnounceDelay = 2.f;    // seconds from the rack to the breaker's banner
constexpr float kAnnounceSeconds = 5.f;  // how long the breaker's banner rests
constexpr float kBallOnIconFirst = 1.f;  // game type 0's ball-on icon timer: first call, period
constexpr float kBallOnIconPeriod = 0.5f;
constexpr float kGroupIconFirst = 0.1f;  // game type 2's group icon timer
constexpr float kGroupIconPeriod = 1.f;
constexpr int kTimedGameSeconds = 240;
constexpr float kParkedHeight = 2.f;  // nine-ball parks balls 10-15 below the table
// The low alpha marks an empty cell. OnBallPocketed switches the cell to its filled colour when a
// ball takes it.
const eng::Color kOrderCellIdle{1.f, 1.f, 1.f, 0.3f};

// Invoke and CancelInvoke find their target by these strings, so each must match the name its
// method is registered under. AnnounceBreaker is registered below through this same constant.
constexpr const char* kAnnounceBreaker = "AnnounceBreaker";
constexpr const char* kCycleBallOnIcon = "CycleBallOnIcon";
constexpr const char* kShowGroupIcon = "ShowGroupIcon";

}  // namespace

// The frame counters go to zero before the rack is set up because AnnounceBreaker later reads
// framesPlayed: at 0 it draws the breaker by lot instead of naming the last winner.
void GameController::StartNewMatch() {
    framesPlayed = 0;
    framesWon = {0, 0};
    CancelInvoke(kCycleBallOnIcon);
    CancelInvoke(kShowGroupIcon);
    ApplyMusicVolume(matchMusicFactor);
    StartNewRack();
}

// The match goes on only while fewer frames are played than the chosen option asks for: with an
// option of 3, framesPlayed 2 racks the next frame and 3 starts a new match. A game played alone
// has no frames and takes the second branch.
void GameController::NextFrameOrNewMatch() {
    if (playerMode != PlayerMode::OnePlayer && framesPlayed < frameOptions[frameOptionIndex]) {
        CancelInvoke(kCycleBallOnIcon);
        CancelInvoke(kShowGroupIcon);
        StartNewRack();
    } else {
        StartNewMatch();
    }
}

// Puts the table, the counters, the controls and the display into their state before the break,
// for whichever game type is set. The order matters: the balls are racked before the game type's
// ball set is corrected, and old timers are dropped before new ones are queued. The break itself
// comes later, through AnnounceBreaker and ContinueAfterBanner.
void GameController::StartNewRack() {
    // 1. Names, when the rack is started from a set-up screen.
    if (currentScreen == screenNames[names::kMatchSetupScreen] ||
        currentScreen == screenNames[names::kSoloSetupScreen]) {
        // Both names are checked even in a game played alone. A blank one ends the method here
        // with a dialog, before it has touched the table or the shot state.
        SavePlayerNames();
        if (eng::Strings::IsBlank(playerNames[0]) || eng::Strings::IsBlank(playerNames[1])) {
            const std::string_view middle =
                playerMode == PlayerMode::OnePlayer ? std::string_view() : texts::kSecondsUnit;
            ShowMessageDialog(
                std::string(texts::kEmptyNameOpening) + std::string(middle) + std::string(texts::kEmptyNameClosing),
                "");
            return;
        }
    }
    // 2. The computer's name carries its suffix once.
    if (playerMode == PlayerMode::Computer) playerNames[1] = ComputerName(playerNames[1]);
    // 3.
    eng::Time::setTimeScale(1.f);
    // 4. The cue ball back on its spot.
    LayOnCloth(*cueBall, *cueBallBody, cueBallSpot);
    // Copies the cue ball's position, so it has to follow the laying of the ball; shotStartPoint
    // below depends on the same order.
    cueRoot->setPosition(cueBall->position());
    cueBallModel->SetActive(true);
    cueBallChild->gameObject().SetActive(true);
    shotStartPoint = cueBall->position();
    // 5. Match state.
    frameRunning = opponentTurn = ballInHand = false;
    // OnBallPocketed takes shotsThisRack == 1 for the break and uses pocketedThisRack as the place
    // of a pot in the rack, so both must start from 0.
    shotsThisRack = pocketedThisRack = 0;
    paused = gameOver = ballsStopped = aimControlsShown = false;
    breakDone = playerMode == PlayerMode::OnePlayer;
    railTouchCount = 0;
    railTouched.fill(0);
    shotAllowed = true;
    // Only a placeholder: AnnounceBreaker decides who really breaks.
    currentPlayer = 0;
    groupsAssignedThisShot = groupsDecided = false;
    // Provisional groups. While groupsDecided is false a pot may overwrite them, yet
    // CheckFirstContact already reads the shooter's entry when the 8 is touched first, so they
    // must hold valid values from the start.
    playerGroup = {BallGroup::Solids, BallGroup::Stripes};
    groupPocketed = {0, 0};
    keepTurn = true;
    contactMade = foul = cueBallPocketed = cueBallRailTouched = false;
    // A computer shot held back for a banner of the old rack must not be played on this one.
    aiShotDeferred = false;
    // 6. Controls.
    ballInHandPanel->SetActive(false);
    aimControlsPrimary->SetActive(false);
    aimControlsSecondary->SetActive(false);
    powerHighlight->SetActive(false);
    SetAimingActive(false);
    HideMessagePanel();
    spinMode = false;
    spinPanel->Hide();
    PlaceCue(false);
    SetGuideLineMode(0);
    ballInHandObject->SetActive(false);
    ResetGuideColor();
    hudPanel->SetActive(false);
    // 7. Display of the games played alone.
    if (gameType == GameType::Timed) {
        potStreak = 0;
        // OnBallPocketed moves this limit during play: with racksCleared at 0 a pot adds 10
        // seconds, making 250, and a scratch takes 30 off.
        timeLimit = kTimedGameSeconds;
        multiplier = 1.f;
        racksCleared = 0;
        for (int i = 0; i < kBallCount; ++i) {
            // The loop covers every ball's order cell, while potIcons may be shorter, hence the
            // bound check.
            if (i < static_cast<int>(potIcons.size())) {
                potIcons[i]->gameObject().SetActive(true);
                potIcons[i]->sprite = ballIcons[kEmptyBallIcon];
            }
            orderCells[i]->gameObject().SetActive(false);
        }
        scoreText->gameObject().SetActive(true);
        multiplierText->gameObject().SetActive(true);
        multiplierText->text = std::string(texts::kMultiplierPrefix) + eng::FormatFloat(multiplier);
        SetScore(0);
        clockText->gameObject().SetActive(true);
        clockText->text = FormatClock(kTimedGameSeconds);
        modeLabel->text = std::string(texts::kTimedLabel);
        scorePanel->SetActive(false);
    } else if (gameType == GameType::Order) {
        lives = 1;
        // Sized for a full rack because OnBallPocketed writes entry k - 1 for the k-th pot with
        // at(), which throws when the index is out of range.
        pocketOrder.assign(kBallCount, 0);
        scoreText->gameObject().SetActive(true);
        multiplierText->gameObject().SetActive(false);
        // At score 0 the first pot is added rather than multiplied, so a game can get off zero:
        // potting ball 5 first gives 5, and ball 8 next gives 5 * (8 - 5) = 15.
        SetScore(0);
        clockText->gameObject().SetActive(true);
        clockText->text = std::to_string(lives);
        modeLabel->text = std::string(texts::kOrderLabel);
        for (int i = 0; i < kBallCount; ++i) {
            if (i < static_cast<int>(potIcons.size())) potIcons[i]->gameObject().SetActive(false);
            orderCells[i]->gameObject().SetActive(true);
            orderCells[i]->color = kOrderCellIdle;
            orderCellTexts[i]->text.clear();
            ballLabels[i]->gameObject().SetActive(true);
        }
        scorePanel->SetActive(true);
    } else {
        if (gameType == GameType::Practice) roundsCleared = 0;
        scoreText->gameObject().SetActive(false);
        clockText->gameObject().SetActive(false);
        for (int i = 0; i < kBallCount; ++i) {
            if (i < static_cast<int>(potIcons.size())) potIcons[i]->gameObject().SetActive(false);
            orderCells[i]->gameObject().SetActive(false);
        }
        scorePanel->SetActive(false);
    }
    // 8. A banner still showing is dropped without calling back.
    ballLabelsOn = false;
    ballLabelsObject->SetActive(false);
    messageBannerObject->SetActive(false);
    // Left set, this would make ContinueAfterBanner show the old frame's result after the new
    // rack's announcement.
    endPending = false;
    // 9-11.
    RackBalls(true);
    twoVisits = false;
    // Without a name this drops all of the controller's pending calls, so it must stand before the
    // icon timers and the announcement are queued below.
    CancelInvoke();
    // 12. Ball sets and the icon timer.
    if (gameType == GameType::NineBall) {
        // Indexes 9 to 14 are balls 10 to 15. They stay switched off until RackBalls lays out a
        // full fifteen-ball rack, which turns them on and gives them a spot again.
        for (int i = 9; i < kBallCount; ++i) {
            eng::Vector3 p = balls[i]->transform().position();
            p.y = kParkedHeight;
            balls[i]->transform().setPosition(p);
            balls[i]->SetActive(false);
        }
        // Setting the look of the nine balls in play is enough, since the other game types set it
        // for all the balls.
        for (int i = 0; i < 9; ++i) {
            ballVariants[i][0]->SetActive(true);
            ballVariants[i][1]->SetActive(false);
        }
        type2TableObject->SetActive(false);
    } else if (gameType == GameType::EightBallVariant) {
        type2TableObject->SetActive(true);
        for (int i = 0; i < kBallCount; ++i) {
            ballVariants[i][0]->SetActive(false);
            ballVariants[i][1]->SetActive(true);
        }
        CancelInvoke(kShowGroupIcon);
        InvokeRepeating(kShowGroupIcon, kGroupIconFirst, kGroupIconPeriod);
    } else {
        type2TableObject->SetActive(false);
        for (int i = 0; i < kBallCount; ++i) {
            ballVariants[i][0]->SetActive(true);
            ballVariants[i][1]->SetActive(false);
        }
        if (gameType == GameType::EightBall) {
            CancelInvoke(kCycleBallOnIcon);
            InvokeRepeating(kCycleBallOnIcon, kBallOnIconFirst, kBallOnIconPeriod);
        }
    }
    // 13-15.
    ResetCueAndCamera();
    SetCameraEffectEnabled(false);
    // With the intro screen up no announcement is queued here, so the break does not start behind
    // it.
    if (showIntroScreen) {
        GoToScreen(screenNames[names::kIntroScreen]);
    } else {
        GoToScreen(screenNames[names::kInGameScreen]);
        CancelInvoke(kAnnounceBreaker);
        Invoke(kAnnounceBreaker, kAnnounceDelay);
    }
    dragHint->gameObject().SetActive(false);
}

// With show false the balls are only hidden and keep their positions. With true the balls of the
// current game type are switched on and laid on their spots, including those potted earlier.
void GameController::RackBalls(bool show) {
    if (!show) {
        for (auto& ball : balls) ball->SetActive(false);
        return;
    }
    // Ball i goes to the spot the game type's rack gives it (the scene placed ball i on spot i).
    auto rack = [&](int count, auto spotOf) {
        // spotOf turns a ball index into a spot index: if rackOrder15[0] were 4, ball 1 would lie
        // on ballSpots[4]. The order tables must therefore hold valid spot indexes without
        // repeats, or two balls would share a spot.
        for (int i = 0; i < count; ++i) {
            if (!balls[i]->activeSelf()) balls[i]->SetActive(true);
            LayOnCloth(balls[i]->transform(), *ballBodies[i], ballSpots[spotOf(i)]);
        }
    };
    switch (gameType) {
        case GameType::EightBall:
        case GameType::Timed:
        case GameType::Order:
        case GameType::Practice:
            ballOnIconIndex = 0;
            ballOnIcon->sprite = ballIcons[0];
            rack(kBallCount, [](int i) { return i; });
            break;
        case GameType::NineBall:
            // An index, not a ball number: 0 means ball 1 must be touched first, which is why
            // CheckFirstContact compares with lowestBall + 1.
            lowestBall = 0;
            ballOnIcon->sprite = ballIcons[0];
            rack(static_cast<int>(rackOrder9.size()), [&](int i) { return rackOrder9[i]; });
            break;
        case GameType::EightBallVariant:
            rack(kBallCount, [&](int i) { return rackOrder15[i]; });
            break;
        default:
            break;
    }
}

// Settles currentPlayer before the banner goes up, because StartBreak reads it afterwards to
// choose between a human and a computer break.
void GameController::AnnounceBreaker() {
    std::string text;
    if (IsSoloGame(gameType)) {
        currentPlayer = 0;
        const std::string_view starts[] = {texts::kTimedStartMessage, texts::kOrderStartMessage,
                                           texts::kPracticeStartMessage};
        // Timed gives entry 0, and the next two codes give 1 and 2. The solo game types must keep
        // consecutive codes in the order of this array.
        text = std::string(starts[CodeIndex(gameType) - CodeIndex(GameType::Timed)]);
    } else if (framesPlayed != 0) {
        // The winner of the previous frame breaks. framesPlayed counts finished frames, so after
        // one the banner speaks of frame 2.
        currentPlayer = frameWinner;
        text = std::string(texts::kFramePrefix) + std::to_string(framesPlayed + 1) + std::string(texts::kFrameMiddle) +
               playerNames[currentPlayer] + std::string(texts::kTurnSuffix);
    } else {
        // Relies on the upper bound being exclusive, since only players 0 and 1 exist.
        currentPlayer = eng::Random::Range(0, 2);
        const std::string prefix = frameOptionIndex != 0
                                       ? std::string(texts::kFramePrefix) + "1" + std::string(texts::kFrameMiddle)
                                       : std::string();
        text = prefix + playerNames[currentPlayer] + std::string(texts::kBreakSuffix);
    }
    ShowBanner(text, kAnnounceSeconds);
    LayoutHudForHand();
}

// Picks up whatever was waiting for a banner to leave. Because StartBreak sets frameRunning, later
// banners in the same frame, such as a foul message, do not start a second break.
void GameController::ContinueAfterBanner() {
    if (!frameRunning) StartBreak();
    if (aiShotDeferred) AiScheduleShot();
    if (endPending) ShowFrameResult();
}

// A human breaker gets ball in hand and the method ends once the clock has started. For the
// computer it places the cue ball itself and then hands over to BeginComputerTurn.
void GameController::StartBreak() {
    const bool computerBreaks = playerMode == PlayerMode::Computer && currentPlayer == 1;
    if (!computerBreaks) StartBallInHand();
    frameRunning = true;
    clockStart = static_cast<int>(eng::Time::time());
    if (!computerBreaks) return;
    // Nobody touches the screen while the computer plays, so the device is kept from dimming or
    // locking.
    eng::Application::SetSleepTimeout(eng::SleepTimeout::NeverSleep);
    const float halfWidth =
        gameType == GameType::EightBallVariant ? kComputerHeadLineHalfWidthVariant : kComputerHeadLineHalfWidth;
    eng::Vector3 p = cueBall->position();
    // Only x changes, so the ball stays on the line through its spot, anywhere from -halfWidth to
    // halfWidth.
    p.x = eng::Random::Range(-halfWidth, halfWidth);
    cueBall->setPosition(p);
    cueBallBody->setVelocity(eng::Vector3::zero());
    cueRoot->setPosition(cueBall->position());
    hudPanel->SetActive(true);
    // The balls must answer to physics again before the computer's turn begins, or its shot could
    // not move them.
    SetBallsKinematic(false, kNoBallExcepted);
    BeginComputerTurn();
}

// Racks again within a running game. The score, lives, time limit and current player are kept;
// only the counters of the rack and the groups start over.
void GameController::ResetGroupsAndTurn() {
    shotsThisRack = pocketedThisRack = 0;
    groupPocketed = {0, 0};
    shotAllowed = true;
    groupsAssignedThisShot = groupsDecided = false;
    playerGroup = {BallGroup::Solids, BallGroup::Stripes};
    // The human gets the aiming tools back at once, as no banner or break follows this rack.
    if (!opponentTurn) {
        aimControlsShown = true;
        SetGuideLineMode(guideMode);
        PlaceCue(true);
        SetAimingActive(true);
        aimControlsPrimary->SetActive(true);
        aimControlsSecondary->SetActive(true);
    }
    RackBalls(true);
    if (playerMode == PlayerMode::Computer && currentPlayer == 1) {
        eng::Application::SetSleepTimeout(eng::SleepTimeout::NeverSleep);
        BeginComputerTurn();
    }
    // Old entries in pocketOrder do no harm: the first pot of the new rack is added to the score
    // without looking back, so 40 and ball 6 give 46, and each later pot reads only the entry
    // written just before.
    if (gameType == GameType::Order) {
        ballLabelsOn = false;
        ballLabelsObject->SetActive(false);
        for (int i = 0; i < kBallCount; ++i) {
            orderCells[i]->color = kOrderCellIdle;
            orderCellTexts[i]->text.clear();
            ballLabels[i]->gameObject().SetActive(true);
        }
    }
}

// The foul flags are cleared so that a scratch on the last shot does not carry into the new rack.
// The cue and camera are reset last, once the balls and the aiming tools are in place.
void GameController::StartNextTimedRack() {
    LayOnCloth(*cueBall, *cueBallBody, cueBallSpot);
    cueRoot->setPosition(cueBall->position());
    foul = cueBallPocketed = false;
    ResetGroupsAndTurn();
    ResetCueAndCamera();
}

// Changing the score through here keeps the number and its text in step.
void GameController::SetScore(int value) {
    score = value;
    scoreText->text = std::to_string(value);
}

ENG_REGISTER_TYPE(GameController, eng::Behaviour) {
    type.Method("StartNewMatch", &GameController::StartNewMatch);
    type.Method("NextFrameOrNewMatch", &GameController::NextFrameOrNewMatch);
    type.Method(kAnnounceBreaker, &GameController::AnnounceBreaker);
    type.Method("ResetGroupsAndTurn", &GameController::ResetGroupsAndTurn);
    type.Method("StartNextTimedRack", &GameController::StartNextTimedRack);
}

}  // namespace feltline
