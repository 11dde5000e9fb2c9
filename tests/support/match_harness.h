// A match driven through its rules without a table or screens. The real GameController runs on the real
// start-up in a small headless scene (no physics steps, no drawing); the harness reports what the table
// would report by calling the same game methods the table calls, and records what the players are told.
//
//   MatchHarness h;
//   h.configure(0, 1, 0, 1);       // eight-ball, two players, one frame
//   h.setNames("Ann", "Ben");
//   h.startMatch();                 // as the set-up screen's start button
//   h.advance(2.5f);                // the breaker's banner comes up
//   h.bannerGone();                 // ... and slides away: the break begins with ball in hand
//   h.endBallInHand(0.f, -14.f);
//   h.strike(1.f);
//   h.firstContact(1); h.objectCushion(2); h.pot(3);
//   h.rest();                       // every ball still: the end-of-shot decision runs
//
// Time runs in advance() and rest(), in frames of 1/64 s, so timers, the timed game's clock and the
// stop test run as in play; a tap on a button (startMatch, a player's endBallInHand, answerDialog) takes
// the two frames of its press and release. A tap goes through the event system to the button's middle, so
// the screens' own wiring runs, and throws if the button is not on show or something covers it. The engine's random
// numbers are seeded (seed()).
//
// The computer waits on its turn until letComputerPlay(true): the harness reports its shots like anyone's.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/social.h"
#include "game/match/game_controller.h"

namespace eng {
class Collider;
class EventSystem;
class GameObject;
}  // namespace eng

namespace feltline::testing {

class TestGame;
class EnableCounter;

class MatchHarness {
public:
    static constexpr float kFrame = 1.f / 64.f;

    // Builds the scene and runs start-up until the main menu shows; the intro screen counts as seen.
    MatchHarness();
    ~MatchHarness();
    MatchHarness(const MatchHarness&) = delete;
    MatchHarness& operator=(const MatchHarness&) = delete;

    // ---- set-up, as the menus do it
    // Game type 0-5, player mode 0-2, frames option 0-2 (1, 3 or 5 frames), computer strength 0-2; then
    // opens the set-up screen of the player mode.
    void configure(int gameType, int playerMode, int frameOptionIndex, int difficulty);
    // Types the names into the set-up screen's name fields (a alone for one player).
    void setNames(const std::string& a, const std::string& b);
    void seed(uint64_t n);
    // The set-up screen's start button, tapped: a new match from the set-up screen (of the player mode; the
    // harness moves there first if another screen shows).
    void startMatch();
    // Runs frames of 1/64 s for this many seconds of real time.
    void advance(float seconds);
    // The banner's call back, now: the message is cleared, the banner put away and the match called back.
    void bannerGone();
    // The player drops the cue ball at (x, z), within the area the rules allow, and confirms it (taps the
    // panel's button); the computer's own placement is reported as it makes it.
    void endBallInHand(float x, float z);
    // Lets the computer think, aim and strike through its own timers (with no physics here its casts meet
    // nothing, so it plays plain shots), or holds it again.
    void letComputerPlay(bool on);

    // ---- one shot, as the table reports it
    // What the strike does to the match state and the shot flags; the cue ball runs off along the cue.
    void strike(float power);
    void firstContact(int ballNumber);   // the cue ball's first object ball this shot
    void objectCushion(int ballNumber);  // an object ball reaches a cushion
    void cueCushion();                   // the cue ball reaches a cushion
    void pot(int ballNumber);            // an object ball drops into a pocket
    void scratch();                      // the cue ball drops into a pocket
    void rest();                         // every ball still, then one frame (the stop test)

    // ---- what comes out
    GameController& game();
    const std::vector<std::string>& banners();  // every banner text shown, in order
    // Every dialog text opened, in order (a dialog opens half-way through the move to its screen).
    const std::vector<std::string>& dialogs();
    // The dialog's confirm or cancel button (a notice's one OK button for either), tapped as the player taps
    // it: pressed and released at its middle through the event system, so the button's own wiring runs;
    // then the frame in which its method runs. Throws if the button is not on show or something covers it.
    void answerDialog(bool confirm);
    std::string screen() const;                // the current screen's name
    std::vector<std::string> reports() const;  // leaderboard reports: "<id> <value>"
    // The content's text for a role, by the role's name in content/vocabulary/texts.h without its leading k
    // ("FrameOverMessage", "TurnSuffix", "GroupTexts[1][0]", ...). Throws for an unknown role.
    std::string text(std::string_view role) const;

private:
    void Frame();
    void Observe();
    // Presses and releases a control at its middle, as a finger does, and runs the frames that takes.
    void Tap(eng::GameObject& control);

    std::unique_ptr<TestGame> table_;
    std::unique_ptr<eng::EventSystem> events_;
    eng::Collider* scratchTrigger_ = nullptr;
    int logSink_ = 0;
    eng::Social::Mode previousSocialMode_ = eng::Social::Mode::Local;
    std::vector<std::string> banners_;
    std::vector<std::string> dialogs_;
    EnableCounter* dialogScreen_ = nullptr;
    int dialogOpenings_ = 0;
    bool computerPlays_ = false;
};

}  // namespace feltline::testing
