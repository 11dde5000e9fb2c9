/*
 * Plays matches through the game's own code while the test stands in for the table: it loads the
 * test scene, drops the physics world after start-up, and then reports strikes, contacts,
 * cushions, pots and scratches itself. Control runs from these calls into the game controller, and
 * through Frame, which ticks the engine and notes dialogs that opened. Banners are gathered from
 * the log as they appear. A shot begins with strike, goes on with firstContact and the other
 * events, and ends with rest. Screens are reached by running frames and buttons by simulated taps;
 * a tap that cannot land throws.
 */
#include "tests/support/match_harness.h"

#include <cmath>
#include <map>
#include <stdexcept>

#include "content/vocabulary/names.h"
#include "content/vocabulary/texts.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/physics.h"
#include "engine/platform/social.h"
#include "engine/ui/controls.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "game/screens/message_banner.h"
#include "game/screens/message_dialog.h"
#include "tests/game/test_scene.h"

namespace feltline::testing {

namespace {
constexpr std::string_view kBannerLogPrefix = "banner: ";
constexpr std::string_view kReportCall = "ReportScore ";
constexpr float kSettleSeconds = 5.f;  // a screen fade is over well within this

std::string S(std::string_view v) { return std::string(v); }

// The texts the rules and the racks show, by role.
const std::map<std::string, std::string, std::less<>>& Roles() {
    namespace t = texts;
    // Built once, on first use. The transparent comparison lets text() look a role up by
    // string_view without making a string.
    static const std::map<std::string, std::string, std::less<>> roles{
        {"ComputerMarker", S(t::kComputerMarker)},
        {"ComputerSuffix", S(t::kComputerSuffix)},
        {"TimedStartMessage", S(t::kTimedStartMessage)},
        {"OrderStartMessage", S(t::kOrderStartMessage)},
        {"PracticeStartMessage", S(t::kPracticeStartMessage)},
        {"FramePrefix", S(t::kFramePrefix)},
        {"FrameMiddle", S(t::kFrameMiddle)},
        {"BreakSuffix", S(t::kBreakSuffix)},
        {"TurnSuffix", S(t::kTurnSuffix)},
        {"MultiplierPrefix", S(t::kMultiplierPrefix)},
        {"TimeUpMessage", S(t::kTimeUpMessage)},
        {"ComputerTurnNote", S(t::kComputerTurnNote)},
        {"DialogLabels[0]", S(t::kDialogLabels[0])},
        {"DialogLabels[1]", S(t::kDialogLabels[1])},
        {"EightTooEarlyMessage", S(t::kEightTooEarlyMessage)},
        {"WrongBallMessage", S(t::kWrongBallMessage)},
        {"ScratchMessage", S(t::kScratchMessage)},
        {"OrderScratchMessage", S(t::kOrderScratchMessage)},
        {"FrameOverMessage", S(t::kFrameOverMessage)},
        {"EightOnBreakMessage", S(t::kEightOnBreakMessage)},
        {"FailedBreakOpening", S(t::kFailedBreakOpening)},
        {"FailedBreakClosing", S(t::kFailedBreakClosing)},
        {"OrderGameOverMessage", S(t::kOrderGameOverMessage)},
        {"RackClearedMessage", S(t::kRackClearedMessage)},
        {"RackClearedQuitLabel", S(t::kRackClearedQuitLabel)},
        {"ShooterGroupOpening", S(t::kShooterGroupOpening)},
        {"ComputerGroupAnnouncement", S(t::kComputerGroupAnnouncement)},
        {"GroupTexts[0][0]", S(t::kGroupTexts[0][0])},
        {"GroupTexts[0][1]", S(t::kGroupTexts[0][1])},
        {"GroupTexts[1][0]", S(t::kGroupTexts[1][0])},
        {"GroupTexts[1][1]", S(t::kGroupTexts[1][1])},
        {"NoBallHitReason", S(t::kNoBallHitReason)},
        {"NoCushionReason", S(t::kNoCushionReason)},
        {"TwoVisitsSuffix", S(t::kTwoVisitsSuffix)},
        {"TwoVisitsNote", S(t::kTwoVisitsNote)},
        {"BallInHandNote", S(t::kBallInHandNote)},
        {"SoloResultTitle", S(t::kSoloResultTitle)},
        {"BestScoreText", S(t::kBestScoreText)},
        {"NewRecordText", S(t::kNewRecordText)},
        {"FrameFinishedOpening", S(t::kFrameFinishedOpening)},
        {"FrameFinishedClosing", S(t::kFrameFinishedClosing)},
        {"MatchOverTitle", S(t::kMatchOverTitle)},
        {"MatchGoesOnCaptions[0]", S(t::kMatchGoesOnCaptions[0])},
        {"MatchGoesOnCaptions[1]", S(t::kMatchGoesOnCaptions[1])},
        {"MatchDecidedCaptions[0]", S(t::kMatchDecidedCaptions[0])},
        {"MatchDecidedCaptions[1]", S(t::kMatchDecidedCaptions[1])},
        {"ScoreSeparator", S(t::kScoreSeparator)},
    };
    return roles;
}
}  // namespace

MatchHarness::MatchHarness() : table_(std::make_unique<TestGame>()) {
    // The message is static and would carry over from a harness made earlier in the same program.
    MessageDialog::message.clear();
    previousSocialMode_ = eng::Social::mode();
    eng::Social::SetMode(eng::Social::Mode::Scripted);
    // Added before Load, so banners raised during start-up are caught as well; "banner: X" is kept
    // as "X".
    logSink_ = eng::Log::AddSink([this](eng::LogLevel, const std::string& line) {
        if (line.rfind(kBannerLogPrefix, 0) == 0) banners_.push_back(line.substr(kBannerLogPrefix.size()));
    });
    table_->Load();
    events_ = std::make_unique<eng::EventSystem>(table_->engine);
    // The pocket sensor the cue ball falls into: added beside the test scene's objects.
    eng::GameObject& sensor = table_->scene->CreateObject(S(names::kPocketScratchTrigger));
    auto& collider = sensor.AddComponent<eng::SphereCollider>();
    collider.isTrigger = true;
    scratchTrigger_ = &collider;
    dialogScreen_ = table_->Object(S(names::kScreenPrefix) + S(names::kScreenNames[names::kDialogScreen]))
                        .GetComponent<EnableCounter>();
    // Openings are counted from here, so a dialog screen switched on while the scene loaded is not
    // taken for a dialog.
    dialogOpenings_ = dialogScreen_->enables;
    Frame();
    table_->CheckStartup();
    // No physics steps from here: what the table would do, the harness reports. (Start-up places the cue
    // by a cast, so the world lives through start-up; its first step is not due in the first frame.)
    table_->physics.reset();
    game().showIntroScreen = false;  // the intro counts as seen
    for (float t = 0.f; t < kSettleSeconds && game().transitionActive; t += kFrame) Frame();
}

MatchHarness::~MatchHarness() {
    // The event system was made from the engine, so it goes while the engine still lives. The sink
    // captures this harness and must not outlive it.
    events_.reset();
    eng::Log::RemoveSink(logSink_);
    eng::Social::SetMode(previousSocialMode_);
}

GameController& MatchHarness::game() { return *table_->game; }

void MatchHarness::Frame() {
    // Cancelled on every frame, before the tick, because the game may schedule the thinking again
    // and a due call would run inside Tick.
    if (!computerPlays_) {
        // Its thinking is what sets every later step going.
        game().CancelInvoke("AiThinkGroupGame");
        game().CancelInvoke("AiThinkNineBall");
    }
    table_->engine.Tick(kFrame);
    Observe();
}

void MatchHarness::Observe() {
    // A dialog opens when the move to the dialog screen switches that screen on.
    const int opened = dialogScreen_->enables;
    // One entry for each time the screen was switched on: a dialog that stays open is noted once,
    // and the same text opened twice is noted twice.
    for (; dialogOpenings_ < opened; ++dialogOpenings_) dialogs_.push_back(MessageDialog::message);
}

// The numbers are cast to their enums unchecked. The frame loop ends when the setup screen is
// reached and the fade is over, or without complaint after kSettleSeconds of game time.
void MatchHarness::configure(int gameType, int playerMode, int frameOptionIndex, int difficulty) {
    GameController& g = game();
    g.gameType = static_cast<GameType>(gameType);
    g.playerMode = static_cast<PlayerMode>(playerMode);
    g.frameOptionIndex = frameOptionIndex;
    g.difficulty = difficulty;
    const int setup = g.playerMode == PlayerMode::OnePlayer ? names::kSoloSetupScreen : names::kMatchSetupScreen;
    g.GoToScreen(g.screenNames[setup]);
    for (float t = 0.f; t < kSettleSeconds && (g.transitionActive || g.currentScreen != g.screenNames[setup]);
         t += kFrame)
        Frame();
}

// Fills the two-name fields and the single one alike, so the call works whichever player mode is
// configured.
void MatchHarness::setNames(const std::string& a, const std::string& b) {
    GameController& g = game();
    g.nameFields[0]->setText(a);
    g.nameFields[1]->setText(b);
    g.singleNameField->setText(a);
}

void MatchHarness::letComputerPlay(bool on) { computerPlays_ = on; }

void MatchHarness::seed(uint64_t n) { eng::Random::InitState(n); }

void MatchHarness::startMatch() {
    GameController& g = game();
    const bool solo = g.playerMode == PlayerMode::OnePlayer;
    const std::string& setup = g.screenNames[solo ? names::kSoloSetupScreen : names::kMatchSetupScreen];
    if (g.currentScreen != setup) g.GoToScreen(setup);
    for (float t = 0.f; t < kSettleSeconds && (g.transitionActive || g.currentScreen != setup); t += kFrame) Frame();
    Tap(table_->Object(solo ? names::kSoloPlayButton : names::kMatchPlayButton));
}

void MatchHarness::advance(float seconds) {
    // Rounded to the nearest whole frame: 2.4 frames' worth of seconds runs 2 frames, 2.6 runs 3.
    // Truncation could lose a frame when the division falls just short.
    const int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) Frame();
}

void MatchHarness::bannerGone() {
    GameController& g = game();
    if (!g.messageBannerObject->activeSelf()) return;  // nothing on show, nothing to call back
    // As the banner does once it has slid out.
    MessageBanner& banner = *g.messageBanner;
    // Stops the banner's own timed calls, so that it cannot go on by itself after being finished
    // here.
    banner.CancelInvoke();
    MessageBanner::message.clear();
    banner.slide = 1.f;
    banner.target = 1.f;
    // Switched off before the game continues, because the continuation may put up the next banner
    // on the same object.
    g.messageBannerObject->SetActive(false);
    g.ContinueAfterBanner();
    Observe();
}

void MatchHarness::endBallInHand(float x, float z) {
    GameController& g = game();
    if (!g.ballInHand) throw std::logic_error("endBallInHand: nobody has ball in hand");
    if (g.opponentTurn) {
        // The computer places the cue ball where it likes and goes on.
        g.cueBall->setPosition({x, kBallHeight, z});
        g.cueBallBody->setVelocity(eng::Vector3::zero());
        g.cueRoot->setPosition(g.cueBall->position());
        g.ballInHand = false;
        g.SetBallsKinematic(false, kNoBallExcepted);
    } else {
        // Dragged there, held within the allowed area, then confirmed by the panel's button.
        g.cueBall->setPosition({x, g.cueBall->position().y, z});
        // A point outside the allowed area is pulled back in, so the ball may not end up at the x
        // and z asked for.
        g.ClampBallInHand();
        Tap(table_->Object(names::kBallInHandDoneButton));
    }
    Observe();
}

void MatchHarness::strike(float power) {
    GameController& g = game();
    // After the game is over a strike is ignored; on a table that is merely not ready it throws,
    // since the changes below would mix two shots.
    if (g.gameOver) return;
    if (g.ballInHand || !g.frameRunning || !g.shotAllowed || !g.ballsStopped)
        throw std::logic_error("strike: the table is not ready for a shot");
    // What the strike does to the match: the shot counted, the controls put away, the flags of the last
    // shot and the cushion record cleared, the cue ball sent off along the cue.
    ++g.shotsThisRack;
    g.aimControlsShown = false;
    g.aimControlsPrimary->SetActive(false);
    g.aimControlsSecondary->SetActive(false);
    g.hudPanel->SetActive(false);
    g.shotStartPoint = g.cueBall->position();
    // Half power sets a velocity of 50 times the cue's forward vector. With the physics world gone
    // the ball does not travel; it keeps this velocity until rest() clears it.
    g.cueBallBody->setVelocity(g.cueRoot->forward() * (100.f * power));
    g.contactPending = false;
    g.PlaceCue(false);
    g.SetGuideLineMode(0);
    g.ballsStopped = g.deflectionApplied = g.spinActive = g.cueBallRailTouched = false;
    // These flags describe one shot. Left over from the last one, contactMade would make
    // firstContact return at once.
    g.keepTurn = g.contactMade = g.foul = g.cueBallPocketed = false;
    GameController::railTouchCount = 0;
    GameController::railTouched.fill(0);
    g.SetAimingActive(false);
    g.HideMessagePanel();
    Observe();
}

void MatchHarness::firstContact(int ballNumber) {
    GameController& g = game();
    if (g.contactMade) return;  // the table reports the first contact of a shot only
    g.contactMade = true;
    g.deflectionApplied = true;
    g.CheckFirstContact(ballNumber);
    Observe();
}

void MatchHarness::objectCushion(int ballNumber) {
    if (ballNumber < 1 || ballNumber > kBallCount) throw std::out_of_range("objectCushion: no such ball");
    // A ball counts once a shot: ball 3 touching two cushions sets slot 2 and raises the count by
    // 1. The next strike empties the record.
    if (GameController::railTouched[ballNumber - 1] != 1) {
        ++GameController::railTouchCount;
        GameController::railTouched[ballNumber - 1] = 1;
    }
}

void MatchHarness::cueCushion() {
    GameController& g = game();
    if (g.gameOver) return;
    g.deflectionApplied = true;
    // The cue ball has a flag of its own and is not part of railTouchCount.
    g.cueBallRailTouched = true;
}

void MatchHarness::pot(int ballNumber) {
    game().OnBallPocketed(ballNumber);
    Observe();
}

void MatchHarness::scratch() {
    // Enters the game the way the physics would, with the sensor added in the constructor as the
    // collider.
    game().OnTriggerEnter(*scratchTrigger_);
    Observe();
}

void MatchHarness::rest() {
    GameController& g = game();
    g.cueBallBody->setVelocity(eng::Vector3::zero());
    for (auto& body : g.ballBodies) body->setVelocity(eng::Vector3::zero());
    // Stopping the balls decides nothing by itself; the game gets to notice them at rest during
    // this frame.
    Frame();
}

const std::vector<std::string>& MatchHarness::banners() { return banners_; }

const std::vector<std::string>& MatchHarness::dialogs() {
    // An opening since the last frame may not have been noted yet; banners need no such step, as
    // the log sink adds them at once.
    Observe();
    return dialogs_;
}

// Mode 1 has two buttons, confirm choosing the second; in other modes the OK button is tapped and
// confirm makes no difference.
void MatchHarness::answerDialog(bool confirm) {
    const std::string_view name = MessageDialog::mode == 1
                                      ? (confirm ? names::kDialogSecondButton : names::kDialogFirstButton)
                                      : names::kDialogOkButton;
    // The dialog's buttons take taps once its screen has come in.
    GameController& g = game();
    for (float t = 0.f; t < kSettleSeconds && g.transitionActive; t += kFrame) Frame();
    Tap(table_->Object(name));
    Frame();  // the button's method runs at the next timer pass
}

void MatchHarness::Tap(eng::GameObject& control) {
    if (!control.activeInHierarchy()) throw std::logic_error("tap: '" + control.name() + "' is not on show");
    const eng::Vector2 at = eng::Ref<eng::RectTransform>(eng::RectOf(control))->screenRect().center();
    eng::GameObject* under = events_->ControlAt(at);
    // The tap goes by position, so a control covered by another one, or taking no input, fails
    // here with the name of what is in the way.
    if (under != &control)
        throw std::logic_error("tap: the middle of '" + control.name() + "' takes no tap for it (" +
                               (under ? "'" + under->name() + "' is on top" : "nothing there takes it") + ")");
    // Press and release fall into separate input frames at the same point, and two ticks follow to
    // play them.
    table_->input.Frame().MouseDown(0, at);
    table_->input.Frame().MouseUp(0, at);
    Frame();
    Frame();
}

std::string MatchHarness::screen() const { return table_->game->currentScreen; }

std::vector<std::string> MatchHarness::reports() const {
    std::vector<std::string> out;
    for (const std::string& call : eng::Social::scripted().calls)
        if (call.rfind(kReportCall, 0) == 0) out.push_back(call.substr(kReportCall.size()));
    return out;
}

std::string MatchHarness::text(std::string_view role) const {
    const auto& roles = Roles();
    const auto it = roles.find(role);
    // An unknown role throws, so a misspelt name cannot pass as an empty text.
    if (it == roles.end()) throw std::out_of_range("no text for the role '" + std::string(role) + "'");
    return it->second;
}

}  // namespace feltline::testing
