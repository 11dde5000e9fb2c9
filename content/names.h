// Every name the game looks up, by role: scene objects, screens, prefixes of numbered families,
// resources. The scene builders create objects under these names and the game finds them by them;
// nothing else spells one.
#pragma once

#include <string>
#include <string_view>

#include "content/asset_names.h"

namespace feltline::names {

// A numbered family member: prefix followed by the number in decimal.
using assets::Numbered;

// ---- the cue ball and its children (the controller sits on the cue ball)
inline constexpr std::string_view kCueBall = "CueBall";
// The constants view string literals, so they stay valid for the whole run. Code that needs an
// owned name builds a std::string from one, as the screen builders do when they create nodes.
inline constexpr std::string_view kCueBallModel = "CueBallModel";
inline constexpr std::string_view kCueBallChild = "CueBallShadow";

// ---- camera and view anchors
inline constexpr std::string_view kMainCamera = "MainCamera";
inline constexpr std::string_view kMenuCameraAnchor = "MenuCameraAnchor";
inline constexpr std::string_view kAimCameraAnchor = "AimCameraAnchor";
inline constexpr std::string_view kTopCameraAnchor = "TopCameraAnchor";
inline constexpr std::string_view kOpponentCameraAnchor = "OpponentCameraAnchor";
inline constexpr std::string_view kOrbitCameraAnchor = "OrbitCameraAnchor";

// ---- table objects
inline constexpr std::string_view kSettingsSceneObject = "SettingsBackdrop";
inline constexpr std::string_view kCueRoot = "CueRoot";
inline constexpr std::string_view kCuePivot = "CuePivot";
inline constexpr std::string_view kCueOffset = "CueOffset";
inline constexpr std::string_view kCueModel = "CueModel";
inline constexpr std::string_view kCueRestPoint = "CueRestPoint";
inline constexpr std::string_view kCueRestParent = "CueRestParent";
inline constexpr std::string_view kCueStickScaler = "CueStickScaler";
inline constexpr std::string_view kAimingCueObject = "AimingCue";
inline constexpr std::string_view kDragHintTarget = "DragHintTarget";
inline constexpr std::string_view kBallInHandObject = "BallInHandMarker";
inline constexpr std::string_view kBallInHandRingScaler = "BallInHandRingScaler";
// The string, not the identifier, is what a lookup has to match, and here the two differ: this
// object is called "VariantTableTrim".
inline constexpr std::string_view kType2TableObject = "VariantTableTrim";
inline constexpr std::string_view kVariantObjectOff = "SceneVariantOff";
inline constexpr std::string_view kVariantObjectOn = "SceneVariantOn";
inline constexpr std::string_view kCloth = "Cloth";
// Not the same object as kHiddenAtStartObject, which is a node of the in-game screen. The two
// strings are similar but distinct, so one cannot stand in for the other.
inline constexpr std::string_view kHiddenAtStartSceneObject = "StartupHidden";

// ---- aim guide
inline constexpr std::string_view kAimLine = "AimLine";
inline constexpr std::string_view kGhostBall = "GhostBall";
inline constexpr std::string_view kCueBallPath = "CueBallPath";  // holds the path's marker and line
inline constexpr std::string_view kCueBallPathMarker = "CueBallPathMarker";
inline constexpr std::string_view kCueBallPathLine = "CueBallPathLine";
inline constexpr std::string_view kObjectBallPath = "ObjectBallPath";  // likewise
inline constexpr std::string_view kObjectBallPathMarker = "ObjectBallPathMarker";
inline constexpr std::string_view kObjectBallPathLine = "ObjectBallPathLine";

// ---- tags
inline constexpr std::string_view kObjectBallTag = "ObjectBall";  // the fifteen object balls only
inline constexpr std::string_view kCushionTag = "Cushion";        // the straight faces of the six cushions
// The second counted tag: the pocket jaws and the backs of the pockets. The cushion record counts it like
// the cushion tag; the computer keeps the cue ball from running toward it.
inline constexpr std::string_view kPocketJawTag = "PocketJaw";

// ---- object balls: named by number alone; visual = number + suffix
inline constexpr std::string_view kBallVisualSuffix = "Visual";
// ---- the stroke object of the drag scheme, compared by name
inline constexpr std::string_view kStrokeObject = "StrokeTarget";

// ---- audio objects
inline constexpr std::string_view kMusic = "Music";
inline constexpr std::string_view kCushionSound = "CushionSound";

// ---- numbered families of the table
// Object balls are named by their number alone; their two set models by number + separator + 0/1.
inline constexpr std::string_view kBallVariantSeparator = "_set";
// With a number this gives names such as "Cue0". "CueBall", "CueRoot" and others begin with the
// same letters, so a family member must be matched by its whole name and not by this prefix.
inline constexpr std::string_view kCuePrefix = "Cue";
inline constexpr std::string_view kPocketPrefix = "Pocket";

// ---- canvas and widgets
inline constexpr std::string_view kCanvas = "Canvas";
inline constexpr std::string_view kMessageBanner = "MessageBanner";
inline constexpr std::string_view kBannerText = "BannerText";
inline constexpr std::string_view kBannerMarkerPrefix = "BannerMarker";  // + player 0/1
// Holds the button that ends placement. It is anchored at the bottom right, the corner that
// kHudCornerC takes for a right-handed player, so the two would overlap if both were shown.
inline constexpr std::string_view kBallInHandPanel = "BallInHandPanel";
inline constexpr std::string_view kHudCornerA = "HudCornerA";
// A child of the screen itself, unlike corners A and C, which sit under kAimControlsSecondary.
// Hiding those aim controls therefore leaves the pause button in place.
inline constexpr std::string_view kHudCornerB = "HudCornerB";
// Fills the kHudRoot strip and holds the sliding side panel with both slider schemes and the power
// read-out, so switching it off hides all of these together.
inline constexpr std::string_view kAimControlsPrimary = "AimControlsPrimary";
inline constexpr std::string_view kAimControlsSecondary = "AimControlsSecondary";
// Holds the order game's parts: the ball cells, the lives caption and the switches for the number
// labels. The score is not in it; kScoreText is a separate child of the screen.
inline constexpr std::string_view kScorePanel = "ScorePanel";
// The brass frame around the power read-out. kPowerText lies inside it, so showing or hiding this
// object carries the text along.
inline constexpr std::string_view kPowerHighlight = "PowerHighlight";
inline constexpr std::string_view kPowerText = "PowerText";
// The strip is 63 units wide, so its centre lies 31.5 beyond the screen's edge. The 77-unit side
// panel at x = -130 is centred 98.5 inside the edge and covers 60 to 137; at +13 its near side is
// 6 units outside.
inline constexpr std::string_view kHudRoot = "HudRoot";
// This holder and kStrokeSliderControls get the same place in the side panel and cover each other
// exactly, so only the one for the current control scheme should be on.
inline constexpr std::string_view kPowerSliderControls = "PowerSliderControls";
inline constexpr std::string_view kStrokeSliderControls = "StrokeSliderControls";
inline constexpr std::string_view kPowerSlider = "PowerSlider";
// A child of kStrokeSliderControls, so it can be seen only while that scheme's controls are on.
// Its pivot is moved to its centre after it is placed, so its position is that of the fingertip's
// middle.
inline constexpr std::string_view kStrokeHint = "StrokeHint";
// Anchored at the bottom-left corner with a centred pivot, so a canvas point can be used directly
// as its position. Until it is placed it waits at (-200, -200), off the screen.
inline constexpr std::string_view kDragHint = "DragHint";
inline constexpr std::string_view kMessagePanel = "MessagePanel";
inline constexpr std::string_view kMessageText = "MessageText";
inline constexpr std::string_view kHiddenAtStartObject = "HiddenAtStart";
// The fade component on this object switches the object's parent, so the parent must be a holder
// of its own. Placed directly under the screen, closing the spin panel would switch off the whole
// in-game display. It is built closed, at scale 0 and alpha 0.
inline constexpr std::string_view kSpinPanel = "SpinPanel";
inline constexpr std::string_view kSpinKnob = "SpinKnob";
inline constexpr std::string_view kHudCornerC = "HudCornerC";
// Repeats the knob's offset at a sixth of its size: with the knob 60 units right of centre, this
// dot sits 10 units right.
inline constexpr std::string_view kSpinIndicator = "SpinIndicator";
// This is the ball-on icon itself, not a container: the picture is on this very object, and it
// starts with the empty ball icon.
inline constexpr std::string_view kHudPanel = "HudPanel";
// Parent of kModeLabel and kMultiplierText, which are placed from its left and right ends and hide
// with it. kClockText hangs from the screen and has to be switched separately.
inline constexpr std::string_view kScoreText = "ScoreText";
inline constexpr std::string_view kMultiplierText = "MultiplierText";
inline constexpr std::string_view kClockText = "ClockText";
inline constexpr std::string_view kModeLabel = "ModeLabel";
inline constexpr std::string_view kBallLabels = "BallLabels";
// Six icons, numbered 0 to 5, at a pitch of 32 + 4 = 36 units. Icon 5 starts at 180 and ends at
// 212, exactly the row's width.
inline constexpr std::string_view kPotIconPrefix = "PotIcon";
// Cells are numbered from 0, and a cell's text is named after the whole cell name plus the suffix:
// cell 3 is "OrderCell3" and its text "OrderCell3Text".
inline constexpr std::string_view kOrderCellPrefix = "OrderCell";
inline constexpr std::string_view kOrderCellTextSuffix = "Text";
// The index is one less than the number shown: "BallLabel0" carries a 1. The parent, "BallLabels",
// differs from this prefix by a single letter.
inline constexpr std::string_view kBallLabelPrefix = "BallLabel";
inline constexpr std::string_view kControlSchemeIconPrefix = "SchemeIcon";   // + player
inline constexpr std::string_view kControlSchemeNamePrefix = "SchemeName";   // + player
inline constexpr std::string_view kHandednessTextPrefix = "HandednessText";  // + player
inline constexpr std::string_view kClothName = "ClothName";
inline constexpr std::string_view kClothPatternName = "ClothPatternName";
inline constexpr std::string_view kGuideModePreview = "GuideModePreview";
inline constexpr std::string_view kGuideModeName = "GuideModeName";
inline constexpr std::string_view kSensitivitySlider = "SensitivitySlider";
inline constexpr std::string_view kTabMarkerA = "SettingsTabMarker";
// Pages and tabs share one index, counted from 0: a tab passes its index to the method that
// switches pages, and the marker starts on tab 0. Row B below works the same way.
inline constexpr std::string_view kPageRowAPrefix = "SettingsPage";
inline constexpr std::string_view kTabRowAPrefix = "SettingsTab";
inline constexpr std::string_view kTabMarkerB = "MenuTabMarker";
inline constexpr std::string_view kPageRowBPrefix = "MenuPage";
inline constexpr std::string_view kTabRowBPrefix = "MenuTab";
inline constexpr std::string_view kNameFieldPrefix = "NameField";      // + player
inline constexpr std::string_view kAvatarImagePrefix = "AvatarImage";  // + player
inline constexpr std::string_view kFrameOptionMarker = "FrameOptionMarker";
inline constexpr std::string_view kDifficultyMarker = "DifficultyMarker";
inline constexpr std::string_view kFrameOptionPrefix = "FrameOption";
inline constexpr std::string_view kDifficultyPrefix = "Difficulty";
inline constexpr std::string_view kModeObjectA = "TwoSidedOnly";
inline constexpr std::string_view kModeObjectB = "ComputerOnly";
inline constexpr std::string_view kSingleAvatarImage = "SoloAvatarImage";
inline constexpr std::string_view kSingleNameField = "SoloNameField";
inline constexpr std::string_view kGameTypeLabel = "GameTypeLabel";
inline constexpr std::string_view kAvatarScreenTitle = "AvatarScreenTitle";
inline constexpr std::string_view kCueScreenTitle = "CueScreenTitle";
inline constexpr std::string_view kCueChoiceMarker = "CueChoiceMarker";
inline constexpr std::string_view kCueChoiceSlotPrefix = "CueSlot";
inline constexpr std::string_view kAvatarChooserPrefix = "AvatarChoice";
inline constexpr std::string_view kResultTitle = "ResultTitle";
inline constexpr std::string_view kResultPlatePrefix = "ResultPlate";
inline constexpr std::string_view kResultNamePrefix = "ResultName";
inline constexpr std::string_view kWinnerMarker = "WinnerMarker";
inline constexpr std::string_view kResultScore = "ResultScore";
// Begins with kResultButtonPrefix, so the number has to follow directly: "ResultButton0" and
// "ResultButtonText0" are different objects.
inline constexpr std::string_view kResultButtonTextPrefix = "ResultButtonText";
inline constexpr std::string_view kResultButtonPrefix = "ResultButton";
inline constexpr std::string_view kSoloResultTitle = "SoloResultTitle";
inline constexpr std::string_view kSoloScoreText = "SoloScoreText";
inline constexpr std::string_view kSoloBestText = "SoloBestText";
inline constexpr std::string_view kRatingPopup = "RatingPopup";

// ---- dialog and zoom popup
inline constexpr std::string_view kDialogFirstCaption = "DialogCancelCaption";
inline constexpr std::string_view kDialogSecondCaption = "DialogConfirmCaption";
inline constexpr std::string_view kDialogFirstButton = "DialogCancelButton";
inline constexpr std::string_view kDialogSecondButton = "DialogConfirmButton";
inline constexpr std::string_view kDialogOkButton = "DialogOkButton";
inline constexpr std::string_view kPopupContent = "PopupContent";
inline constexpr std::string_view kPopupText = "PopupText";

// ---- screens: object name = prefix + screen name
inline constexpr std::string_view kScreenPrefix = "Screen";
inline constexpr std::string_view kNoScreen = "<none>";  // names no screen
// Indexed by the Screen values below, so both lists must keep the same order and length. A missing
// entry would leave an empty name at the end; a seventeenth would not compile until the size is
// raised.
inline constexpr std::string_view kScreenNames[16] = {
    "MainMenu", "PlayMenu", "MatchSetup", "SoloSetup",  "AvatarChooser", "MoreMenu",
    "Settings", "InfoMenu", "InGame",     "Pause",      "MatchResult",   "SoloResult",
    "Dialog",   "Intro",    "Statistics", "CueChooser",
};
// Unscoped, so a value converts to int by itself and can be passed as the index ScreenObject
// expects. Moving a value without moving its name would build a screen under another screen's
// name.
enum Screen : int {
    kMainMenuScreen = 0,
    kPlayMenuScreen = 1,
    kMatchSetupScreen = 2,
    kSoloSetupScreen = 3,
    kAvatarScreen = 4,
    kMoreMenuScreen = 5,
    kSettingsScreen = 6,
    kInfoMenuScreen = 7,
    kInGameScreen = 8,
    kPauseScreen = 9,
    kMatchResultScreen = 10,
    kSoloResultScreen = 11,
    kDialogScreen = 12,
    kIntroScreen = 13,
    kStatisticsScreen = 14,
    kCueChooserScreen = 15,
};

// ---- resources: see content/asset_names.h

// ---- preference keys
namespace prefs {
// Values are saved under these strings, so respelling a key would leave what was stored under the
// old one unread.
inline constexpr std::string_view kLaunchCount = "launchCount";
inline constexpr std::string_view kFirstRun = "firstRun";
// The paired keys here and below are indexed by player, 0 or 1. Swapping a pair's entries would
// exchange the two players' saved values.
inline constexpr std::string_view kPlayerName[2] = {"playerName0", "playerName1"};
inline constexpr std::string_view kAvatar[2] = {"avatar0", "avatar1"};
// Lower case sets these keys apart from the scene objects "Cue0" and "Cue1" that kCuePrefix forms.
inline constexpr std::string_view kCue[2] = {"cue0", "cue1"};
inline constexpr std::string_view kControlScheme[2] = {"controlScheme0", "controlScheme1"};
inline constexpr std::string_view kHandedness[2] = {"handedness0", "handedness1"};
inline constexpr std::string_view kEffectsOn = "effectsOn";
inline constexpr std::string_view kMusicVolume = "musicVolume";
inline constexpr std::string_view kMatchMusicFactor = "matchMusicFactor";
inline constexpr std::string_view kAimSensitivity = "aimSensitivity";
inline constexpr std::string_view kGuideMode = "guideMode";
inline constexpr std::string_view kClothColour = "clothColour";
inline constexpr std::string_view kClothPattern = "clothPattern";
inline constexpr std::string_view kWrongBallWarning = "wrongBallWarning";
inline constexpr std::string_view kPinchZoom = "pinchZoom";
inline constexpr std::string_view kKeepViewInPlacement = "keepViewInPlacement";
inline constexpr std::string_view kGamesWonVsComputer = "gamesWonVsComputer";
inline constexpr std::string_view kPottedTotal = "pottedTotal";
inline constexpr std::string_view kSecondsPlayed = "secondsPlayed";
inline constexpr std::string_view kGamesFinished = "gamesFinished";
// The timed and order games keep separate bests, so a score from one does not replace the other's.
inline constexpr std::string_view kBestTimedScore = "bestTimedScore";
inline constexpr std::string_view kBestOrderScore = "bestOrderScore";
inline constexpr std::string_view kSceneVariant = "sceneVariant";
inline constexpr std::string_view kRated = "rated";
}  // namespace prefs

}  // namespace feltline::names
