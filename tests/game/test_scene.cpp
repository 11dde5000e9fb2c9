/*
 * Builds a bare table scene in code and runs the real controller and screens on it. The
 * constructor first resets state that outlives a single game, such as the random seed, input,
 * preferences folder and controller statics. Load then creates the named objects and the screens
 * while a startup log is in place, and sets the scene and game pointers that the other methods go
 * through, so it must come before them. The log is closed by CheckStartup or, failing that,
 * examined by the destructor.
 */
#include "tests/game/test_scene.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>

#include "content/resource_loading.h"
#include "content/screens/screens.h"
#include "content/vocabulary/names.h"
#include "content/vocabulary/tables.h"
#include "engine/audio/audio.h"
#include "engine/core/random.h"
#include "engine/core/screen.h"
#include "engine/physics/physics.h"
#include "engine/platform/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "game/screens/message_banner.h"

namespace feltline::testing {

namespace n = feltline::names;
using eng::GameObject;
using eng::Scene;
using eng::Transform;
using eng::Vector3;

// Moving each row back by half a spacing per row keeps the triangle centred on x = 0: row 2,
// column 0 lies one spacing to the left. Neighbours in adjoining rows are half a spacing apart in
// x and 0.866 in z, so exactly one spacing apart. The index is not checked.
eng::Vector3 RackSpot(int spotIndex) {
    const auto rc = tables::kRackSpots[spotIndex];
    const float dz = tables::kRackSpacing * 0.8660254f;  // rows of a triangle of touching balls
    return {(rc.column - rc.row * 0.5f) * tables::kRackSpacing, kBallHeight, tables::kFootSpotZ + rc.row * dz};
}

namespace {

GameObject& Plain(Scene& s, std::string_view name, Transform* parent = nullptr) {
    return s.CreateObject(std::string(name), parent);
}

// Most objects here are empty and matter only for their name and parent; components are added to
// just a few.
void BuildTable(Scene& s) {
    GameObject& camera = Plain(s, n::kMainCamera);
    camera.tag = "MainCamera";
    camera.AddComponent<eng::Camera>();
    camera.AddComponent<eng::BlurEffect>().setEnabled(false);
    for (auto name : {n::kMenuCameraAnchor, n::kAimCameraAnchor, n::kTopCameraAnchor, n::kOpponentCameraAnchor,
                      n::kOrbitCameraAnchor})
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
    // Each transform is the parent of the next, so moving or turning one carries everything below
    // it, down to the cues, which all hang from the scaler.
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
    // A new material for each scene, so a change made to it in one test does not carry over to the
    // next.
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

    // Ball i + 1 goes on rack spot i. Each has two children, named by its number, the separator
    // and 0 or 1.
    for (int i = 0; i < kBallCount; ++i) {
        GameObject& ball = Plain(s, std::to_string(i + 1));
        ball.transform().setPosition(RackSpot(i));
        ball.AddComponent<eng::Rigidbody>().setConstraints(kFreezePositionY);
        ball.AddComponent<eng::SphereCollider>();
        for (int set = 0; set < 2; ++set)
            Plain(s, std::to_string(i + 1) + std::string(n::kBallVariantSeparator) + std::to_string(set),
                  &ball.transform());
    }
    // The remainder picks the side and the quotient the row along z: pocket 3 lands at x = 12.5, z
    // = 0, and pocket 5 at x = 12.5, z = 25.
    for (int i = 0; i < kPocketCount; ++i)
        Plain(s, n::Numbered(n::kPocketPrefix, i))
            .transform()
            .setPosition({(i % 2) * 25.f - 12.5f, kBallHeight, (i / 2) * 25.f - 25.f});
}

// The process id keeps test processes running side by side apart, and the counter does so for
// several games within one process.
std::filesystem::path FreshFolder() {
    static std::atomic<int> counter{0};
    auto dir = std::filesystem::temp_directory_path() /
               ("feltline_game_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    // Process ids get reused, so a folder left by an earlier run may bear this name; its contents
    // must not leak into the test.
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
    // The message is static and would otherwise still hold the text of an earlier test.
    MessageBanner::message.clear();
    content::SetAssetFolder(FELTLINE_ASSET_DIR);
}

TestGame::~TestGame() {
    // A scene loaded but never ticked did not start; what its building logged still counts.
    if (startupLog_ && !startupLog_->problems().empty())
        ADD_FAILURE() << "the test scene was built with trouble:\n" << startupLog_->problems();
    // The overload with an error code does not throw; an exception leaving a destructor would end
    // the whole test process.
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}

void TestGame::Load() {
    // Created before the scene, so that trouble logged during building is caught too.
    startupLog_ = std::make_unique<StartupLog>();
    scene = &engine.LoadScene("game-test", [](Scene& s) {
        BuildTable(s);
        GameController& controller = *s.FindAny(names::kCueBall)->GetComponent<GameController>();
        content::BuildScreens(s, controller);
        for (int i = 0; i < kScreenCount; ++i)
            s.FindAny(std::string(n::kScreenPrefix) + std::string(n::kScreenNames[i]))->AddComponent<EnableCounter>();
    });
    game = scene->FindAny(names::kCueBall)->GetComponent<GameController>();
}

void TestGame::CheckStartup() {
    if (!startupLog_) return;
    // Moving the log out first makes this a one-time check: later calls return at once, and the
    // destructor has nothing left to report.
    const std::unique_ptr<StartupLog> log = std::move(startupLog_);
    log->Finish("test scene");
}

void TestGame::LoadAndSettle() {
    Load();
    Tick();
    SettleOn(ScreenName(names::kMainMenuScreen));
}

// Looks before it ticks, so a screen already at rest costs no game time. At rest means that the
// name matches and both the transition and the fade target are exactly 0. Gives up with false
// after 300 ticks.
bool TestGame::SettleOn(const std::string& screenName) {
    for (int i = 0; i < 300; ++i) {
        if (game->currentScreen == screenName && game->transitionProgress == 0.f && game->fadeTarget == 0.f)
            return true;
        Tick();
    }
    return false;
}

// Throws with the name when nothing is found, so callers can use the reference without a null
// check.
eng::GameObject& TestGame::Object(std::string_view name) const {
    eng::GameObject* go = scene->FindAny(name);
    if (!go) throw std::runtime_error("test scene has no object '" + std::string(name) + "'");
    return *go;
}

}  // namespace feltline::testing
