// Every name the game looks up or compares, by role: scene objects, scenes, tags, layers and layer
// masks, prefixes of numbered families. The scene builders create objects under these names and the game
// finds them by them; nothing else spells one. (Pictures and sounds are named in content/asset_names.h.)
//
// Names looked up are unique in their scene, and no object but an object ball is named by a bare number.
#pragma once

#include <string>
#include <string_view>

namespace feltline::names {

// A numbered family member: prefix followed by the number in decimal.
inline std::string Numbered(std::string_view prefix, int i) { return std::string(prefix) + std::to_string(i); }

// ---- scenes
inline constexpr std::string_view kLoadingScene = "Loading";
inline constexpr std::string_view kGameScene = "Game";

// ---- tags
inline constexpr std::string_view kObjectBallTag = "ObjectBall";  // the fifteen object balls only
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

// ---- the cue ball and its children (the controller sits on the cue ball)
inline constexpr std::string_view kCueBall = "CueBall";
inline constexpr std::string_view kCueBallModel = "CueBallModel";
inline constexpr std::string_view kCueBallChild = "CueBallShadow";

// ---- object balls: named by number alone; visual = number + suffix; set models = number + separator + 0/1
inline constexpr std::string_view kBallVisualSuffix = "Visual";
inline constexpr std::string_view kBallVariantSeparator = "_set";

// ---- camera and view anchors
inline constexpr std::string_view kMainCamera = "MainCamera";
inline constexpr std::string_view kMenuCameraAnchor = "MenuCameraAnchor";
inline constexpr std::string_view kAimCameraAnchor = "AimCameraAnchor";
inline constexpr std::string_view kTopCameraAnchor = "TopCameraAnchor";
inline constexpr std::string_view kOpponentCameraAnchor = "OpponentCameraAnchor";
inline constexpr std::string_view kOrbitCameraAnchor = "OrbitCameraAnchor";

// ---- cue rig
inline constexpr std::string_view kCueRoot = "CueRoot";
inline constexpr std::string_view kCuePivot = "CuePivot";
inline constexpr std::string_view kCueOffset = "CueOffset";
inline constexpr std::string_view kCueModel = "CueModel";
inline constexpr std::string_view kCueRestPoint = "CueRestPoint";
inline constexpr std::string_view kCueRestParent = "CueRestParent";
inline constexpr std::string_view kCueStickScaler = "CueStickScaler";
inline constexpr std::string_view kAimingCueObject = "AimingCue";  // the cue's shadow on the cloth
inline constexpr std::string_view kCuePrefix = "Cue";              // + 0..5
inline constexpr std::string_view kDragHintTarget = "DragHintTarget";
inline constexpr std::string_view kStrokeObject = "StrokeTarget";  // compared by the drag scheme

// ---- table objects
inline constexpr std::string_view kSettingsSceneObject = "SettingsBackdrop";
inline constexpr std::string_view kBallInHandObject = "BallInHandMarker";
inline constexpr std::string_view kBallInHandRingScaler = "BallInHandRingScaler";
inline constexpr std::string_view kType2TableObject = "VariantTableTrim";
inline constexpr std::string_view kVariantObjectOff = "SceneVariantOff";
inline constexpr std::string_view kVariantObjectOn = "SceneVariantOn";
inline constexpr std::string_view kCloth = "Cloth";
inline constexpr std::string_view kHiddenAtStartSceneObject = "StartupHidden";
inline constexpr std::string_view kPocketPrefix = "Pocket";  // + 0..5: the pocket markers
// Pocket triggers, compared by name (all six of a kind share it): the reporting sensor deep in the pocket
// is also the cue ball's scratch trigger; the sound-only sensor in the hole is also its pocket sound.
inline constexpr std::string_view kPocketScratchTrigger = "PocketDropSensor";
inline constexpr std::string_view kCuePocketSoundTrigger = "PocketMouthSensor";

// ---- aim guide
inline constexpr std::string_view kAimLine = "AimLine";      // also carries the aim line's renderer
inline constexpr std::string_view kGhostBall = "GhostBall";  // also carries the ghost ball's renderer
inline constexpr std::string_view kCueBallPathMarker = "CueBallPathMarker";
inline constexpr std::string_view kCueBallPath = "CueBallPath";
inline constexpr std::string_view kCueBallPathLine = "CueBallPathLine";
inline constexpr std::string_view kObjectBallPathMarker = "ObjectBallPathMarker";
inline constexpr std::string_view kObjectBallPath = "ObjectBallPath";
inline constexpr std::string_view kObjectBallPathLine = "ObjectBallPathLine";  // carries the path's renderer

// ---- audio objects
inline constexpr std::string_view kMusic = "Music";
inline constexpr std::string_view kCushionSound = "CushionSound";

// ---- the loading scene
inline constexpr std::string_view kLoadingSpinner = "LoadingSpinner";
inline constexpr std::string_view kLoadingBar = "LoadingBar";
inline constexpr std::string_view kLoadingLogo = "LoadingLogo";
inline constexpr std::string_view kLoadingScreen = "LoadingScreen";  // the canvas group
inline constexpr std::string_view kLoadingHiddenAtFadeOut = "LoadingBarFrame";

}  // namespace feltline::names
