// The game's texts by role: built-in names, labels, identifiers and the messages of play.
#pragma once

#include <string_view>

namespace feltline::texts {

// One built-in player name per avatar 0-10 (10 is the picture for no avatar).
inline constexpr std::string_view kDefaultNames[11] = {"Ada",   "Bruno", "Cleo", "Dmitri", "Esme",  "Felix",
                                                       "Greta", "Hugo",  "Iris", "Jonas",  "Player"};
// Leaderboards: 0 frames won against the computer, 1 balls potted, 2 seconds played, 3 timed game, 4 order
// game.
inline constexpr std::string_view kLeaderboardIds[5] = {
    "board.frames_won", "board.balls_potted", "board.time_played", "board.timed_best", "board.order_best"};
inline constexpr std::string_view kControlSchemeLabels[3] = {"Power slider", "Stroke slider", "Drag"};
inline constexpr std::string_view kClothNames[10] = {"Tournament", "Classic", "Club",   "Silver", "Amber",
                                                     "Ember",      "Mint",    "Violet", "Gold",   "Ice"};
inline constexpr std::string_view kGuideModeLabels[4] = {"No guide", "Aim line", "Short paths", "Long paths"};
inline constexpr std::string_view kPopupMessage = "Enjoying the game? A rating helps a lot.";

// Against the computer its name carries the suffix; the suffix holds the marker, so it is added once.
inline constexpr std::string_view kComputerMarker = "(CPU)";
inline constexpr std::string_view kComputerSuffix = " (CPU)";

// Empty-name dialog: opening, middle piece (the seconds unit, two players only), closing.
inline constexpr std::string_view kEmptyNameOpening = "Please enter a name for the player";
inline constexpr std::string_view kEmptyNameClosing = " before starting.";
// The seconds unit of durations, shared with the empty-name message.
inline constexpr std::string_view kSecondsUnit = "s";

inline constexpr std::string_view kTimedStartMessage = "Pot as many as you can before the clock runs out!";
inline constexpr std::string_view kOrderStartMessage = "Pot the balls in order - one life!";
inline constexpr std::string_view kPracticeStartMessage = "Clear the table, rack after rack.";
inline constexpr std::string_view kFramePrefix = "Frame ";
inline constexpr std::string_view kFrameMiddle = ": ";
inline constexpr std::string_view kBreakSuffix = " breaks";
inline constexpr std::string_view kTurnSuffix = "'s turn";
inline constexpr std::string_view kMultiplierPrefix = "x";
inline constexpr std::string_view kTimedLabel = "TIME ATTACK";
inline constexpr std::string_view kOrderLabel = "IN ORDER";
inline constexpr std::string_view kTimeUpMessage = "Time's up!";

// After the power in percent (power slider, drag).
inline constexpr std::string_view kPowerSuffix = "%";

inline constexpr std::string_view kComputerTurnNote = "The computer is thinking...";

// ---- messages of the rules: fouls and the scratch, shown while the balls still roll
inline constexpr std::string_view kEightTooEarlyMessage = "Foul: the 8 was hit before its time";
inline constexpr std::string_view kWrongBallMessage = "Foul: the wrong ball was hit first";
inline constexpr std::string_view kScratchMessage = "Foul: the cue ball went down";
inline constexpr std::string_view kOrderScratchMessage = "The cue ball went down: a life is lost";
// ---- the end of a shot
inline constexpr std::string_view kFrameOverMessage = "Frame over";
inline constexpr std::string_view kEightOnBreakMessage = "The 8 went down on the break: rack again";
// Failed break: opening, the number of balls that must reach a cushion, closing.
inline constexpr std::string_view kFailedBreakOpening = "Not a legal break: ";
inline constexpr std::string_view kFailedBreakClosing = " balls must reach a cushion. Break again";
inline constexpr std::string_view kOrderGameOverMessage = "Game over";
inline constexpr std::string_view kRackClearedMessage = "Rack cleared! Play another?";
inline constexpr std::string_view kRackClearedQuitLabel = "Quit";
// Group banner: the shooter's opening (or the computer's name and its announcement), then the group text.
inline constexpr std::string_view kShooterGroupOpening = "You play ";
inline constexpr std::string_view kComputerGroupAnnouncement = " plays ";
// Group texts: [0] eight-ball, [1] the variant with its own ball set; by group 0, 1. Also the status line's.
inline constexpr std::string_view kGroupTexts[2][2] = {{"solids", "stripes"}, {"reds", "yellows"}};
// Foul reasons that open the next banner.
inline constexpr std::string_view kNoBallHitReason = "No ball was hit. ";
inline constexpr std::string_view kNoCushionReason = "No ball reached a cushion. ";
inline constexpr std::string_view kTwoVisitsSuffix = " has two visits";
inline constexpr std::string_view kTwoVisitsNote = "Two visits: a miss keeps the table once";
inline constexpr std::string_view kBallInHandNote = "Ball in hand: drag the cue ball, then confirm";
// Durations (statistics): zero, then the unit texts after hours, minutes and seconds.
inline constexpr std::string_view kZeroDuration = "0s";
inline constexpr std::string_view kHoursUnit = "h ";
inline constexpr std::string_view kMinutesUnit = "m ";

// The standard pair of dialog button labels: cancel, confirm.
inline constexpr std::string_view kDialogLabels[2] = {"No", "Yes"};
// The clock of the timed game: minutes, separator, leading zero below ten seconds, seconds.
inline constexpr std::string_view kClockSeparator = ":";
inline constexpr std::string_view kClockLeadingZero = "0";

}  // namespace feltline::texts
