// Start-up: from the built record to the main menu on show.
#include <cmath>

#include "content/vocabulary/asset_names.h"
#include "content/vocabulary/names.h"
#include "content/vocabulary/table_layout.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/core/screen.h"
#include "engine/physics/physics.h"
#include "engine/platform/resources.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/match/game_controller.h"
#include "game/match/scene_lookup.h"
#include "game/screens/fade_panel.h"
#include "game/screens/message_banner.h"
#include "game/screens/zoom_popup.h"

namespace feltline {

// The search covers active objects, as the warning says. An object that start-up switches off
// therefore has to be looked up first and hidden afterwards, and later code reaches it through the
// stored reference, not by name.
eng::GameObject* FindSceneObject(std::string_view name) {
    eng::GameObject* go = eng::GameObject::Find(name);
    if (!go) eng::Log::Warning("start-up: no active object named '", name, "'");
    return go;
}

namespace {
constexpr float kUiReferenceWidth = 480.f;  // pixels of the width the display was laid out for
constexpr int kFourThreeTest = 133;         // floor(width / height * 100) of a 4:3 screen
constexpr float kFourThreeHudScale = 0.5f;
constexpr int kDrawnAvatars = 10;  // start-up draws avatars 0-9 and cues 0-4
constexpr int kDrawnCues = 5;
const eng::Vector3 kCameraStartPosition{-30.f, 16.5f, 23.f};

// Scene look-ups built on FindSceneObject.
eng::Transform* FindTransform(std::string_view name) {
    eng::GameObject* go = FindSceneObject(name);
    return go ? &go->transform() : nullptr;
}
// Returns null in two cases with different warnings: the object was not found (logged by
// FindSceneObject), or it was found but has no rect transform (logged here). The log thus tells a
// wrong name from a wrong kind of object.
eng::RectTransform* FindRect(std::string_view name) {
    eng::GameObject* go = FindSceneObject(name);
    eng::RectTransform* r = go ? eng::RectOf(*go) : nullptr;
    if (go && !r) eng::Log::Warning("start-up: '", name, "' has no rect transform");
    return r;
}
// Same scheme as FindRect for any component type: one warning per failure, never both, and null
// either way.
template <class T>
T* FindComponent(std::string_view name) {
    eng::GameObject* go = FindSceneObject(name);
    T* c = go ? go->GetComponent<T>() : nullptr;
    if (go && !c) eng::Log::Warning("start-up: '", name, "' lacks the component the game needs");
    return c;
}
// Searches below the given parent instead of the whole scene, so the warning names both parent and
// child.
eng::Transform* FindChild(eng::Transform& parent, std::string_view name) {
    eng::Transform* t = parent.Find(name);
    if (!t) eng::Log::Warning("start-up: '", parent.gameObject().name(), "' has no child '", name, "'");
    return t;
}
// Passes null through, so the result of a failed look-up can be handed on without a test.
eng::GameObject* ObjectOf(eng::Transform* t) { return t ? &t->gameObject() : nullptr; }

}  // namespace

// If the option is not found, the marker stays under its present parent. The marker itself is a
// reference, so the caller must already have found it.
void MoveMarkerUnder(eng::Transform& marker, std::string_view optionName) {
    if (eng::Transform* option = FindTransform(optionName)) {
        marker.SetParent(option, false);
        marker.SetAsFirstSibling();
    }
}

// The order matters. Random picks come first, then the preferences, then the look-ups, because
// FindUiObjects writes the names and the chosen options into the menu. Everything that uses a
// scene reference, from the HUD scale to the avatar pictures, has to follow the look-ups.
void GameController::Start() {
    eng::Time::setTimeScale(1.f);
    // Real time has run since the program started (the loading scene came first): the first frame's
    // real-time step starts from here, not from the start of the program.
    realTimeLast = eng::Time::realtimeSinceStartup();
    // The engine has no immediate-mode GUI pass to switch off.
    uiScale = static_cast<float>(eng::Screen::width()) / kUiReferenceWidth;
    // The rectangle is copied once here; if the canvas is not found, canvasRect keeps its initial
    // value.
    if (eng::RectTransform* canvas = FindRect(names::kCanvas)) canvasRect = canvas->rect();
    if (eng::GameObject* hidden = FindSceneObject(names::kHiddenAtStartSceneObject)) hidden->SetActive(false);
    AuthenticatePlayer();
    // Two independent draws, so both players can get the same number. With 3 and 3 they share
    // avatar 3 and, through the next line, the same default name.
    avatarIndex = {eng::Random::Range(0, kDrawnAvatars), eng::Random::Range(0, kDrawnAvatars)};
    playerNames = {defaultNames[avatarIndex[0]], defaultNames[avatarIndex[1]]};
    cueChoice = {eng::Random::Range(0, kDrawnCues), eng::Random::Range(0, kDrawnCues)};
    // Runs after the draws, so that whatever it writes to these fields replaces the random picks
    // instead of being overwritten by them.
    LoadPreferences();
    // x is the yaw, which StartBallInHand copies to cueYaw, and y is the pitch. The angles and
    // their target start out equal.
    aimAngles = aimAnglesTarget = {0.f, defaultPitch};
    ApplyControlScheme();
    FindSceneObjects();
    FindUiObjects();
    ReportDragStart();
    SetAimingActive(false);

    const float w = static_cast<float>(eng::Screen::width()), h = static_cast<float>(eng::Screen::height());
    // Rounding down lets near matches through: 1024 x 768 gives 133.3 and 1366 x 1024 gives 133.4,
    // both 133, while 1920 x 1080 gives 177. The height test prevents a division by zero.
    if (h > 0.f && static_cast<int>(std::floor(w / h * 100.f)) == kFourThreeTest) {
        const eng::Vector3 s = hudRoot->localScale();
        hudRoot->setLocalScale({kFourThreeHudScale, kFourThreeHudScale, s.z});
        isFourThreeScreen = true;
    }
    // The anchor gets its pose before SetCameraView is asked for the menu view below.
    menuCameraAnchor->setPosition(content::kMenuAnchorPose.position);
    menuCameraAnchor->setEulerAngles(content::kMenuAnchorPose.euler);
    cameraTransform->setPosition(kCameraStartPosition);
    cameraTransform->setRotation(eng::Quaternion::identity());
    // The camera's own matrix is saved before the first change of view. The pointer is wrapped in
    // a Ref, so that a missing main camera is handled like any other empty scene reference.
    perspectiveProjection = eng::Ref<eng::Camera>(eng::Camera::main())->projectionMatrix();
    // A screen without height counts as square, which keeps the matrix below finite.
    screenAspect = h > 0.f ? w / h : 1.f;
    // orthoHalfHeight sets the vertical extent and the aspect widens it: at 1600 x 1000 the view
    // reaches 1.6 half heights to the left and to the right, so circles stay round.
    orthoProjection = eng::Matrix4x4::Ortho(-screenAspect * orthoHalfHeight, screenAspect * orthoHalfHeight,
                                            -orthoHalfHeight, orthoHalfHeight, orthoNear, orthoFar);
    SetCameraView(CameraView::Menu);
    // StartBallInHand puts the cue and the guide line away with the same two calls. guideMode
    // itself is not touched, so EndBallInHand can bring the chosen mode back from it.
    PlaceCue(false);
    SetGuideLineMode(0);
    ballInHandObject->SetActive(false);
    // Comes after FindSceneObjects, which has by then recorded the balls' scene positions in
    // ballSpots.
    RackBalls(false);
    LayoutHudForHand();
    ShowPlayerSettings();

    // Entry i holds the asset numbered i + kBallIconFirst, so the array starts at 0 whatever
    // number the assets start at.
    for (int i = 0; i < kBallIconCount; ++i)
        ballIcons[i] =
            eng::Resources::Load<eng::Sprite>(assets::Numbered(assets::kBallIconPrefix, i + assets::kBallIconFirst));
    // Every avatar sprite is loaded, but only the first ten are also put on a chooser picture. A
    // chooser that is not found is logged and skipped, and the loop goes on.
    for (int i = 0; i < kAvatarCount; ++i) {
        avatarSprites[i] = eng::Resources::Load<eng::Sprite>(assets::Numbered(assets::kAvatarPrefix, i));
        if (i < kDrawnAvatars)
            if (auto* chooser = FindComponent<eng::Image>(names::Numbered(names::kAvatarChooserPrefix, i)))
                chooser->sprite = avatarSprites[i];
    }
    // Stored indexes were brought into range when they were loaded.
    avatarImages[0]->sprite = avatarSprites[avatarIndex[0]];
    avatarImages[1]->sprite = avatarSprites[avatarIndex[1]];
    // The single-player screen has its own picture, which shows the avatar of player 0.
    singleAvatarImage->sprite = avatarSprites[avatarIndex[0]];
    ApplySceneVariant();
    ballHitClips = {eng::Resources::Load<eng::AudioClip>(assets::kBallClickSounds[0]),
                    eng::Resources::Load<eng::AudioClip>(assets::kBallClickSounds[1])};
    cushionClip = eng::Resources::Load<eng::AudioClip>(assets::kCushionSound);
    ApplyMusicVolume(menuMusicFactor);
    RegisterScreens();
    // After the camera view: changing the view stops the controller's coroutines.
    StartCoroutine(FetchLink());
    FindPromotionObjects();
    FindStoreNotice();
    // This line in the log shows that Start ran to its end; the warnings before it name what was
    // not found.
    eng::Log::Info("ready: the main menu is up");
}

// Fills the references to the table, cameras, cues, balls and sounds. The look-ups come before the
// SetActive(false) calls at the end, since a hidden object could no longer be found by name.
void GameController::FindSceneObjects() {
    // The controller is a component of the cue ball's own object, so its transform and rigid body
    // are the cue ball's, and its children include the ball's model.
    cueBall = &transform();
    cueBallBody = GetComponent<eng::Rigidbody>();
    eng::Transform* model = FindChild(transform(), names::kCueBallModel);
    cueBallModel = ObjectOf(model);
    cueBallModelTransform = model;
    cueBallChild = FindChild(transform(), names::kCueBallChild);

    cameraTransform = FindTransform(names::kMainCamera);
    menuCameraAnchor = FindTransform(names::kMenuCameraAnchor);
    // One search serves both fields: the transform is taken from the object found, so a missing
    // anchor is logged once. The ball-in-hand ring below is done the same way.
    aimCameraAnchorObject = FindSceneObject(names::kAimCameraAnchor);
    aimCameraAnchor = aimCameraAnchorObject ? &aimCameraAnchorObject->transform() : nullptr;
    topCameraAnchor = FindTransform(names::kTopCameraAnchor);
    opponentCameraAnchor = FindTransform(names::kOpponentCameraAnchor);
    orbitCameraAnchor = FindTransform(names::kOrbitCameraAnchor);
    settingsSceneObject = FindSceneObject(names::kSettingsSceneObject);
    cueRoot = FindTransform(names::kCueRoot);
    cuePivot = FindTransform(names::kCuePivot);
    cueOffset = FindTransform(names::kCueOffset);
    cueModel = FindTransform(names::kCueModel);
    cueRestPoint = FindTransform(names::kCueRestPoint);
    cueRestParent = FindTransform(names::kCueRestParent);
    cueStickScaler = FindTransform(names::kCueStickScaler);
    aimingCueObject = FindSceneObject(names::kAimingCueObject);
    dragHintTarget = FindTransform(names::kDragHintTarget);
    ballInHandObject = FindSceneObject(names::kBallInHandObject);
    ballInHandRing = ballInHandObject ? &ballInHandObject->transform() : nullptr;
    ballInHandRingScaler = FindTransform(names::kBallInHandRingScaler);
    type2TableObject = FindSceneObject(names::kType2TableObject);
    variantObjectOff = FindSceneObject(names::kVariantObjectOff);
    variantObjectOn = FindSceneObject(names::kVariantObjectOn);
    clothRenderer = FindComponent<eng::MeshRenderer>(names::kCloth);

    aimLine = FindTransform(names::kAimLine);
    ghostBall = FindTransform(names::kGhostBall);
    // The transform and the renderer come from the same object through separate searches, so a
    // missing line or ghost ball is logged twice.
    aimLineRenderer = FindComponent<eng::Renderer>(names::kAimLine);
    ghostBallRenderer = FindComponent<eng::Renderer>(names::kGhostBall);
    cueBallPathMarker = FindTransform(names::kCueBallPathMarker);
    cueBallPathLine = FindTransform(names::kCueBallPathLine);
    cueBallPathObject = FindSceneObject(names::kCueBallPath);
    objectBallPathMarker = FindTransform(names::kObjectBallPathMarker);
    objectBallPathLine = FindTransform(names::kObjectBallPathLine);
    objectBallPathObject = FindSceneObject(names::kObjectBallPath);
    objectBallPathRenderer = FindComponent<eng::Renderer>(names::kObjectBallPathLine);

    musicSource = FindComponent<eng::AudioSource>(names::kMusic);
    // Taken from the controller's own object, while the music and the cushion sound have sources
    // on named objects.
    effectsSource = GetComponent<eng::AudioSource>();
    cushionSoundTransform = FindTransform(names::kCushionSound);
    cushionSource = FindComponent<eng::AudioSource>(names::kCushionSound);

    // Index and ball number differ by one: balls[0] is the object named "1" and balls[7] the one
    // named "8".
    for (int i = 0; i < kBallCount; ++i) {
        const std::string number = std::to_string(i + 1);
        balls[i] = FindSceneObject(number);
        ballBodies[i] = balls[i] ? balls[i]->GetComponent<eng::Rigidbody>() : nullptr;
        // The position set in the scene is the ball's spot, so it must be read before anything
        // moves the balls. ResolveShot puts the nine back there. A ball that is not found gets the
        // origin.
        ballSpots[i] = balls[i] ? balls[i]->transform().position() : eng::Vector3::zero();
        // Each ball has two variant objects, named by its number, the separator and 0 or 1.
        for (int set = 0; set < 2; ++set)
            ballVariants[i][set] =
                FindSceneObject(number + std::string(names::kBallVariantSeparator) + std::to_string(set));
    }
    for (int i = 0; i < kCueCount; ++i) {
        cueVariants[i] = FindSceneObject(names::Numbered(names::kCuePrefix, i));
        // Each cue is hidden as soon as it is found, so none is on show when this loop ends.
        if (cueVariants[i]) cueVariants[i]->SetActive(false);
    }
    // Only the positions are kept, so a pocket object moved later would not be followed. One that
    // is not found counts as lying at the origin.
    for (int i = 0; i < kPocketCount; ++i) {
        eng::Transform* pocket = FindTransform(names::Numbered(names::kPocketPrefix, i));
        pocketPositions[i] = pocket ? pocket->position() : eng::Vector3::zero();
    }
    // These four are used without a test, unlike the cues above: each must have been found.
    type2TableObject->SetActive(false);
    cueBallModel->SetActive(false);
    cueBallChild->gameObject().SetActive(false);
    settingsSceneObject->SetActive(false);
}

// Fills the references to the menu, HUD and result screens, then hides what the menu must not show
// and writes the current names and options into it. playerNames, frameOptionIndex and difficulty
// must have their final values before this runs.
void GameController::FindUiObjects() {
    messageBannerObject = FindSceneObject(names::kMessageBanner);
    messageBanner = messageBannerObject ? messageBannerObject->GetComponent<MessageBanner>() : nullptr;
    ballInHandPanel = FindSceneObject(names::kBallInHandPanel);
    hudCornerA = FindRect(names::kHudCornerA);
    hudCornerB = FindRect(names::kHudCornerB);
    numberSwitches = FindRect(names::kNumberSwitches);
    aimControlsPrimary = FindSceneObject(names::kAimControlsPrimary);
    aimControlsSecondary = FindSceneObject(names::kAimControlsSecondary);
    scorePanel = FindSceneObject(names::kScorePanel);
    powerHighlight = FindSceneObject(names::kPowerHighlight);
    powerText = FindComponent<eng::Text>(names::kPowerText);
    hudRoot = FindRect(names::kHudRoot);
    powerSliderControls = FindSceneObject(names::kPowerSliderControls);
    strokeSliderControls = FindSceneObject(names::kStrokeSliderControls);
    powerSlider = FindComponent<eng::Slider>(names::kPowerSlider);
    strokeHint = FindRect(names::kStrokeHint);
    dragHint = FindRect(names::kDragHint);
    messagePanel = FindSceneObject(names::kMessagePanel);
    messageText = FindComponent<eng::Text>(names::kMessageText);
    hiddenAtStartObject = FindSceneObject(names::kHiddenAtStartObject);
    spinPanelRect = FindRect(names::kSpinPanel);
    spinPanel = FindComponent<FadePanel>(names::kSpinPanel);
    spinKnob = FindRect(names::kSpinKnob);
    hudCornerC = FindRect(names::kHudCornerC);
    spinIndicator = FindRect(names::kSpinIndicator);
    hudPanel = FindSceneObject(names::kHudPanel);
    // The icon is the image on the HUD panel's own object, so hiding or showing the panel does the
    // same to the icon.
    ballOnIcon = FindComponent<eng::Image>(names::kHudPanel);
    scoreText = FindComponent<eng::Text>(names::kScoreText);
    multiplierText = FindComponent<eng::Text>(names::kMultiplierText);
    clockText = FindComponent<eng::Text>(names::kClockText);
    modeLabel = FindComponent<eng::Text>(names::kModeLabel);
    ballLabelsObject = FindSceneObject(names::kBallLabels);
    for (int i = 0; i < kBallCount; ++i) {
        // potIcons can be shorter than the number of balls; the test keeps the index inside the
        // array and skips look-ups for icons it has no room for.
        if (i < static_cast<int>(potIcons.size()))
            potIcons[i] = FindComponent<eng::Image>(names::Numbered(names::kPotIconPrefix, i));
        orderCells[i] = FindComponent<eng::Image>(names::Numbered(names::kOrderCellPrefix, i));
        // The text's name is the cell's full name with a suffix, so cell and text share the index
        // i.
        orderCellTexts[i] = FindComponent<eng::Text>(names::Numbered(names::kOrderCellPrefix, i) +
                                                     std::string(names::kOrderCellTextSuffix));
        ballLabels[i] = FindRect(names::Numbered(names::kBallLabelPrefix, i));
    }
    for (int p = 0; p < kPlayerCount; ++p) {
        controlSchemeIcons[p] = FindComponent<eng::Image>(names::Numbered(names::kControlSchemeIconPrefix, p));
        controlSchemeNames[p] = FindComponent<eng::Text>(names::Numbered(names::kControlSchemeNamePrefix, p));
        handednessTexts[p] = FindComponent<eng::Text>(names::Numbered(names::kHandednessTextPrefix, p));
    }
    clothName = FindComponent<eng::Text>(names::kClothName);
    clothPatternName = FindComponent<eng::Text>(names::kClothPatternName);
    guideModePreview = FindComponent<eng::Image>(names::kGuideModePreview);
    guideModeName = FindComponent<eng::Text>(names::kGuideModeName);
    sensitivitySlider = FindComponent<eng::Slider>(names::kSensitivitySlider);
    musicVolumeSlider = FindComponent<eng::Slider>(names::kMusicVolumeSlider);
    matchMusicSlider = FindComponent<eng::Slider>(names::kMatchMusicSlider);
    tabMarkerA = FindTransform(names::kTabMarkerA);
    // The array's size sets how many are looked up, and page i belongs to tab i. Row B follows the
    // same rule.
    for (int i = 0; i < static_cast<int>(pageRowA.size()); ++i) {
        pageRowA[i] = FindSceneObject(names::Numbered(names::kPageRowAPrefix, i));
        tabRowA[i] = FindTransform(names::Numbered(names::kTabRowAPrefix, i));
    }
    tabMarkerB = FindTransform(names::kTabMarkerB);
    for (int i = 0; i < static_cast<int>(pageRowB.size()); ++i) {
        pageRowB[i] = FindSceneObject(names::Numbered(names::kPageRowBPrefix, i));
        tabRowB[i] = FindTransform(names::Numbered(names::kTabRowBPrefix, i));
    }
    // Called only now, when the pages, tabs and markers of both rows have been looked up.
    SelectMenuTab(0);

    for (int p = 0; p < kPlayerCount; ++p) {
        nameFields[p] = FindComponent<eng::InputField>(names::Numbered(names::kNameFieldPrefix, p));
        avatarImages[p] = FindComponent<eng::Image>(names::Numbered(names::kAvatarImagePrefix, p));
    }
    frameOptionMarker = FindTransform(names::kFrameOptionMarker);
    difficultyMarker = FindTransform(names::kDifficultyMarker);
    modeObjectA = FindSceneObject(names::kModeObjectA);
    modeObjectB = FindSceneObject(names::kModeObjectB);
    singleAvatarImage = FindComponent<eng::Image>(names::kSingleAvatarImage);
    singleNameField = FindComponent<eng::InputField>(names::kSingleNameField);
    gameTypeLabel = FindComponent<eng::Text>(names::kGameTypeLabel);
    matchTypeLabel = FindComponent<eng::Text>(names::kMatchTypeLabel);
    computerAvatarImage = FindComponent<eng::Image>(names::kComputerAvatarImage);
    computerNameText = FindComponent<eng::Text>(names::kComputerNameText);
    avatarScreenTitle = FindComponent<eng::Text>(names::kAvatarScreenTitle);
    cueScreenTitle = FindComponent<eng::Text>(names::kCueScreenTitle);
    cueChoiceMarker = FindTransform(names::kCueChoiceMarker);
    for (int i = 0; i < kCueCount; ++i)
        cueChoiceSlots[i] = FindTransform(names::Numbered(names::kCueChoiceSlotPrefix, i));
    resultTitle = FindComponent<eng::Text>(names::kResultTitle);
    for (int p = 0; p < kPlayerCount; ++p) {
        resultPlates[p] = FindSceneObject(names::Numbered(names::kResultPlatePrefix, p));
        resultNames[p] = FindComponent<eng::Text>(names::Numbered(names::kResultNamePrefix, p));
    }
    winnerMarker = FindTransform(names::kWinnerMarker);
    resultScore = FindComponent<eng::Text>(names::kResultScore);
    for (int p = 0; p < kPlayerCount; ++p) {
        resultButtonTexts[p] = FindComponent<eng::Text>(names::Numbered(names::kResultButtonTextPrefix, p));
        resultButtons[p] = FindSceneObject(names::Numbered(names::kResultButtonPrefix, p));
    }
    soloResultTitle = FindComponent<eng::Text>(names::kSoloResultTitle);
    soloScoreText = FindComponent<eng::Text>(names::kSoloScoreText);
    soloBestText = FindComponent<eng::Text>(names::kSoloBestText);
    ratingPopup = FindComponent<ZoomPopup>(names::kRatingPopup);
    // Hidden through the popup's own method, not with SetActive like the panels below.
    ratingPopup->HideNow();

    // Raw pointers are listed so that one loop can serve all eight, and each is wrapped in a Ref
    // again so that an empty one is caught at its use. These objects come back through the stored
    // fields: EndBallInHand, for example, shows the aim controls again.
    for (eng::GameObject* go :
         {messageBannerObject.get(), ballInHandPanel.get(), aimControlsPrimary.get(), aimControlsSecondary.get(),
          powerHighlight.get(), messagePanel.get(), hiddenAtStartObject.get(), hudPanel.get()})
        eng::Ref<eng::GameObject>(go)->SetActive(false);
    // Only the text components were kept, so the objects to hide are reached through them.
    scoreText->gameObject().SetActive(false);
    clockText->gameObject().SetActive(false);
    nameFields[0]->setText(playerNames[0]);
    nameFields[1]->setText(playerNames[1]);
    // CountFrame reads the match length with the same index, so the marker sits at the option in
    // force. With frameOptionIndex 2 it moves under the option numbered 2.
    MoveMarkerUnder(*frameOptionMarker, names::Numbered(names::kFrameOptionPrefix, frameOptionIndex));
    MoveMarkerUnder(*difficultyMarker, names::Numbered(names::kDifficultyPrefix, difficulty));
    // Player 0 has a second name field for the single-player screen, filled with the same name as
    // the first.
    singleNameField->setText(playerNames[0]);
}

}  // namespace feltline
