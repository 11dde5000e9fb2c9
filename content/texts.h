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
