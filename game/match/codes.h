// The game's codes: the game types, the player modes and the camera views. Their numbers are the ones the
// scene's controls pass and the tables are indexed by, so they never change.
#pragma once

namespace feltline {

enum class GameType : int {
    EightBall = 0,         // the first ball set
    NineBall = 1,          // balls 1-9 on the table
    EightBallVariant = 2,  // the second ball set, its own rack and rules
    Timed = 3,             // points against the clock, played alone
    Order = 4,             // points by the order of the pots, one life, played alone
    Practice = 5,          // untimed, counts cleared racks, played alone
};

enum class PlayerMode : int {
    Computer = 0,  // against the computer, which is always the second player
    TwoPlayers = 1,
    OnePlayer = 2,
};

enum class CameraView : int { Menu = 0, Aim = 1, Top = 2, Computer = 3, Orbit = 4 };

template <class Code>
constexpr int CodeIndex(Code code) {
    return static_cast<int>(code);
}

// The numbers the rules share.
constexpr int kEightBall = 8;  // the ball that decides the eight-ball games
constexpr int kEightBallIndex = kEightBall - 1;
constexpr int kNineBallIndex = 8;        // the ball that decides nine-ball, by its index
constexpr int kGroupSize = 7;            // balls in a group: a group count of 7 is a cleared group
constexpr float kMultiplierStep = 0.5f;  // timed game: the pot multiplier grows and falls by this
constexpr float kMinMultiplier = 1.f;
// The computer's cue ball on the head line (a break, or a failed break's re-spot): x within this.
constexpr float kComputerHeadLineHalfWidth = 8.f;
constexpr float kComputerHeadLineHalfWidthVariant = 4.5f;

// Eight-ball and its variant: two groups of seven balls, then the 8.
constexpr bool IsGroupGame(GameType type) { return type == GameType::EightBall || type == GameType::EightBallVariant; }
// The timed, order and practice games are played by one player.
constexpr bool IsSoloGame(GameType type) { return CodeIndex(type) >= CodeIndex(GameType::Timed); }

}  // namespace feltline
