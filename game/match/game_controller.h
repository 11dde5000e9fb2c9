// The game controller: the one behaviour of the game scene that holds a match and everything around it.
// It sits on the cue-ball object, so its own transform and rigid body are the cue ball's.
//
// Conventions used by every field below:
//   ball number 1-15, ball index 0-14 (number - 1; index 7 is the eight, index 8 the nine);
//   group 0 = balls 1-7, group 1 = balls 9-15, the eight is in no group;
//   game type 0 eight-ball, 1 nine-ball, 2 eight-ball variant (second ball set), 3 timed points game,
//     4 points by pot order, 5 untimed practice counting cleared racks; types 3-5 are played alone;
//   player mode 0 against the computer (always player 1), 1 two players, 2 one player;
//   camera view 0 menu, 1 aim, 2 top, 3 computer's view, 4 orbit; guide mode 0-3; difficulty 0-2;
//   cue 0-5; avatar 0-10 (10 = no avatar); cloth colour 0-9; cloth pattern 0-10; screen 0-15;
//   ball icon 0-18 (0-14 balls 1-15, 15 group 0, 16 group 1, 17 the eight, 18 an empty slot).
//
// The methods are spread over files by area; each area registers its own by-name methods with
// ENG_REGISTER_TYPE(GameController, eng::Behaviour) in its .cpp (the registry merges the entries).
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/coroutine.h"
#include "engine/core/errors.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "game/match/codes.h"

namespace eng {
// Forward declarations are enough because the header uses these types only behind pointers, Ref
// and shared_ptr. A .cpp that reaches into one has to include its full header.
class Renderer;
class MeshRenderer;
class AudioSource;
class AudioClip;
class RectTransform;
class Text;
class Image;
class RawImage;
class Slider;
class InputField;
class Texture2D;
struct Sprite;
class WebRequest;
}  // namespace eng

namespace feltline {

// Also used only through Ref here, which keeps the widget headers out of each file that includes
// this one.
class MessageBanner;
class FadePanel;
class ZoomPopup;

enum class BallGroup : int { Solids = 0, Stripes = 1 };
enum class ControlScheme : int { PowerSlider = 0, StrokeSlider = 1, Drag = 2 };
enum class Handedness : int { Right = 0, Left = 1 };
// The three kinds of shot the computer plays: straight at a ball, an aimed pot, off one cushion.
enum class ComputerShot : int { Plain = 0, Aimed = 1, Cushion = 2 };

inline constexpr int kBallCount = 15;
inline constexpr int kPlayerCount = 2;
inline constexpr int kScreenCount = 16;
inline constexpr int kCueCount = 6;
inline constexpr int kPocketCount = 6;
inline constexpr int kAvatarCount = 11;
inline constexpr int kNoAvatar = 10;
inline constexpr int kBallIconCount = 19;
inline constexpr int kEmptyBallIcon = 18;
inline constexpr int kClothColourCount = 10;
inline constexpr int kNoBallExcepted = 99;  // SetBallsKinematic: no ball is left out
inline constexpr int kFreezePositionY = eng::RigidbodyConstraints::FreezePositionY;  // holds a ball on the cloth
inline constexpr float kBallHeight = 13.95f;  // height of a ball's centre on the cloth

// Player wins the match once their frames exceed half the frame count (whole numbers): 1 of 1, 2 of 3, 3
// of 5.
constexpr bool MatchWon(int framesWon, int framesPerMatch) { return framesWon > framesPerMatch / 2; }

class GameController : public eng::Behaviour {
public:
    template <class T>
    using Ref = eng::Ref<T>;
    using Vector2 = eng::Vector2;
    using Vector3 = eng::Vector3;
    using Color = eng::Color;

    // Fills the constant tables and targetScreen. The Ref fields are still unset after it, so
    // scene objects and widgets cannot be used until start-up has found them.
    GameController();

    // ---------------------------------------------------------------- match set-up (menus)
    GameType gameType = GameType::EightBall;
    PlayerMode playerMode = PlayerMode::Computer;
    int difficulty = 1;
    // The lengths on offer are odd, so two players cannot finish level once each frame has a
    // winner.
    std::array<int, 3> frameOptions{1, 3, 5};
    // A position in frameOptions, not a number of frames: index 1 means a match of 3, which is won
    // with 2.
    int frameOptionIndex = 0;

    // ---------------------------------------------------------------- frame and match progress
    bool frameRunning = false;
    bool paused = false;
    bool gameOver = false;
    bool endPending = false;
    int shotsThisRack = 0;
    int pocketedThisRack = 0;
    bool breakDone = false;
    bool shotAllowed = true;
    int framesPlayed = 0;
    // Indexed by player, 0 or 1. In a match of 3 frames, {1, 2} means that the second player has
    // won by MatchWon.
    std::array<int, kPlayerCount> framesWon{0, 0};
    int frameWinner = 0;
    bool ballInHand = false;
    bool twoVisits = false;
    bool opponentTurn = false;
    bool aimControlsShown = false;
    std::string messagePrefix;
    // The y value is the height of a ball's centre on the cloth, so a ball put here rests on the
    // table instead of sinking in or dropping onto it.
    Vector3 cueBallSpot{0.f, kBallHeight, -12.f};
    // Holds a screen's name, not its 0-15 index, and is registered so that display components can
    // read it.
    std::string currentScreen;

    // ---------------------------------------------------------------- groups
    std::array<BallGroup, kPlayerCount> playerGroup{BallGroup::Solids, BallGroup::Stripes};
    std::array<int, kPlayerCount> groupPocketed{0, 0};
    // playerGroup starts with two valid groups, so its contents cannot show whether the groups
    // have been settled. That is what this flag is for, and playerGroup should be read together
    // with it.
    bool groupsDecided = false;
    bool groupsAssignedThisShot = false;

    // ---------------------------------------------------------------- nine-ball and one-player counters
    int lowestBall = 0;
    int score = 0;
    int roundsCleared = 0;
    int timeLimit = 0;
    float multiplier = 1.f;
    int potStreak = 0;
    int clockStart = 0;
    int racksCleared = 0;
    int lives = 0;
    std::vector<int> pocketOrder;  // game type 4: ball numbers in pot order; made by each rack of type 4

    // ---------------------------------------------------------------- flags of the shot in progress
    // The strike clears all six; a new rack sets keepTurn and clears the other five.
    bool ballsStopped = false;
    bool keepTurn = true;
    bool contactMade = false;
    bool foul = false;
    bool cueBallPocketed = false;
    // Kept apart from railTouched because the cue ball has no index among the fifteen balls.
    bool cueBallRailTouched = false;

    // ---------------------------------------------------------------- per player
    std::array<std::string, kPlayerCount> playerNames;
    std::array<ControlScheme, kPlayerCount> controlScheme{ControlScheme::Drag, ControlScheme::Drag};
    std::array<Handedness, kPlayerCount> handedness{Handedness::Right, Handedness::Right};
    std::array<int, kPlayerCount> cueChoice{0, 0};

    // ---------------------------------------------------------------- static fields (one value per run)
    static std::array<int, kPlayerCount> avatarIndex;
    // A player index, 0 or 1, for the arrays of kPlayerCount entries. Against the computer, index
    // 1 is the computer.
    static int currentPlayer;
    // Has a slot for kNoAvatar as well. The entries are null until they are loaded, and
    // InitStatics sets them back to null without deleting the sprites.
    static std::array<eng::Sprite*, kAvatarCount> avatarSprites;
    static int railTouchCount;
    // One entry per ball index; the cue ball's contact is recorded in cueBallRailTouched.
    static std::array<int, kBallCount> railTouched;
    // The starting value, 0.1, is set in InitStatics, as for the other statics, so the declaration
    // here does not show it.
    static float stopSpeed;
    static eng::AudioSource* effectsSource;
    static eng::Transform* cushionSoundTransform;
    static eng::AudioSource* cushionSource;
    static std::array<eng::AudioClip*, 2> ballHitClips;
    static eng::AudioClip* cushionClip;
    static std::string statusText;
    static int gamesWonVsComputer;
    static int pottedTotal;
    static int secondsPlayed;
    static std::string playTimeText;
    static int gamesFinished;
    static int bestTimedScore;
    static int bestOrderScore;
    static float realTimeLast;
    static float unscaledDelta;
    static bool transitionActive;
    static float transitionProgress;
    static float slideProgress;
    static bool effectsOn;
    static float musicVolume;
    static bool sceneVariant;
    static bool wrongBallWarning;
    static bool pinchZoomOn;
    static bool keepViewInPlacement;
    static std::string popupMessage;
    // The std::less<> comparator lets find take a string view or a literal without building a
    // std::string first. screenIndex is declared the same way. Use find for lookups, since
    // operator[] would add an entry for an unknown name.
    static std::map<std::string, int, std::less<>> backKeyTable;  // screen name -> back-key action

    // Puts every static field back to its first value (the run's start; tests start each case from here).
    static void InitStatics();

    // ---------------------------------------------------------------- constant tables (content)
    std::array<std::string, kAvatarCount> defaultNames;
    // The order is fixed by the Leaderboard enum: kWinsBoard is entry 0 and kOrderBoard entry 4.
    // Reordering one without the other would send scores to the wrong board.
    std::array<std::string, 5> leaderboardIds;
    std::array<std::string, kScreenCount> screenNames;
    std::array<std::string, 3> controlSchemeLabels;
    std::array<std::string, kClothColourCount> clothNames;
    std::array<std::string, 4> guideModeLabels;
    // The two rack tables differ in length, 15 and 9, so a loop over one must not use the other's
    // count.
    std::array<int, kBallCount> rackOrder15{};
    std::array<int, 9> rackOrder9{};
    // The three neighbour tables have the same type as breakNeighboursInUse, so the one that suits
    // the rack can be assigned to it whole.
    std::array<int, 4> breakNeighbours{};
    std::array<int, 4> breakNeighboursType2{};
    std::array<int, 4> breakNeighboursNineBall{};
    // Shares its index with clothNames; clothColour holds the chosen index, 0-9.
    std::array<Color, kClothColourCount> clothColours;

    // ---------------------------------------------------------------- scene objects (found at start-up)
    Ref<eng::Transform> cueBall;
    Ref<eng::Rigidbody> cueBallBody;
    Ref<eng::GameObject> cueBallModel;
    Ref<eng::Transform> cueBallModelTransform;
    Ref<eng::Transform> cueBallChild;
    Ref<eng::Transform> cameraTransform;
    Ref<eng::Transform> menuCameraAnchor;
    Ref<eng::GameObject> aimCameraAnchorObject;
    Ref<eng::Transform> aimCameraAnchor;
    Ref<eng::Transform> topCameraAnchor;
    Ref<eng::Transform> opponentCameraAnchor;
    Ref<eng::Transform> orbitCameraAnchor;
    Ref<eng::GameObject> settingsSceneObject;
    Ref<eng::Transform> cueRoot;
    Ref<eng::Transform> cuePivot;
    Ref<eng::Transform> cueOffset;
    Ref<eng::Transform> cueModel;
    Ref<eng::Transform> cueRestPoint;
    Ref<eng::Transform> cueRestParent;
    Ref<eng::Transform> cueStickScaler;
    Ref<eng::GameObject> aimingCueObject;
    Ref<eng::Transform> dragHintTarget;
    Ref<eng::GameObject> ballInHandObject;
    Ref<eng::Transform> ballInHandRing;
    Ref<eng::Transform> ballInHandRingScaler;
    Ref<eng::GameObject> type2TableObject;
    Ref<eng::GameObject> variantObjectOff;
    Ref<eng::GameObject> variantObjectOn;
    Ref<eng::MeshRenderer> clothRenderer;
    // aim guide
    Ref<eng::Transform> aimLine;
    Ref<eng::Renderer> aimLineRenderer;
    Ref<eng::Transform> ghostBall;
    Ref<eng::Renderer> ghostBallRenderer;
    Ref<eng::Transform> cueBallPathMarker;
    Ref<eng::Transform> cueBallPathLine;
    Ref<eng::GameObject> cueBallPathObject;
    Ref<eng::Transform> objectBallPathMarker;
    Ref<eng::Transform> objectBallPathLine;
    Ref<eng::GameObject> objectBallPathObject;
    Ref<eng::Renderer> objectBallPathRenderer;
    // audio
    Ref<eng::AudioSource> musicSource;
    // balls, cues, pockets
    std::array<Ref<eng::GameObject>, kBallCount> balls;
    // balls, ballBodies, ballSpots, ballVariants and ballLabels share one index, the ball number
    // minus one: ball 9 is at 8 in each. The cue ball is in none of them and has its own fields
    // above.
    std::array<Ref<eng::Rigidbody>, kBallCount> ballBodies;
    std::array<Vector3, kBallCount> ballSpots{};  // start spots as the scene placed the balls
    // The second index picks the ball set, so [8][1] is ball 9 in the second set, the one game
    // type 2 plays with.
    std::array<std::array<Ref<eng::GameObject>, 2>, kBallCount> ballVariants;  // [ball][ball set]
    // Indexed by cue number, 0-5, the same numbers that cueChoice stores for each player.
    std::array<Ref<eng::GameObject>, kCueCount> cueVariants;
    std::array<Vector3, kPocketCount> pocketPositions{};

    // ---------------------------------------------------------------- widgets (found at start-up)
    Ref<eng::GameObject> messageBannerObject;
    Ref<MessageBanner> messageBanner;
    Ref<eng::GameObject> ballInHandPanel;
    Ref<eng::RectTransform> hudCornerA;
    Ref<eng::RectTransform> hudCornerB;
    Ref<eng::RectTransform> numberSwitches;  // the order game's label switches, away from the hand
    Ref<eng::GameObject> aimControlsPrimary;
    Ref<eng::GameObject> aimControlsSecondary;
    Ref<eng::GameObject> scorePanel;
    Ref<eng::GameObject> powerHighlight;
    Ref<eng::Text> powerText;
    Ref<eng::RectTransform> hudRoot;
    Ref<eng::GameObject> powerSliderControls;
    Ref<eng::GameObject> strokeSliderControls;
    Ref<eng::Slider> powerSlider;
    Ref<eng::RectTransform> strokeHint;
    Ref<eng::RectTransform> dragHint;
    Ref<eng::GameObject> messagePanel;
    Ref<eng::Text> messageText;
    Ref<eng::GameObject> hiddenAtStartObject;
    Ref<eng::RectTransform> spinPanelRect;
    Ref<FadePanel> spinPanel;
    Ref<eng::RectTransform> spinKnob;
    Ref<eng::RectTransform> hudCornerC;
    Ref<eng::RectTransform> spinIndicator;
    Ref<eng::GameObject> hudPanel;
    Ref<eng::Image> ballOnIcon;
    Ref<eng::Text> scoreText;
    Ref<eng::Text> multiplierText;
    Ref<eng::Text> clockText;
    Ref<eng::Text> modeLabel;
    Ref<eng::GameObject> ballLabelsObject;
    std::array<Ref<eng::Image>, 6> potIcons;
    std::array<Ref<eng::Image>, kBallCount> orderCells;
    std::array<Ref<eng::Text>, kBallCount> orderCellTexts;
    std::array<Ref<eng::RectTransform>, kBallCount> ballLabels;
    std::array<Ref<eng::Image>, kPlayerCount> controlSchemeIcons;
    std::array<Ref<eng::Text>, kPlayerCount> controlSchemeNames;
    std::array<Ref<eng::Text>, kPlayerCount> handednessTexts;
    Ref<eng::Text> clothName;
    Ref<eng::Text> clothPatternName;
    Ref<eng::Image> guideModePreview;
    Ref<eng::Text> guideModeName;
    Ref<eng::Slider> sensitivitySlider;
    Ref<eng::Slider> musicVolumeSlider;
    Ref<eng::Slider> matchMusicSlider;
    Ref<eng::Transform> tabMarkerA;
    std::array<Ref<eng::GameObject>, 4> pageRowA;
    std::array<Ref<eng::Transform>, 4> tabRowA;
    Ref<eng::Transform> tabMarkerB;
    std::array<Ref<eng::GameObject>, 5> pageRowB;
    std::array<Ref<eng::Transform>, 5> tabRowB;
    std::array<Ref<eng::InputField>, kPlayerCount> nameFields;
    std::array<Ref<eng::Image>, kPlayerCount> avatarImages;
    Ref<eng::Transform> frameOptionMarker;
    Ref<eng::Transform> difficultyMarker;
    Ref<eng::GameObject> modeObjectA;
    Ref<eng::GameObject> modeObjectB;
    Ref<eng::Image> singleAvatarImage;
    Ref<eng::InputField> singleNameField;
    Ref<eng::Text> gameTypeLabel;
    Ref<eng::Text> matchTypeLabel;        // the two-sided set-up's title, naming the game chosen
    Ref<eng::Image> computerAvatarImage;  // the computer's card: the second player's avatar and name
    Ref<eng::Text> computerNameText;
    Ref<eng::Text> avatarScreenTitle;
    Ref<eng::Text> cueScreenTitle;
    Ref<eng::Transform> cueChoiceMarker;
    std::array<Ref<eng::Transform>, kCueCount> cueChoiceSlots;
    // result screens
    Ref<eng::Text> resultTitle;
    std::array<Ref<eng::GameObject>, kPlayerCount> resultPlates;
    std::array<Ref<eng::Text>, kPlayerCount> resultNames;
    Ref<eng::Transform> winnerMarker;
    Ref<eng::Text> resultScore;
    std::array<Ref<eng::Text>, kPlayerCount> resultButtonTexts;
    std::array<Ref<eng::GameObject>, kPlayerCount> resultButtons;
    Ref<eng::Text> soloResultTitle;
    Ref<eng::Text> soloScoreText;
    Ref<eng::Text> soloBestText;
    Ref<ZoomPopup> ratingPopup;

    // screen geometry
    float uiScale = 0.f;  // screen width in pixels / 480
    bool isFourThreeScreen = false;
    eng::Rect canvasRect;

    // ---------------------------------------------------------------- set in the scene
    int cueClearanceMask = 0;
    int cuePlacementMask = 0;
    int cueBallPathMask = 0;
    int objectBallPathMask = 0;
    int dragTargetMask = 0;
    // Four pictures for guide modes 0-3, in step with guideModeLabels.
    std::array<eng::Sprite*, 4> guideModePictures{};
    std::array<eng::Sprite*, 3> controlSchemePictures{};
    eng::AudioClip* clickClipA = nullptr;
    eng::AudioClip* clickClipB = nullptr;
    // The scene decides how many clips there are. A random pick must take its range from size(),
    // and an empty list has no valid index at all.
    std::vector<eng::AudioClip*> cueHitClips;
    std::vector<eng::AudioClip*> pocketClips;

    // ---------------------------------------------------------------- touch aiming, zoom, spin knob, cue rig
    float touchDivisor = 25.f;
    bool touchRotateEnabled = true;
    bool rotationInertia = false;
    float touchSpeedFactor = 0.f;
    // Being copies, these do not follow the input system: they keep the state of the touch as it
    // was when last read.
    eng::Touch primaryTouch;  // copies of the touches read this frame
    eng::Touch pinchTouchA;
    eng::Touch pinchTouchB;
    Vector2 rotationVelocity;
    Vector2 aimAngles;
    Vector2 aimAnglesTarget;
    // Current value, target and velocity form one set that is carried from frame to frame. The
    // velocity is a field because a local variable would forget the speed reached in the frame
    // before; the other velocity fields follow the same pattern.
    Vector2 aimAngleVelocity;
    float cameraDistance = 10.f;
    float cameraPitch = 40.f;
    float cameraPitchVelocity = 0.f;
    float aimSensitivity = 0.f;
    float cueYaw = 0.f;
    float cueElevation = 0.f;
    float cueElevationTarget = 0.f;
    float cueElevationVelocity = 0.f;
    Vector3 cueModelVelocity;
    // The three angles each have a velocity of their own, so one axis can settle while another is
    // still turning.
    float cueModelAngleVelocityX = 0.f;
    float cueModelAngleVelocityY = 0.f;
    float cueModelAngleVelocityZ = 0.f;
    bool spinMode = false;
    int spinKnobRadius = 100;
    float topSpin = 0.f;
    float sideSpin = 0.f;
    Vector2 cueTipOffset;

    // ---------------------------------------------------------------- ball in hand
    float handLift = 0.f;
    float handLiftTarget = 0.f;
    float handLiftVelocity = 0.f;

    // ---------------------------------------------------------------- aim guide
    int guideMode = 2;
    Vector3 ghostBallPoint;
    Vector3 reflectedDirection;
    bool guideWarning = false;
    float guideCutAngle = 0.f;
    Vector3 objectBallDirection;
    // Colour components run from 0 to 1. The alpha, 130 / 255, is about 0.51, slightly more solid
    // than the normal colour's 0.47.
    Color guideWarningColour{1.f, 0.f, 0.f, 130.f / 255.f};
    Color guideNormalColour{1.f, 1.f, 1.f, 120.f / 255.f};

    // ---------------------------------------------------------------- strike and shot record
    float power = 0.f;
    float lastPower = 1.f;
    float sliderValue = 0.f;
    bool dragging = false;
    float dragPull = 0.f;
    Vector2 dragStart;
    bool dragIdle = true;
    int pullAxis = 3;
    float pullReturnTime = 0.f;
    float cuePullBack = 0.f;
    bool strokeHintPending = true;
    bool dragHintPending = true;
    float hintPhase = 0.f;
    Vector3 shotStartPoint;
    Vector3 contactPoint;
    Vector3 cueBallDeflection;
    float shotSpeed = 0.f;
    // Null until a first ball has been recorded, so test it before use; a shot can end without
    // touching any ball.
    eng::GameObject* firstBall = nullptr;
    float shotCutAngle = 0.f;
    bool contactPending = false;
    float contactDistance = 0.f;
    Vector3 shotDirection;

    // ---------------------------------------------------------------- scripted contact, spin, break push
    bool deflectionApplied = false;
    bool spinActive = false;
    std::array<int, 4> breakNeighboursInUse{};

    // ---------------------------------------------------------------- camera views
    CameraView cameraView = CameraView::Aim;
    CameraView savedCameraView = CameraView::Aim;
    float defaultPitch = 30.f;
    bool autoOpponentView = true;
    Color topViewAmbient{0.f, 0.f, 0.f, 1.f};
    Color normalAmbient{167.f / 255.f, 167.f / 255.f, 167.f / 255.f, 1.f};
    eng::Matrix4x4 orthoProjection;
    eng::Matrix4x4 perspectiveProjection;
    float screenAspect = 0.f;
    float orthoNear = 5.f;
    float orthoFar = 1000.f;
    // Half the height, not the whole: the view spans 42 from bottom to top. With an aspect of 1.5
    // it reaches 31.5 to each side of the centre.
    float orthoHalfHeight = 21.f;
    Vector3 cameraAngleVelocity;
    Vector3 cameraMoveVelocity;
    Vector3 aimAnchorVelocity;
    float menuSwayAngle = 0.f;       // radians
    // All zeros is not the identity rotation, whose w is 1. It stands for no rotation at all, so
    // it must not be applied or blended from before a real value has been stored.
    eng::Quaternion cameraRotation;  // all zeros until first computed

    // ---------------------------------------------------------------- computer opponent
    float aiPower = 0.f;
    float aiAimStep = 0.f;
    int aiTargetBall = 0;
    bool aiTurnRight = true;
    Vector3 aiTargetToPocket;
    int aiPocket = 0;
    std::array<float, kPocketCount> aiPocketAngles{};
    std::array<int, kBallCount> aiBestPocket{};
    std::array<float, kBallCount> aiBestAngle{};
    float aiSweepStartYaw = 0.f;
    bool aiRailShotFound = false;
    int aiPreciseCount = 0;
    bool aiShotDeferred = false;
    float strokeStep = 0.f;
    ComputerShot aiShotKind = ComputerShot::Plain;  // the kind of the shot being prepared (log, measures)
    float aiAimTurned = 0.f;                        // degrees the aim has turned; a full turn gives up
    int aiSweepSteps = 0;                           // steps of the sweep so far

    // ---------------------------------------------------------------- screens and transitions
    std::map<std::string, int, std::less<>> screenIndex;
    // Has the same length as screenNames, and screenIndex leads from a name to its number, 0-15.
    std::array<Ref<eng::GameObject>, kScreenCount> screens;
    std::string previousScreen;
    // The constructor sets this to names::kNoScreen, so compare with that constant to ask whether
    // a target is set.
    std::string targetScreen;
    float fadeVelocity = 0.f;
    float fadeTarget = 0.f;
    float fadeTolerance = 0.f;
    std::string pendingInvoke;
    // The matching progress value, slideProgress, is static and outlives this instance, while the
    // target and velocity start again from 0 with a new controller.
    float slideTarget = 0.f;
    float slideVelocity = 0.f;

    // ---------------------------------------------------------------- back key and pause
    bool settingsFromMenu = false;
    bool showIntroScreen = true;

    // ---------------------------------------------------------------- in-game display
    int ballOnIconIndex = 0;
    bool ballLabelsOn = false;
    // Indexed by the ball icon numbers 0-18, not by ball index alone: entries 0-14 agree with the
    // ball index, and the last four are the groups, the eight and the empty slot.
    std::array<eng::Sprite*, kBallIconCount> ballIcons{};

    // ---------------------------------------------------------------- preferences, statistics, game service
    int launchCount = 0;
    int playTimeStamp = 0;
    bool gameServiceSignedIn = false;
    // The platform's answers check it: they may arrive after this controller's scene has gone.
    std::shared_ptr<char> serviceCallbackToken = std::make_shared<char>();

    // ---------------------------------------------------------------- player set-up
    int editedPlayer = 0;
    // Remembers whose cue is being chosen, because ChooseCue is given the cue but not the player.
    int cueChooserPlayer = 0;

    // ---------------------------------------------------------------- settings and cloth
    int clothColour = 0;
    int clothPattern = 0;
    // Patterns are numbered 0-10, so this is one more than the last valid clothPattern.
    int clothPatternCount = 11;
    eng::Texture2D* clothTexture = nullptr;
    eng::Texture2D* clothPatternTexture = nullptr;
    float menuMusicFactor = 1.f;
    float matchMusicFactor = 0.5f;

    // ---------------------------------------------------------------- links, promotion, rating prompt
    std::string linkUrl;
    std::shared_ptr<eng::WebRequest> linkRequest;
    std::shared_ptr<eng::WebRequest> promoRequest;
    std::shared_ptr<eng::WebRequest> promoImageRequest;
    std::vector<std::string> promoItems;
    Ref<eng::GameObject> promoLoadingPanel;
    Ref<eng::GameObject> promoSpinner;
    Ref<eng::GameObject> promoErrorObject;
    Ref<eng::GameObject> promoPanel;
    Ref<eng::RawImage> promoImage;
    Ref<eng::GameObject> promoCloseButton;
    std::shared_ptr<eng::Texture2D> promoTexture;  // what promoImage shows
    bool promoOpenedByUser = false;
    bool ratingOffered = false;

    // ---------------------------------------------------------------- hidden display switch
    bool hiddenDisplayRevealed = false;
    int hiddenTapCount = 0;

    // ---------------------------------------------------------------- working storage
    int loopIndex = 0;
    // The counters and scratchHit are fields shared by the methods of this class. A loop that
    // counts with one must not call a method that also counts with it, or the inner loop would
    // move the outer one's position.
    int innerLoopIndex = 0;
    // The next cast overwrites it, so copy what is needed before calling another method that may
    // cast.
    eng::RaycastHit scratchHit;  // result of the last ray or sphere cast

    // ================================================================ operations
    // Engine messages
    void Start() override;                                            // game/match/startup.cpp
    void Update() override;                                           // game/table/frame_loop.cpp
    void FixedUpdate() override;                                      // game/table/cue_ball.cpp
    void OnCollisionEnter(const eng::Collision& collision) override;  // game/table/cue_ball.cpp
    void OnTriggerEnter(eng::Collider& other) override;               // game/match/pocketing.cpp
    void OnApplicationQuit() override;                                // game/screens/settings_screen.cpp

    // game/match/startup.cpp
    void FindSceneObjects();
    void FindUiObjects();

    // game/match/racks.cpp
    void StartNewMatch();
    void NextFrameOrNewMatch();
    void StartNewRack();
    void RackBalls(bool show);
    void AnnounceBreaker();
    void ContinueAfterBanner();
    void StartBreak();
    void ResetGroupsAndTurn();
    void StartNextTimedRack();
    void SetScore(int value);

    // game/match/pocketing.cpp
    void OnBallPocketed(int ballNumber);
    // Takes a ball number, 1-15, as OnBallPocketed does, not an index.
    void CheckFirstContact(int ballNumber);

    // game/match/rules.cpp
    void ResolveShot();
    void StartBallInHand();
    void RequestBallInHand();
    void EndBallInHand();
    // Takes a ball index, unlike the two pocketing methods: to leave ball 9 out, pass 8. Pass
    // kNoBallExcepted to leave none out.
    void SetBallsKinematic(bool on, int exceptIndex);
    void BeginComputerTurn();
    static std::string MultiplierText(float multiplier);  // the timed game's multiplier as the display shows it

    // game/match/result.cpp
    void ShowFrameResult();

    // game/table/frame_loop.cpp
    bool StrokeAllowed() const;  // a person on the table may strike now (by their control scheme)
    void CheckBallsStopped();
    // The stop test: the cue ball strictly below the stop speed and no active object ball above it.
    bool AllBallsAtRest() const;
    void FollowCameraAnchor();

    // game/table/aiming.cpp
    void PlaceCue(bool show);
    void ResetSpin();
    void HandleAimTouches();
    void DecayAimInertia();
    void UpdateSpinKnob();
    void UpdateAimAndCue();
    void EaseCueModel();
    void UpdateCueStick();

    // game/table/drag_start_report.cpp
    void ReportDragStart();

    // game/table/ball_in_hand.cpp
    void MoveBallInHand();
    void ClampBallInHand();
    void KeepBallInHandClear(Vector3 before);
    void UpdateHandLift();

    // game/table/guide.cpp
    void UpdateAimGuide();
    void SetGuideLineMode(int mode);
    void ResetGuideColor();
    void SetGuideWarningColor();

    // game/table/strike.cpp
    void ApplyControlScheme();
    void SetAimingActive(bool on);
    void AnimateStrokeHint();
    void HandleDragStroke();
    bool StrokeStartsAt(Vector3 screenPoint) const;  // a press there takes hold of the drag stroke
    void OnPowerPressed();
    void OnPowerReleased();
    void LockTouchAim();
    void SetPowerHighlight(bool shown);
    void OnPowerChanged(float value);
    void OnPowerSliderUp();
    void OnStrokeSliderChanged(float value);
    void Shoot(float power);
    void ShootWithPower();

    // game/table/cue_ball.cpp
    void ReleaseCueBall();
    void PushNineBallClear();

    // game/table/table_sounds.cpp
    static void PlayEffect(eng::AudioClip* clip, float volume);
    void PlayRandomPocketSound();

    // game/table/camera_views.cpp
    class BlendProjectionRoutine;
    void SetCameraView(CameraView view);
    void CycleCameraView();
    void ResetCueAndCamera();
    void EaseCameraTilt(float smoothTime);
    void SetCameraEffectEnabled(bool on);
    void StartProjectionBlend(const eng::Matrix4x4& target, float duration);
    std::unique_ptr<eng::IEnumerator> BlendProjection(const eng::Matrix4x4& from, const eng::Matrix4x4& to,
                                                      float duration);
    static eng::Matrix4x4 LerpMatrix(const eng::Matrix4x4& a, const eng::Matrix4x4& b, float t);

    // game/table/computer_choice.cpp
    void AiScheduleShot();
    void AiThinkGroupGame();
    void AiThinkNineBall();
    void AiPlaceCueBall();
    void AiChooseEightBallShot();
    void AiChooseGroupShot();
    void AiScorePockets();
    void AiPlainShot();
    bool AiReachable(int ballIndex);                           // nothing lies between the cue ball and it
    float AiRating(int ballIndex, int pocket, bool pathTest);  // degrees; 0 when the path test fails
    void AiRateByAngle(int ballIndex);                         // aiPocketAngles without the path test
    int AiFirstBestPocket() const;                             // of aiPocketAngles
    bool AiSpotClear(Vector3 spot) const;                      // no ball on the table touches a cue ball there

    // game/table/computer_aim.cpp
    void AiStartAimAtPocket(int pocket);
    void AiStartRailSweep();
    void AiAimStep();
    void AiRailSweepStep();
    void AiStartStroke();
    void AiStrokeStep();
    void AiFace(Vector3 point);     // the cue, level, toward a point; cueYaw follows
    void AiTurnCue(float degrees);  // cueYaw and the cue by this much

    // game/screens/screens.cpp
    void RegisterScreens();
    // Expects a screen name as in screenNames, not an index.
    void GoToScreen(const std::string& name);
    void GoBack();
    // The method is given as text, so a misspelt or renamed method still compiles. It has to be
    // one that is registered by name.
    void InvokeAfterFade(const std::string& methodName);
    void StartSecondarySlide();
    void ResetSecondarySlide();
    void UpdateScreenFade();

    // game/screens/back_key.cpp
    void OnBackKey();
    void OpenSettings();
    void OpenSettingsAndReturn();
    // game/screens/pause.cpp
    void OpenPauseMenu();
    void TogglePause();
    // game/screens/leave_match.cpp
    void QuitToMainMenu();
    void RestartMatch();
    void QuitMatch();
    void QuitApplication();

    // game/screens/banner.cpp
    void ShowBanner(const std::string& text, float seconds);

    // game/screens/dialogs.cpp
    void ShowConfirmDialog(const std::string& text, const std::string& cancelAction, const std::string& confirmAction,
                           const std::array<std::string, 2>& labels);
    void ShowMessageDialog(const std::string& text, const std::string& action);
    void OnDialogCancel();
    void OnDialogConfirm();
    void AskConfirmationA();
    void AskConfirmationB();
    void AskConfirmationC();
    void AskConfirmationD();

    // game/screens/hud.cpp
    void LayoutHudForHand();
    static std::string FormatClock(int seconds);
    void ShowMessagePanel(const std::string& text);
    void HideMessagePanel();
    void CycleBallOnIcon();
    void ShowGroupIcon();
    void ToggleSpinPanel();
    void ShowBallLabels();
    void HideBallLabels();

    // game/screens/preferences.cpp
    void LoadPreferences();
    void SavePlayerNames();
    void SaveCueChoices();
    void SaveSettings();
    void UpdatePlayTime();
    void ReportPottedTotal();
    static std::string FormatDuration(int seconds);
    void ResetStatistics();
    void ResetAllData();
    // Runs a group of writes to the store. A refused write does not end the caller: the store goes on in
    // memory, the player is told once, and the writes are made again there.
    void WritePreferences(const std::function<void()>& writes);
    void TellSettingsNotKept();
    void FindStoreNotice();        // start-up; shows the notice if a write was refused before it
    bool settingsNotKept = false;  // set once the store cannot write in this run
    bool storeNoticeShown = false;
    Ref<eng::GameObject> storeNotice;

    // game/screens/game_service.cpp
    // The leaderboards, by their index in leaderboardIds.
    enum Leaderboard : int { kWinsBoard = 0, kPottedBoard = 1, kPlayTimeBoard = 2, kTimedBoard = 3, kOrderBoard = 4 };
    void ReportToLeaderboard(int board, int value);  // only while signed in
    // The report results, one callback per board, each made on its board's first report.
    static std::function<void(bool)> reportWinsCallback, reportPottedCallback, reportPlayTimeCallback,
        reportTimedBestCallback, reportOrderBestCallback;
    void AuthenticatePlayer();
    void OnAuthenticated(bool success);
    void ShowGameServiceView();
    // The back key closes the service's view first: true when it was open (the key is then used up).
    bool CloseGameServiceView();
    static void OnScoreReportedA(bool success);
    static void OnScoreReportedB(bool success);
    static void OnScoreReportedC(bool success);
    static void OnScoreReportedD(bool success);
    static void OnScoreReportedE(bool success);

    // game/screens/player_setup.cpp
    void SelectGameType(int type);
    void SelectPlayerMode(int mode);
    // The second player's name as the computer carries it: with the computer's suffix, once.
    static std::string ComputerName(const std::string& name);
    void SetMatchLength(int optionIndex);
    void SetDifficulty(int strength);
    void CycleControlScheme(int player);
    void ToggleHandedness(int player);
    void EditPlayer(int player);
    void ChooseAvatar(int avatar);
    void OpenCueChooser(int player);
    void OpenCueChooserForCurrent();
    void ChooseCue(int cue);
    // The settings screen's per-player widgets: the scheme's picture and name, the handedness mirror and text.
    void ShowControlScheme(int player);
    void ShowHandedness(int player);

    // game/screens/settings_screen.cpp (the cloth: game/screens/cloth.cpp)
    void ShowPlayerSettings();
    void ApplySceneVariant();
    void ApplyMusicVolume(float factor);
    void ApplyClothColor();
    void ApplyClothOverlay();
    void SelectSettingsTab(int page);
    void SelectMenuTab(int page);
    void NextClothColor();
    void NextClothOverlay();
    void CycleGuideMode();
    void SetMusicVolume(float value);
    void SetMatchMusicFactor(float value);
    void SetAimSensitivity(float value);
    void SetSceneVariant(bool on);
    void SetSoundEffectsOn(bool on);
    void SetWrongBallWarning(bool on);
    void SetPinchZoom(bool on);
    void SetKeepViewInHand(bool on);

    // game/screens/links.cpp
    eng::Routine FetchLink();  // the link download, started once by Start
    // Opens an address of a link (stored or downloaded) in the browser; white space around it is not
    // part of it, anything unsafe is refused by the opener.
    static void OpenWebAddress(std::string_view address);
    // game/screens/promotion.cpp
    void FindPromotionObjects();
    void OpenPromotion();
    eng::Routine LoadPromotion();
    void ClosePromotion();
    void OpenPromotionLink();
    void ShowPromotionError();
    // game/screens/links.cpp
    void OpenLinkA();
    void OpenLinkB();
    void OpenLinkC();
    void OpenLinkD();
    void OpenLinkE();
    void OpenDownloadedLink();
    void MaybeAskForRating();
    void RateGame();

    // game/screens/sounds.cpp
    void PlayChoiceSound();
    void PlayResultSound();

    // game/screens/display.cpp
    void CountHiddenTaps();
};

}  // namespace feltline
