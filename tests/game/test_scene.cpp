#include "tests/game/test_scene.h"

#include <unistd.h>

#include <atomic>

#include "content/vocabulary/names.h"
#include "content/vocabulary/tables.h"
#include "content/vocabulary/texts.h"
#include "engine/audio/audio.h"
#include "engine/core/random.h"
#include "engine/core/screen.h"
#include "engine/physics/physics.h"
#include "engine/platform/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "game/screens/fade_panel.h"
#include "game/screens/message_banner.h"
#include "game/screens/message_dialog.h"
#include "game/screens/leaderboard_view.h"
#include "game/screens/zoom_popup.h"

namespace feltline::testing {

namespace n = feltline::names;
using eng::GameObject;
using eng::RectTransform;
using eng::Scene;
using eng::Transform;
using eng::Vector3;

eng::Vector3 RackSpot(int spotIndex) {
    const auto rc = tables::kRackSpots[spotIndex];
    const float dz = tables::kRackSpacing * 0.8660254f;  // rows of a triangle of touching balls
    return {(rc.column - rc.row * 0.5f) * tables::kRackSpacing, kBallHeight,
            tables::kFootSpotZ + rc.row * dz};
}

namespace {

GameObject& Plain(Scene& s, std::string_view name, Transform* parent = nullptr) {
    return s.CreateObject(std::string(name), parent);
}
GameObject& Ui(Scene& s, std::string_view name, Transform* parent) {
    return s.CreateObjectWith<RectTransform>(std::string(name), parent);
}
template <class T>
T& UiWith(Scene& s, std::string_view name, Transform* parent) {
    return Ui(s, name, parent).AddComponent<T>();
}

void BuildTable(Scene& s) {
    GameObject& camera = Plain(s, n::kMainCamera);
    camera.tag = "MainCamera";
    camera.AddComponent<eng::Camera>();
    camera.AddComponent<eng::BlurEffect>().setEnabled(false);
    for (auto name : {n::kMenuCameraAnchor, n::kAimCameraAnchor, n::kTopCameraAnchor,
                      n::kOpponentCameraAnchor, n::kOrbitCameraAnchor})
        Plain(s, name);

    GameObject& cueBall = Plain(s, n::kCueBall);
    cueBall.transform().setPosition({0.f, kBallHeight, -12.f});
    // The scene has no cloth to rest on: the balls are held at its height from the start.
    cueBall.AddComponent<eng::Rigidbody>().setConstraints(kFreezePositionY);
    cueBall.AddComponent<eng::SphereCollider>();
    cueBall.AddComponent<eng::AudioSource>();
    Plain(s, n::kCueBallModel, &cueBall.transform());
    Plain(s, n::kCueBallChild, &cueBall.transform());
    cueBall.AddComponent<GameController>();

    Plain(s, n::kSettingsSceneObject);
    Transform& cueRoot = Plain(s, n::kCueRoot).transform();
    Transform& pivot = Plain(s, n::kCuePivot, &cueRoot).transform();
    Transform& offset = Plain(s, n::kCueOffset, &pivot).transform();
    Transform& model = Plain(s, n::kCueModel, &offset).transform();
    Transform& scaler = Plain(s, n::kCueStickScaler, &model).transform();
    for (int i = 0; i < kCueCount; ++i) Plain(s, n::Numbered(n::kCuePrefix, i), &scaler);
    Plain(s, n::kCueRestPoint);
    Plain(s, n::kCueRestParent);
    Plain(s, n::kAimingCueObject);
    Plain(s, n::kDragHintTarget);
    GameObject& marker = Plain(s, n::kBallInHandObject);
    Plain(s, n::kBallInHandRingScaler, &marker.transform());
    Plain(s, n::kType2TableObject);
    Plain(s, n::kVariantObjectOff);
    Plain(s, n::kVariantObjectOn);
    Plain(s, n::kCloth).AddComponent<eng::MeshRenderer>().setSharedMaterial(std::make_shared<eng::Material>());
    Plain(s, n::kHiddenAtStartSceneObject);

    Plain(s, n::kAimLine).AddComponent<eng::MeshRenderer>();
    Plain(s, n::kGhostBall).AddComponent<eng::MeshRenderer>();
    Transform& cuePath = Plain(s, n::kCueBallPath).transform();
    Plain(s, n::kCueBallPathMarker, &cuePath);
    Plain(s, n::kCueBallPathLine, &cuePath);
    Transform& objectPath = Plain(s, n::kObjectBallPath).transform();
    Plain(s, n::kObjectBallPathMarker, &objectPath);
    Plain(s, n::kObjectBallPathLine, &objectPath).AddComponent<eng::MeshRenderer>();

    Plain(s, n::kMusic).AddComponent<eng::AudioSource>();
    Plain(s, n::kCushionSound).AddComponent<eng::AudioSource>();

    for (int i = 0; i < kBallCount; ++i) {
        GameObject& ball = Plain(s, std::to_string(i + 1));
        ball.transform().setPosition(RackSpot(i));
        ball.AddComponent<eng::Rigidbody>().setConstraints(kFreezePositionY);
        ball.AddComponent<eng::SphereCollider>();
        for (int set = 0; set < 2; ++set)
            Plain(s, std::to_string(i + 1) + std::string(n::kBallVariantSeparator) + std::to_string(set),
                  &ball.transform());
    }
    for (int i = 0; i < kPocketCount; ++i)
        Plain(s, n::Numbered(n::kPocketPrefix, i))
            .transform()
            .setPosition({(i % 2) * 25.f - 12.5f, kBallHeight, (i / 2) * 25.f - 25.f});
}

void BuildCanvas(Scene& s) {
    GameObject& canvasObject = Ui(s, n::kCanvas, nullptr);
    canvasObject.AddComponent<eng::Canvas>();
    Transform* c = &canvasObject.transform();

    // Over every screen: the promotion panel's parts and the notice that settings are not saved.
    for (auto name : {n::kPromoLoadingPanel, n::kPromoSpinner, n::kPromoErrorObject, n::kPromoPanel,
                      n::kPromoCloseButton, n::kStoreNotice})
        Ui(s, name, c);
    UiWith<eng::RawImage>(s, n::kPromoImage, c);

    // Sixteen screens, each counting its activations.
    std::array<Transform*, kScreenCount> screen{};
    for (int i = 0; i < kScreenCount; ++i) {
        GameObject& go = Ui(s, std::string(n::kScreenPrefix) + std::string(n::kScreenNames[i]), c);
        go.AddComponent<EnableCounter>();
        screen[i] = &go.transform();
    }
    Transform* inGame = screen[n::kInGameScreen];

    // The banner with its text and the two player markers.
    GameObject& banner = Ui(s, n::kMessageBanner, inGame);
    eng::RectOf(banner)->setAnchoredPosition({0.f, -120.f});
    GameObject& bannerText = Ui(s, n::kBannerText, &banner.transform());
    bannerText.AddComponent<eng::Text>();
    bannerText.AddComponent<eng::LayoutElement>();
    for (int p = 0; p < 2; ++p)
        UiWith<eng::Image>(s, n::Numbered(n::kBannerMarkerPrefix, p), &banner.transform());
    banner.AddComponent<MessageBanner>();

    for (auto name : {n::kBallInHandPanel, n::kAimControlsPrimary, n::kAimControlsSecondary, n::kScorePanel,
                      n::kPowerHighlight, n::kPowerSliderControls, n::kStrokeSliderControls, n::kMessagePanel,
                      n::kHiddenAtStartObject, n::kBallLabels, n::kHudCornerA, n::kHudCornerB, n::kHudCornerC,
                      n::kHudRoot, n::kStrokeHint, n::kDragHint, n::kSpinKnob, n::kSpinIndicator, n::kNumberSwitches})
        Ui(s, name, inGame);
    for (auto name :
         {n::kPowerText, n::kMessageText, n::kScoreText, n::kMultiplierText, n::kClockText, n::kModeLabel})
        UiWith<eng::Text>(s, name, inGame);
    UiWith<eng::Slider>(s, n::kPowerSlider, inGame);
    // The spin panel's fade switches its holder off once it has faded out.
    GameObject& spin = Ui(s, n::kSpinPanel, &Ui(s, "SpinPanelHolder", inGame).transform());
    spin.AddComponent<eng::CanvasGroup>();
    spin.AddComponent<FadePanel>();
    UiWith<eng::Image>(s, n::kHudPanel, inGame);
    for (int i = 0; i < kBallCount; ++i) {
        if (i < 6) UiWith<eng::Image>(s, n::Numbered(n::kPotIconPrefix, i), inGame);
        GameObject& cell = Ui(s, n::Numbered(n::kOrderCellPrefix, i), inGame);
        cell.AddComponent<eng::Image>();
        UiWith<eng::Text>(s, n::Numbered(n::kOrderCellPrefix, i) + std::string(n::kOrderCellTextSuffix),
                          &cell.transform());
        Ui(s, n::Numbered(n::kBallLabelPrefix, i), inGame);
    }

    Transform* settings = screen[n::kSettingsScreen];
    for (int p = 0; p < 2; ++p) {
        UiWith<eng::Image>(s, n::Numbered(n::kControlSchemeIconPrefix, p), settings);
        UiWith<eng::Text>(s, n::Numbered(n::kControlSchemeNamePrefix, p), settings);
        UiWith<eng::Text>(s, n::Numbered(n::kHandednessTextPrefix, p), settings);
    }
    UiWith<eng::Text>(s, n::kClothName, settings);
    UiWith<eng::Text>(s, n::kClothPatternName, settings);
    UiWith<eng::Image>(s, n::kGuideModePreview, settings);
    UiWith<eng::Text>(s, n::kGuideModeName, settings);
    // The sliders' ranges as the settings screen sets them.
    auto& sensitivity = UiWith<eng::Slider>(s, n::kSensitivitySlider, settings);
    sensitivity.setMaxValue(2.f);
    sensitivity.setMinValue(0.5f);
    UiWith<eng::Slider>(s, n::kMusicVolumeSlider, settings);
    UiWith<eng::Slider>(s, n::kMatchMusicSlider, settings);
    Ui(s, n::kTabMarkerA, settings);
    for (int i = 0; i < 4; ++i) {
        Ui(s, n::Numbered(n::kPageRowAPrefix, i), settings);
        Ui(s, n::Numbered(n::kTabRowAPrefix, i), settings);
    }
    Transform* menu = screen[n::kMainMenuScreen];
    Ui(s, n::kTabMarkerB, menu);
    for (int i = 0; i < 5; ++i) {
        Ui(s, n::Numbered(n::kPageRowBPrefix, i), menu);
        Ui(s, n::Numbered(n::kTabRowBPrefix, i), menu);
    }

    Transform* setup = screen[n::kMatchSetupScreen];
    for (int p = 0; p < 2; ++p) {
        UiWith<eng::InputField>(s, n::Numbered(n::kNameFieldPrefix, p), setup);
        UiWith<eng::Image>(s, n::Numbered(n::kAvatarImagePrefix, p), setup);
    }
    Ui(s, n::kFrameOptionMarker, setup);
    Ui(s, n::kDifficultyMarker, setup);
    for (int i = 0; i < 3; ++i) {
        Ui(s, n::Numbered(n::kFrameOptionPrefix, i), setup);
        Ui(s, n::Numbered(n::kDifficultyPrefix, i), setup);
    }
    Ui(s, n::kModeObjectA, setup);
    GameObject& computerCard = Ui(s, n::kModeObjectB, setup);
    UiWith<eng::Image>(s, n::kComputerAvatarImage, &computerCard.transform());
    UiWith<eng::Text>(s, n::kComputerNameText, &computerCard.transform());
    UiWith<eng::Text>(s, n::kMatchTypeLabel, setup);
    Transform* solo = screen[n::kSoloSetupScreen];
    UiWith<eng::Image>(s, n::kSingleAvatarImage, solo);
    UiWith<eng::InputField>(s, n::kSingleNameField, solo);
    UiWith<eng::Text>(s, n::kGameTypeLabel, solo);
    UiWith<eng::Text>(s, n::kAvatarScreenTitle, screen[n::kAvatarScreen]);
    for (int i = 0; i < 10; ++i)
        UiWith<eng::Image>(s, n::Numbered(n::kAvatarChooserPrefix, i), screen[n::kAvatarScreen]);
    Transform* cues = screen[n::kCueChooserScreen];
    UiWith<eng::Text>(s, n::kCueScreenTitle, cues);
    Ui(s, n::kCueChoiceMarker, cues);
    for (int i = 0; i < kCueCount; ++i) Ui(s, n::Numbered(n::kCueChoiceSlotPrefix, i), cues);

    Transform* result = screen[n::kMatchResultScreen];
    UiWith<eng::Text>(s, n::kResultTitle, result);
    for (int p = 0; p < 2; ++p) {
        UiWith<eng::Image>(s, n::Numbered(n::kResultPlatePrefix, p), result);
        UiWith<eng::Text>(s, n::Numbered(n::kResultNamePrefix, p), result);
        UiWith<eng::Text>(s, n::Numbered(n::kResultButtonTextPrefix, p), result);
        Ui(s, n::Numbered(n::kResultButtonPrefix, p), result);
    }
    Ui(s, n::kWinnerMarker, result);
    UiWith<eng::Text>(s, n::kResultScore, result);
    Transform* soloResult = screen[n::kSoloResultScreen];
    for (auto name : {n::kSoloResultTitle, n::kSoloScoreText, n::kSoloBestText})
        UiWith<eng::Text>(s, name, soloResult);

    Transform* dialog = screen[n::kDialogScreen];
    GameObject& dialogText = Ui(s, "DialogText", dialog);
    dialogText.AddComponent<eng::Text>();
    dialogText.AddComponent<eng::LayoutElement>();
    dialogText.AddComponent<MessageDialog>();
    UiWith<eng::Text>(s, n::kDialogFirstCaption, dialog);
    UiWith<eng::Text>(s, n::kDialogSecondCaption, dialog);
    for (auto name : {n::kDialogFirstButton, n::kDialogSecondButton, n::kDialogOkButton}) Ui(s, name, dialog);

    GameObject& popup = Ui(s, n::kRatingPopup, c);
    popup.AddComponent<eng::CanvasGroup>();
    Ui(s, n::kPopupContent, &popup.transform());
    UiWith<eng::Text>(s, n::kPopupText, &popup.transform());
    popup.AddComponent<ZoomPopup>();

    // The promotion: the loading card (spinner, error line, its own close button), the picture panel.
    GameObject& loading = Ui(s, n::kPromoLoadingPanel, c);
    Ui(s, n::kPromoSpinner, &loading.transform());
    Ui(s, n::kPromoErrorObject, &loading.transform());
    Ui(s, kPromoCardClose, &loading.transform());
    GameObject& promo = Ui(s, n::kPromoPanel, c);
    UiWith<eng::RawImage>(s, n::kPromoImage, &promo.transform());
    Ui(s, n::kPromoCloseButton, c);

    // The game service's view.
    GameObject& boards = Ui(s, n::kLeaderboardView, c);
    GameObject& boardPanel = Ui(s, n::kLeaderboardPanel, &boards.transform());
    auto& view = boards.AddComponent<LeaderboardView>();
    for (int i = 0; i < LeaderboardView::kBoards; ++i) {
        view.boardIds[i] = std::string(texts::kLeaderboardIds[i]);
        view.valueTexts[i] =
            &UiWith<eng::Text>(s, n::Numbered(n::kLeaderboardValuePrefix, i), &boardPanel.transform());
    }
    view.durationBoard = GameController::kPlayTimeBoard;
    view.noValueText = "-";
    view.panel = &boardPanel;
    boardPanel.SetActive(false);
}

std::filesystem::path FreshFolder() {
    static std::atomic<int> counter{0};
    auto dir = std::filesystem::temp_directory_path() /
               ("feltline_game_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace

TestGame::TestGame(int width, int height, uint64_t seed) : width_(width), height_(height) {
    eng::Screen::SetSize(width_, height_);
    eng::Random::InitState(seed);
    eng::Input::Reset();
    inputSystem = std::make_unique<eng::InputSystem>(engine, &input);
    physics = std::make_unique<eng::PhysicsWorld>(engine);
    dataDir = FreshFolder();
    eng::PlayerPrefs::SetDataDirectory(dataDir);
    GameController::InitStatics();
    MessageBanner::message.clear();
}

TestGame::~TestGame() {
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}

void TestGame::Load() {
    scene = &engine.LoadScene("game-test", [](Scene& s) {
        BuildTable(s);
        BuildCanvas(s);
    });
    game = scene->FindAny(names::kCueBall)->GetComponent<GameController>();
}

void TestGame::LoadAndSettle() {
    Load();
    Tick();
    SettleOn(ScreenName(names::kMainMenuScreen));
}

bool TestGame::SettleOn(const std::string& screenName) {
    for (int i = 0; i < 300; ++i) {
        if (game->currentScreen == screenName && game->transitionProgress == 0.f && game->fadeTarget == 0.f)
            return true;
        Tick();
    }
    return false;
}

eng::GameObject& TestGame::Object(std::string_view name) const {
    eng::GameObject* go = scene->FindAny(name);
    if (!go) throw std::runtime_error("test scene has no object '" + std::string(name) + "'");
    return *go;
}

}  // namespace feltline::testing
