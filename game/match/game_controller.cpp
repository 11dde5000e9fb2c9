/*
 * Gives the game controller its starting state and publishes part of it by name. The static fields
 * are defined first and hold zeros, nulls or empty containers until InitStatics gives them their
 * working values. The staticsReady constant below makes that call while the program's statics are
 * being initialised. The constructor then copies the shared content tables into each new
 * controller, and the registration block maps quoted names to static and per-controller fields for
 * code that looks them up at run time.
 */
#include "game/match/game_controller.h"

#include "content/vocabulary/names.h"
#include "content/vocabulary/tables.h"
#include "content/vocabulary/texts.h"
#include "engine/core/registry.h"

namespace feltline {

// Statics within one source file are initialised from top to bottom, so these definitions must
// stay above staticsReady. Otherwise InitStatics would assign to the strings and the map before
// they were constructed.
std::array<int, kPlayerCount> GameController::avatarIndex;
int GameController::currentPlayer;
std::array<eng::Sprite*, kAvatarCount> GameController::avatarSprites;
int GameController::railTouchCount;
std::array<int, kBallCount> GameController::railTouched;
float GameController::stopSpeed;
eng::AudioSource* GameController::effectsSource;
eng::Transform* GameController::cushionSoundTransform;
eng::AudioSource* GameController::cushionSource;
std::array<eng::AudioClip*, 2> GameController::ballHitClips;
eng::AudioClip* GameController::cushionClip;
std::string GameController::statusText;
int GameController::gamesWonVsComputer;
int GameController::pottedTotal;
int GameController::secondsPlayed;
std::string GameController::playTimeText;
int GameController::gamesFinished;
int GameController::bestTimedScore;
int GameController::bestOrderScore;
float GameController::realTimeLast;
float GameController::unscaledDelta;
bool GameController::transitionActive;
float GameController::transitionProgress;
float GameController::slideProgress;
bool GameController::effectsOn;
float GameController::musicVolume;
bool GameController::sceneVariant;
bool GameController::wrongBallWarning;
bool GameController::pinchZoomOn;
bool GameController::keepViewInPlacement;
std::string GameController::popupMessage;
// The transparent comparator std::less<> lets a lookup take a string_view or literal without
// building a temporary string.
std::map<std::string, int, std::less<>> GameController::backKeyTable;

// A new static field needs a definition above and a line here. Without the line it starts at zero
// and keeps its last value when this is called again between tests.
void GameController::InitStatics() {
    // Zero is a real avatar, not an empty choice: "no avatar" is kNoAvatar, 10.
    avatarIndex = {0, 0};
    currentPlayer = 0;
    // Only the pointers are dropped, here and for the sound fields below; nothing they point to is
    // destroyed.
    avatarSprites.fill(nullptr);
    railTouchCount = 0;
    railTouched.fill(0);
    stopSpeed = 0.1f;
    effectsSource = nullptr;
    cushionSoundTransform = nullptr;
    cushionSource = nullptr;
    ballHitClips = {nullptr, nullptr};
    cushionClip = nullptr;
    statusText.clear();
    gamesWonVsComputer = 0;
    pottedTotal = 0;
    secondsPlayed = 0;
    playTimeText.clear();
    gamesFinished = 0;
    bestTimedScore = 0;
    bestOrderScore = 0;
    realTimeLast = 0.f;
    unscaledDelta = 0.f;
    transitionActive = true;
    transitionProgress = 1.f;
    slideProgress = 1.f;
    // Static storage begins as false, so this flag and the other true ones depend on this function
    // having run.
    effectsOn = true;
    musicVolume = 0.f;
    sceneVariant = true;
    wrongBallWarning = true;
    pinchZoomOn = true;
    keepViewInPlacement = true;
    popupMessage = std::string(texts::kPopupMessage);
    backKeyTable.clear();
}

namespace {
// The statics take their first values once per run, before the first use of the type.
const bool staticsReady = (GameController::InitStatics(), true);

// Taking the array by reference keeps its length in the type. A content table whose size differs
// from its field therefore fails to compile: kDefaultNames must hold exactly kAvatarCount entries,
// 11.
template <size_t N>
std::array<std::string, N> Copy(const std::string_view (&from)[N]) {
    std::array<std::string, N> out;
    // The conversion from string_view must be spelled out, and it gives each controller strings
    // that own their characters.
    for (size_t i = 0; i < N; ++i) out[i] = std::string(from[i]);
    return out;
}
}  // namespace

// Members are initialised in the order the class declares them, whatever the order of this list,
// so keep the two in step. The cloth colours are indexed 0-9 like clothNames, but a shorter list
// would still compile and leave default colours at the end.
GameController::GameController()
    : defaultNames(Copy(texts::kDefaultNames)),
      leaderboardIds(Copy(texts::kLeaderboardIds)),
      screenNames(Copy(names::kScreenNames)),
      controlSchemeLabels(Copy(texts::kControlSchemeLabels)),
      clothNames(Copy(texts::kClothNames)),
      guideModeLabels(Copy(texts::kGuideModeLabels)),
      rackOrder15(tables::kRackOrder15),
      rackOrder9(tables::kRackOrder9),
      breakNeighbours(tables::kBreakNeighbours),
      breakNeighboursType2(tables::kBreakNeighboursType2),
      breakNeighboursNineBall(tables::kBreakNeighboursNineBall),
      clothColours{Color::From255(255, 255, 255), Color::From255(255, 255, 255), Color::From255(255, 255, 255),
                   Color::From255(211, 211, 211), Color::From255(255, 148, 0),   Color::From255(255, 55, 40),
                   Color::From255(85, 255, 150),  Color::From255(220, 50, 255),  Color::From255(255, 220, 0),
                   Color::From255(0, 240, 255)},
      targetScreen(names::kNoScreen) {
    (void)staticsReady;
}

// Fields that the display components read by name (statistics labels, setting toggles, the pause line).
ENG_REGISTER_TYPE(GameController, eng::Behaviour) {
    type.ExecutionOrder(10);  // after the banner, dialog and popup, whose start-ups must run first
    // The compiler checks the field's address but not the quoted name, so after a rename the
    // readers that use the string must be changed by hand.
    type.StaticField("statusText", &GameController::statusText);
    type.StaticField("gamesWonVsComputer", &GameController::gamesWonVsComputer);
    type.StaticField("pottedTotal", &GameController::pottedTotal);
    type.StaticField("secondsPlayed", &GameController::secondsPlayed);
    type.StaticField("playTimeText", &GameController::playTimeText);
    type.StaticField("gamesFinished", &GameController::gamesFinished);
    type.StaticField("bestTimedScore", &GameController::bestTimedScore);
    type.StaticField("bestOrderScore", &GameController::bestOrderScore);
    type.StaticField("effectsOn", &GameController::effectsOn);
    type.StaticField("musicVolume", &GameController::musicVolume);
    type.StaticField("sceneVariant", &GameController::sceneVariant);
    type.StaticField("wrongBallWarning", &GameController::wrongBallWarning);
    type.StaticField("pinchZoomOn", &GameController::pinchZoomOn);
    type.StaticField("keepViewInPlacement", &GameController::keepViewInPlacement);
    type.StaticField("currentPlayer", &GameController::currentPlayer);
    // From here on the fields belong to one controller: reading them needs an instance, and a new
    // controller starts again from the defaults in the class, while the statics above carry on.
    type.Field("gameType", &GameController::gameType);
    type.Field("playerMode", &GameController::playerMode);
    type.Field("difficulty", &GameController::difficulty);
    type.Field("frameOptionIndex", &GameController::frameOptionIndex);
    type.Field("score", &GameController::score);
    type.Field("launchCount", &GameController::launchCount);
    type.Field("autoOpponentView", &GameController::autoOpponentView);
    type.Field("currentScreen", &GameController::currentScreen);
}

}  // namespace feltline
