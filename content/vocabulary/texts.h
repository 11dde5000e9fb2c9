// The game's texts by role: built-in names, labels, identifiers, the messages of play and the captions
// of the screens. A text that several places share exists once here.
#pragma once

#ifdef FELTLINE_BUILDING_ENGINE
#error "the game's vocabulary: the engine knows nothing of the game"
#endif

#include <string_view>

namespace feltline::texts {

// ================================================================ constant tables
// One built-in player name per avatar 0-10 (10 is the picture for no avatar).
inline constexpr std::string_view kDefaultNames[11] = {"Ada",   "Bruno", "Cleo", "Dmitri", "Esme",  "Felix",
                                                       "Greta", "Hugo",  "Iris", "Jonas",  "Player"};
// Leaderboards: 0 frames won against the computer, 1 balls potted, 2 seconds played, 3 timed game, 4 order
// game.
inline constexpr std::string_view kLeaderboardIds[5] = {"board.frames_won", "board.balls_potted", "board.time_played",
                                                        "board.timed_best", "board.order_best"};
inline constexpr std::string_view kControlSchemeLabels[3] = {"Power slider", "Stroke slider", "Drag"};
inline constexpr std::string_view kClothNames[10] = {"Tournament", "Classic", "Club",   "Silver", "Amber",
                                                     "Ember",      "Mint",    "Violet", "Gold",   "Ice"};
inline constexpr std::string_view kGuideModeLabels[4] = {"No guide", "Aim line", "Short paths", "Long paths"};
inline constexpr std::string_view kPopupMessage = "Enjoying the game? A rating helps a lot.";

// ================================================================ match set-up
// Against the computer its name carries the suffix; the suffix holds the marker, so it is added once.
inline constexpr std::string_view kComputerMarker = "(CPU)";
inline constexpr std::string_view kComputerSuffix = " (CPU)";

// Empty-name dialog: opening, middle piece (the seconds unit, two players only), closing.
inline constexpr std::string_view kEmptyNameOpening = "Please enter a name for the player";
inline constexpr std::string_view kEmptyNameClosing = " before starting.";
// The seconds unit of durations, shared with the empty-name message.
inline constexpr std::string_view kSecondsUnit = "s";

// ================================================================ banner messages
inline constexpr std::string_view kTimedStartMessage = "Pot as many as you can before the clock runs out!";
inline constexpr std::string_view kOrderStartMessage = "Pot the balls in order\u00a0\u2013 one life!";
inline constexpr std::string_view kPracticeStartMessage = "Clear the table, rack after rack.";
// Frame announcements: frame prefix + number + frame middle + name + turn or break suffix.
inline constexpr std::string_view kFramePrefix = "Frame ";
inline constexpr std::string_view kFrameMiddle = ": ";
inline constexpr std::string_view kBreakSuffix = " breaks";
// After a player's name when the turn passes to them (and at a later frame's start).
inline constexpr std::string_view kTurnSuffix = "'s turn";
inline constexpr std::string_view kTimeUpMessage = "Time's up!";
// Fouls at the first contact and scratches.
inline constexpr std::string_view kEightTooEarlyMessage = "Foul: the 8 was hit before its time";
inline constexpr std::string_view kWrongBallMessage = "Foul: the wrong ball was hit first";
inline constexpr std::string_view kScratchMessage = "Foul: the cue ball went down";
inline constexpr std::string_view kOrderScratchMessage = "The cue ball went down: a life is lost";
// End of a shot.
inline constexpr std::string_view kFrameOverMessage = "Frame over";
inline constexpr std::string_view kEightOnBreakMessage = "The 8 went down on the break: rack again";
// Failed break: opening + the number of balls that had to reach a cushion + closing.
inline constexpr std::string_view kFailedBreakOpening = "Not a legal break: ";
inline constexpr std::string_view kFailedBreakClosing = " balls must reach a cushion. Break again";
inline constexpr std::string_view kOrderGameOverMessage = "Game over";
// Groups decided: the shooter's opening, or the computer's name + its announcement, then the group text.
inline constexpr std::string_view kShooterGroupOpening = "You play ";
inline constexpr std::string_view kComputerGroupAnnouncement = " plays ";
// [game type 0 or 2][group 0 or 1]; shared with the pause menu's status line.
inline constexpr std::string_view kGroupTexts[2][2] = {{"the solids (1-7)", "the stripes (9-15)"},
                                                       {"the reds", "the yellows"}};
// After the incoming player's name in the variant game after a foul.
inline constexpr std::string_view kTwoVisitsSuffix = " has two visits";
// Foul reasons put in front of the next banner; each ends with its own space.
inline constexpr std::string_view kNoBallHitReason = "No ball was hit. ";
inline constexpr std::string_view kNoCushionReason = "No ball reached a cushion. ";

// ================================================================ message panel notes
inline constexpr std::string_view kBallInHandNote = "Ball in hand: drag the cue ball, then click Done.";
inline constexpr std::string_view kTwoVisitsNote = "Two visits: a miss keeps the table once";
inline constexpr std::string_view kComputerTurnNote = "The computer is thinking...";

// ================================================================ dialogs
// The standard pair of dialog button labels: cancel, confirm.
inline constexpr std::string_view kDialogLabels[2] = {"No", "Yes"};
inline constexpr std::string_view kQuitQuestion = "Quit Feltline?";
inline constexpr std::string_view kResetStatisticsQuestion = "Reset your statistics and best scores?";
inline constexpr std::string_view kRestartQuestion = "Restart this match from the first frame?";
inline constexpr std::string_view kQuitMatchQuestion = "Leave this match and go back to the menu?";
inline constexpr std::string_view kResetAllQuestion = "Delete everything stored: names, settings and statistics?";
inline constexpr std::string_view kAvatarTakenMessage = "The other player already has this avatar.";
inline constexpr std::string_view kHiddenDisplayMessage = "Frame rate display switched on.";
// Practice game, rack cleared: the question and the label of its first button (which quits).
inline constexpr std::string_view kRackClearedMessage = "Rack cleared! Play another?";
inline constexpr std::string_view kRackClearedQuitLabel = "Quit";

// ================================================================ rating popup: opening + popupMessage +
// closing
inline constexpr std::string_view kPopupOpening = "Thanks for playing!\n";
inline constexpr std::string_view kPopupClosing = "\nIt only takes a moment.";

// ================================================================ pause menu status line
// [frame text + n + separator] + [turn text + name] + the line of the game type. Each game-type line
// opens with its own line break, since it follows the name directly.
inline constexpr std::string_view kStatusFrameText = "Frame ";
inline constexpr std::string_view kStatusSeparator = "  \u00b7  ";
inline constexpr std::string_view kStatusTurnText = "To play: ";
inline constexpr std::string_view kBallOnText = "\nBall on: ";
inline constexpr std::string_view kBestTimedText = "\nBest score: ";
inline constexpr std::string_view kBestOrderText = "\nBest score: ";
inline constexpr std::string_view kRackText = "\nRack ";
inline constexpr std::string_view kOpenTableText = "\nThe table is open";
inline constexpr std::string_view kEightBallText = "\nNow the 8-ball";
inline constexpr std::string_view kGroupLineOpening = "\nYou play ";

// ================================================================ result screens
inline constexpr std::string_view kSoloResultTitle = "Game over";
inline constexpr std::string_view kBestScoreText = "Best score: ";
inline constexpr std::string_view kNewRecordText = "New record: ";
inline constexpr std::string_view kFrameFinishedOpening = "Frame ";
inline constexpr std::string_view kFrameFinishedClosing = " finished";
inline constexpr std::string_view kMatchOverTitle = "Match over";
// Captions of the main and the second result button, while the match goes on and once it is decided.
inline constexpr std::string_view kMatchGoesOnCaptions[2] = {"Next frame", "Quit match"};
inline constexpr std::string_view kMatchDecidedCaptions[2] = {"New match", "Main menu"};
inline constexpr std::string_view kScoreSeparator = " \u2013 ";

// ================================================================ in-game display
inline constexpr std::string_view kMultiplierPrefix = "x";
inline constexpr std::string_view kTimedLabel = "TIME ATTACK";
inline constexpr std::string_view kOrderLabel = "IN ORDER";
inline constexpr std::string_view kPowerSuffix = "%";
// The clock of the timed game: minutes, separator, leading zero below ten seconds, seconds.
inline constexpr std::string_view kClockSeparator = ":";
inline constexpr std::string_view kClockLeadingZero = "0";

// ================================================================ set-up and settings
// Titles of game types 3, 4 and 5.
inline constexpr std::string_view kGameTypeTitles[3] = {"Time Attack", "In Order", "Practice"};
// Handedness 0 and 1 (the enumeration's member names), each followed by the suffix.
inline constexpr std::string_view kHandednessNames[2] = {"Right", "Left"};
inline constexpr std::string_view kHandednessSuffix = "-handed";
// Chooser titles: lead + name + the shared closing.
inline constexpr std::string_view kAvatarTitleLead = "Choose an avatar for \u201c";
inline constexpr std::string_view kCueTitleLead = "Choose a cue for \u201c";
inline constexpr std::string_view kChooserTitleClosing = "\u201d";
inline constexpr std::string_view kPatternLabel = "Pattern ";
inline constexpr std::string_view kNoPatternText = "No pattern";

// ================================================================ durations (statistics)
// Zero, then the unit texts after hours, minutes and seconds (kSecondsUnit above).
inline constexpr std::string_view kZeroDuration = "0s";
inline constexpr std::string_view kHoursUnit = "h ";
inline constexpr std::string_view kMinutesUnit = "m ";

// ================================================================ frame-rate readout
inline constexpr std::string_view kFrameRateLabel = "FPS ";

// ================================================================ storage
// Shown once in a run whose settings cannot be written.
inline constexpr std::string_view kSettingsNotKept =
    "Settings and statistics cannot be saved: changes last until the game closes.";
inline constexpr std::string_view kFrameRateFormat = "%.1f";  // printf format of the mean rate

// ================================================================ captions of the screens
namespace captions {
// Shared
inline constexpr std::string_view kBackGlyph = "\u25c0";
inline constexpr std::string_view kCloseGlyph = "\u2715";
inline constexpr std::string_view kNextGlyph = "\u25b6";
inline constexpr std::string_view kOk = "OK";
inline constexpr std::string_view kPlay = "Play";
inline constexpr std::string_view kChange = "Change";
inline constexpr std::string_view kCue = "Cue";
inline constexpr std::string_view kNamePlaceholder = "Enter a name";
inline constexpr std::string_view kSettingsGlyph = "\u2699";

// Main menu
inline constexpr std::string_view kSettings = "Settings";
inline constexpr std::string_view kStatistics = "Statistics";
inline constexpr std::string_view kHowToPlay = "How to play";
inline constexpr std::string_view kMore = "More";
inline constexpr std::string_view kNews = "News";
inline constexpr std::string_view kChooseGame = "Choose a game";
inline constexpr std::string_view kTwoSidesHeading = "Against the computer or a friend";
inline constexpr std::string_view kSoloHeading = "On your own";
inline constexpr std::string_view kGameTypeNames[6] = {"8-Ball",      "9-Ball",   "Red & Yellow",
                                                       "Time Attack", "In Order", "Practice"};
inline constexpr std::string_view kGameTypeHints[6] = {"Solids or stripes",       "Lowest ball first",
                                                       "Two visits after a foul", "Four minutes on the clock",
                                                       "Pot upward to multiply",  "Rack after rack"};

// Play menu
inline constexpr std::string_view kWhoPlays = "Who is playing?";
inline constexpr std::string_view kAgainstComputer = "Against the computer";
inline constexpr std::string_view kTwoPlayers = "Two players";
inline constexpr std::string_view kAgainstComputerHint = "You break or the computer does\u00a0\u2013 a coin decides.";
inline constexpr std::string_view kTwoPlayersHint = "Pass the device between shots.";

// Set-up screens
inline constexpr std::string_view kMatchSetup = "Match set-up";
// The match set-up's title once a game is chosen: the game's name and this.
inline constexpr std::string_view kMatchTitleSuffix = " match";
inline constexpr std::string_view kPlayerHeadings[2] = {"Player 1", "Player 2"};
inline constexpr std::string_view kComputerHeading = "Computer";
inline constexpr std::string_view kFrames = "Frames";
inline constexpr std::string_view kFrameOptions[3] = {"1", "3", "5"};
inline constexpr std::string_view kDifficultyOptions[3] = {"Easy", "Fair", "Sharp"};
inline constexpr std::string_view kNoAvatar = "None";
inline constexpr std::string_view kTapToChange = "Click a picture to change it";

// Settings
inline constexpr std::string_view kSettingsTabs[4] = {"Sound", "Controls", "Table", "Options"};
inline constexpr std::string_view kMusicVolume = "Music";
inline constexpr std::string_view kMatchMusic = "Music during a match";
inline constexpr std::string_view kSoundEffects = "Sound effects";
inline constexpr std::string_view kSensitivity = "Aim sensitivity";
inline constexpr std::string_view kSlow = "Slow";
inline constexpr std::string_view kFast = "Fast";
inline constexpr std::string_view kCloth = "Cloth";
inline constexpr std::string_view kPattern = "Pattern";
inline constexpr std::string_view kGuide = "Aim guide";
inline constexpr std::string_view kSceneVariant = "Carpet floor";
inline constexpr std::string_view kWrongBallWarning = "Warn before a wrong first ball";
inline constexpr std::string_view kPinchZoom = "Pinch to zoom";
inline constexpr std::string_view kKeepView = "Keep the view while placing the ball";
inline constexpr std::string_view kResetStatistics = "Reset statistics";
inline constexpr std::string_view kResetAll = "Reset all data";

// How to play: five pages
inline constexpr std::string_view kHelpTabs[5] = {"Aim", "Shoot", "Spin", "Rules", "Solo"};
inline constexpr std::string_view kHelpPages[5] = {
    "Drag anywhere on the table to turn the cue around the cue ball. Turn the mouse wheel (or pinch with "
    "two fingers) to move the camera in and out, and click View to change the camera.",
    "Strike with the control chosen in the settings: set the power slider and let go, pull the stroke "
    "slider back and push it home, or drag back on the cue and release.",
    "Open the spin panel with the ball in the corner, then drag to move the tip: low for draw, high for "
    "follow, left or right for side.",
    "8-Ball: pot your group, then the 8. 9-Ball: always hit the lowest ball first; the 9 wins. "
    "Red & Yellow: after a foul your opponent has two visits.",
    "Time Attack: pot fast to raise the multiplier. In Order: each ball scores against the one before. "
    "Practice: clear rack after rack."};

// Statistics
inline constexpr std::string_view kYourGames = "Your games";
inline constexpr std::string_view kBestScores = "Best scores";
inline constexpr std::string_view kFramesWonVsComputer = "Frames won against the computer";
inline constexpr std::string_view kGamesFinished = "Games finished";
inline constexpr std::string_view kBallsPotted = "Balls potted";
inline constexpr std::string_view kTimePlayed = "Time played";
inline constexpr std::string_view kBestTimed = "Time Attack";
inline constexpr std::string_view kBestOrder = "In Order";

// More
inline constexpr std::string_view kLinkPages[5] = {"Our website", "Pool rules", "Help and support", "Privacy",
                                                   "Credits"};
inline constexpr std::string_view kRateGame = "Rate the game";
inline constexpr std::string_view kLeaderboards = "Leaderboards";

// In-game display
inline constexpr std::string_view kPauseGlyph = "\u2759\u2759";
inline constexpr std::string_view kViewGlyph = "\u25c9";
inline constexpr std::string_view kPause = "Pause";
inline constexpr std::string_view kView = "View";
inline constexpr std::string_view kSpin = "Spin";
inline constexpr std::string_view kDone = "Done";
inline constexpr std::string_view kLives = "Lives";
inline constexpr std::string_view kShowNumbers = "Numbers on";
inline constexpr std::string_view kHideNumbers = "Numbers off";

// Pause
inline constexpr std::string_view kPaused = "Paused";
inline constexpr std::string_view kResume = "Resume";
inline constexpr std::string_view kRestart = "Restart";
inline constexpr std::string_view kChangeCue = "Change cue";
inline constexpr std::string_view kQuitMatch = "Quit match";

// Intro
inline constexpr std::string_view kIntroTitle = "How to take a shot";
inline constexpr std::string_view kIntroSteps[3] = {"Drag on the table to aim", "Drag the cue, or use a slider",
                                                    "Add spin with the ball in the corner"};
inline constexpr std::string_view kTapToStart = "Click anywhere to start";

// Results
inline constexpr std::string_view kWinner = "\u265b";
inline constexpr std::string_view kPlayAgain = "Play again";
inline constexpr std::string_view kMenu = "Menu";
inline constexpr std::string_view kScore = "Score";

// Overlays
inline constexpr std::string_view kLoading = "Loading...";
inline constexpr std::string_view kLoadFailed = "The news could not be loaded.";
inline constexpr std::string_view kRateNow = "Rate now";
// The game service's view: one row per leaderboard, by index.
inline constexpr std::string_view kLeaderboardTitles[5] = {kFramesWonVsComputer, kBallsPotted, kTimePlayed, kBestTimed,
                                                           kBestOrder};
inline constexpr std::string_view kNoScoreYet = "\u2013";
inline constexpr std::string_view kNotNow = "Not now";
}  // namespace captions

}  // namespace feltline::texts
