// Every name the game looks up or compares, by role: scenes, scene objects, screens, tags, layers and
// layer masks, prefixes of numbered families, preference keys. The scene builders create objects under
// these names and the game finds them by them; nothing else spells one. (Pictures and sounds are named in
// content/vocabulary/asset_names.h.)
//
// Names looked up are unique in their scene, and no object but an object ball is named by a bare number.
#pragma once

#ifdef FELTLINE_BUILDING_ENGINE
#error "the game's vocabulary: the engine knows nothing of the game"
#endif

#include <string>
#include <string_view>

#include "content/vocabulary/asset_names.h"

namespace feltline::names {

// A numbered family member: prefix followed by the number in decimal.
using assets::Numbered;

// ---- scenes
inline constexpr std::string_view kLoadingScene = "Loading";
inline constexpr std::string_view kGameScene = "Game";

// ---- the cue ball and its children (the controller sits on the cue ball)
inline constexpr std::string_view kCueBall = "CueBall";
inline constexpr std::string_view kCueBallModel = "CueBallModel";
inline constexpr std::string_view kCueBallChild = "CueBallShadow";

// ---- camera and view anchors
inline constexpr std::string_view kMainCamera = "MainCamera";
inline constexpr std::string_view kCameraEffectType = "BlurEffect";  // type of the image effect on the camera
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
inline constexpr std::string_view kAimingCueObject = "AimingCue";  // the cue's shadow on the cloth
inline constexpr std::string_view kDragHintTarget = "DragHintTarget";
inline constexpr std::string_view kStrokeObject = "StrokeTarget";  // compared by the drag scheme
inline constexpr std::string_view kBallInHandObject = "BallInHandMarker";
inline constexpr std::string_view kBallInHandRingScaler = "BallInHandRingScaler";
inline constexpr std::string_view kType2TableObject = "VariantTableTrim";
inline constexpr std::string_view kVariantObjectOff = "SceneVariantOff";
inline constexpr std::string_view kVariantObjectOn = "SceneVariantOn";
inline constexpr std::string_view kCloth = "Cloth";
inline constexpr std::string_view kHiddenAtStartSceneObject = "StartupHidden";
// Pocket triggers, compared by name (all six of a kind share it): the reporting sensor deep in the pocket
// is also the cue ball's scratch trigger; the sound-only sensor in the hole is also its pocket sound.
inline constexpr std::string_view kPocketScratchTrigger = "PocketDropSensor";
inline constexpr std::string_view kCuePocketSoundTrigger = "PocketMouthSensor";

// ---- aim guide
inline constexpr std::string_view kAimLine = "AimLine";      // also carries the aim line's renderer
inline constexpr std::string_view kGhostBall = "GhostBall";  // also carries the ghost ball's renderer
// Each path: its marker (at the contact, facing the way the ball leaves) holds the path object, shown
// and hidden, which holds the line, z-scaled to its length; the object ball's line carries its renderer.
inline constexpr std::string_view kCueBallPath = "CueBallPath";
inline constexpr std::string_view kCueBallPathMarker = "CueBallPathMarker";
inline constexpr std::string_view kCueBallPathLine = "CueBallPathLine";
inline constexpr std::string_view kObjectBallPath = "ObjectBallPath";
inline constexpr std::string_view kObjectBallPathMarker = "ObjectBallPathMarker";
inline constexpr std::string_view kObjectBallPathLine = "ObjectBallPathLine";

// ---- tags
inline constexpr std::string_view kObjectBallTag = "ObjectBall";  // the fifteen object balls, not the cue ball
inline constexpr std::string_view kCushionTag = "Cushion";        // the straight faces of the six cushions
// The second counted tag: the pocket jaws and the backs of the pockets. The cushion record counts it like
// the cushion tag; the computer keeps the cue ball from running toward it.
inline constexpr std::string_view kPocketJawTag = "PocketJaw";
inline constexpr std::string_view kMainCameraTag = "MainCamera";  // the engine's main camera

// ---- layers (GameObject::layer) and the scene's layer masks
namespace layers {
inline constexpr int kDefault = 0;
inline constexpr int kUI = 5;
inline constexpr int kCueBall = 8;
inline constexpr int kObjectBall = 9;
inline constexpr int kCushion = 10;        // cushions, jaws and pocket backs
inline constexpr int kPocketTrigger = 11;  // every pocket trigger (casts never see triggers)
inline constexpr int kCueRest = 12;        // the rails' frame: where the cue is laid down
inline constexpr int kStrokeTarget = 13;   // the stroke object of the drag scheme
inline constexpr int kTable = 14;          // cloth, pocket catches, floor
}  // namespace layers

constexpr int LayerBit(int layer) { return 1 << layer; }

// The strike's cast and the computer's path tests: object balls only (the hit's name is a ball number).
inline constexpr int kObjectBallPathMask = LayerBit(layers::kObjectBall);
// The aim guide, the cue's elevation cast, the computer's reach test: balls and what stops the cue ball.
inline constexpr int kCueBallPathMask = LayerBit(layers::kObjectBall) | LayerBit(layers::kCushion);
// What may lie behind the cue ball (the stick's ray), and the jaws the computer's guard looks for.
inline constexpr int kCueClearanceMask = LayerBit(layers::kObjectBall) | LayerBit(layers::kCushion);
// Where the put-away cue rests: the outer side of the rails.
inline constexpr int kCuePlacementMask = LayerBit(layers::kCueRest);
// The camera's ray through a touch in the drag scheme.
inline constexpr int kDragTargetMask = LayerBit(layers::kStrokeTarget);

// ---- audio objects
inline constexpr std::string_view kMusic = "Music";
inline constexpr std::string_view kCushionSound = "CushionSound";

// ---- numbered families of the table
// Object balls are named by their number alone; their visual by number + suffix, its two set models by
// number + separator + 0/1.
inline constexpr std::string_view kBallVisualSuffix = "Visual";
inline constexpr std::string_view kBallVariantSeparator = "_set";
inline constexpr std::string_view kCuePrefix = "Cue";        // + 0..5
inline constexpr std::string_view kPocketPrefix = "Pocket";  // + 0..5: the pocket markers

// ---- the loading scene
inline constexpr std::string_view kLoadingSpinner = "LoadingSpinner";
inline constexpr std::string_view kLoadingBar = "LoadingBar";
inline constexpr std::string_view kLoadingLogo = "LoadingLogo";
inline constexpr std::string_view kLoadingScreen = "LoadingScreen";  // the canvas group
inline constexpr std::string_view kLoadingHiddenAtFadeOut = "LoadingBarFrame";

// ---- canvas and widgets
inline constexpr std::string_view kCanvas = "Canvas";
inline constexpr std::string_view kMessageBanner = "MessageBanner";
inline constexpr std::string_view kBannerText = "BannerText";
inline constexpr std::string_view kBannerMarkerPrefix = "BannerMarker";  // + player 0/1
inline constexpr std::string_view kBallInHandPanel = "BallInHandPanel";
inline constexpr std::string_view kBallInHandDoneButton = "BallInHandDone";  // confirms the cue ball's place
// The set-up screens' buttons that start the match.
inline constexpr std::string_view kMatchPlayButton = "MatchPlayButton";
inline constexpr std::string_view kSoloPlayButton = "SoloPlayButton";
inline constexpr std::string_view kHudCornerA = "HudCornerA";
inline constexpr std::string_view kHudCornerB = "HudCornerB";
inline constexpr std::string_view kAimControlsPrimary = "AimControlsPrimary";
inline constexpr std::string_view kAimControlsSecondary = "AimControlsSecondary";
inline constexpr std::string_view kScorePanel = "ScorePanel";
inline constexpr std::string_view kPowerHighlight = "PowerHighlight";
inline constexpr std::string_view kPowerText = "PowerText";
inline constexpr std::string_view kHudRoot = "HudRoot";
inline constexpr std::string_view kPowerSliderControls = "PowerSliderControls";
inline constexpr std::string_view kStrokeSliderControls = "StrokeSliderControls";
inline constexpr std::string_view kPowerSlider = "PowerSlider";
inline constexpr std::string_view kStrokeHint = "StrokeHint";
inline constexpr std::string_view kDragHint = "DragHint";
inline constexpr std::string_view kMessagePanel = "MessagePanel";
inline constexpr std::string_view kMessageText = "MessageText";
inline constexpr std::string_view kHiddenAtStartObject = "HiddenAtStart";
inline constexpr std::string_view kSpinPanel = "SpinPanel";
inline constexpr std::string_view kSpinKnob = "SpinKnob";
inline constexpr std::string_view kHudCornerC = "HudCornerC";
// The order game's number-label switches, in the bottom corner away from the hand.
inline constexpr std::string_view kNumberSwitches = "NumberSwitches";
inline constexpr std::string_view kSpinIndicator = "SpinIndicator";
inline constexpr std::string_view kHudPanel = "HudPanel";
inline constexpr std::string_view kScoreText = "ScoreText";
inline constexpr std::string_view kMultiplierText = "MultiplierText";
inline constexpr std::string_view kClockText = "ClockText";
inline constexpr std::string_view kModeLabel = "ModeLabel";
inline constexpr std::string_view kBallLabels = "BallLabels";
inline constexpr std::string_view kPotIconPrefix = "PotIcon";
inline constexpr std::string_view kOrderCellPrefix = "OrderCell";
inline constexpr std::string_view kOrderCellTextSuffix = "Text";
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
// The computer's card shows the avatar and name it plays under.
inline constexpr std::string_view kComputerAvatarImage = "ComputerAvatarImage";
inline constexpr std::string_view kComputerNameText = "ComputerNameText";
inline constexpr std::string_view kSingleAvatarImage = "SoloAvatarImage";
inline constexpr std::string_view kSingleNameField = "SoloNameField";
inline constexpr std::string_view kGameTypeLabel = "GameTypeLabel";
inline constexpr std::string_view kMatchTypeLabel = "MatchTypeLabel";  // the match set-up's title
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

// ---- widgets that components and later steps find by name
inline constexpr std::string_view kMusicVolumeSlider = "MusicVolumeSlider";
inline constexpr std::string_view kMatchMusicSlider = "MatchMusicSlider";
inline constexpr std::string_view kHiddenDisplay = "FrameRateReadout";  // text + FrameRateDisplay, both off
inline constexpr std::string_view kPromoLoadingPanel = "PromoLoading";
inline constexpr std::string_view kPromoSpinner = "PromoSpinner";
inline constexpr std::string_view kPromoErrorObject = "PromoError";
inline constexpr std::string_view kPromoPanel = "PromoPanel";
inline constexpr std::string_view kPromoImage = "PromoImage";
inline constexpr std::string_view kPromoCloseButton = "PromoCloseButton";
inline constexpr std::string_view kStoreNotice = "StoreNotice";          // hidden at start-up
inline constexpr std::string_view kLeaderboardView = "LeaderboardView";  // the game service's view
inline constexpr std::string_view kLeaderboardPanel = "LeaderboardPanel";
inline constexpr std::string_view kLeaderboardValuePrefix = "LeaderboardValue";
// Children of a TwoPageSlider.
inline constexpr std::string_view kFirstPage = "FirstPage";
inline constexpr std::string_view kSecondPage = "SecondPage";
inline constexpr std::string_view kFirstPageButton = "FirstPageButton";
inline constexpr std::string_view kSecondPageButton = "SecondPageButton";
// The child of a SettingToggle whose picture shows the "off" state.
inline constexpr std::string_view kToggleOffLook = "OffLook";

// ---- fields of the controller that labels and toggles read by name, and its type's name
inline constexpr std::string_view kControllerType = "GameController";
namespace fields {
inline constexpr std::string_view kStatusText = "statusText";
inline constexpr std::string_view kGamesWonVsComputer = "gamesWonVsComputer";
inline constexpr std::string_view kPottedTotal = "pottedTotal";
inline constexpr std::string_view kPlayTimeText = "playTimeText";
inline constexpr std::string_view kGamesFinished = "gamesFinished";
inline constexpr std::string_view kBestTimedScore = "bestTimedScore";
inline constexpr std::string_view kBestOrderScore = "bestOrderScore";
inline constexpr std::string_view kEffectsOn = "effectsOn";
inline constexpr std::string_view kWrongBallWarning = "wrongBallWarning";
inline constexpr std::string_view kPinchZoomOn = "pinchZoomOn";
inline constexpr std::string_view kKeepViewInPlacement = "keepViewInPlacement";
inline constexpr std::string_view kSceneVariant = "sceneVariant";
}  // namespace fields

// ---- screens: object name = prefix + screen name
inline constexpr std::string_view kScreenPrefix = "Screen";
inline constexpr std::string_view kNoScreen = "<none>";  // names no screen
inline constexpr std::string_view kScreenNames[16] = {
    "MainMenu", "PlayMenu", "MatchSetup",  "SoloSetup",  "AvatarChooser", "MoreMenu", "Settings",   "InfoMenu",
    "InGame",   "Pause",    "MatchResult", "SoloResult", "Dialog",        "Intro",    "Statistics", "CueChooser",
};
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

// ---- resources: see content/vocabulary/asset_names.h

// ---- preference keys
namespace prefs {
inline constexpr std::string_view kLaunchCount = "launchCount";
inline constexpr std::string_view kFirstRun = "firstRun";
inline constexpr std::string_view kPlayerName[2] = {"playerName0", "playerName1"};
inline constexpr std::string_view kAvatar[2] = {"avatar0", "avatar1"};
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
inline constexpr std::string_view kBestTimedScore = "bestTimedScore";
inline constexpr std::string_view kBestOrderScore = "bestOrderScore";
inline constexpr std::string_view kSceneVariant = "sceneVariant";
inline constexpr std::string_view kRated = "rated";
// The ranges the stored floats are taken in (the settings sliders' own ranges); outside them, or not
// finite, a stored value gives way to the default.
inline constexpr float kAimSensitivityMin = 0.5f, kAimSensitivityMax = 2.f;
inline constexpr float kVolumeMin = 0.f, kVolumeMax = 1.f;
}  // namespace prefs

}  // namespace feltline::names
