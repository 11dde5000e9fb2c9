// The loading scene holds the four objects its loader finds by name, the one it hides at the fade-out,
// and a camera and canvas to show them; both scenes are registered under their names once the content
// library is loaded. Its loader's timings, and the one hand-over to the game scene.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "content/game_scene.h"
#include "content/resource_loading.h"
#include "content/vocabulary/names.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/physics.h"
#include "engine/platform/prefs.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/match/game_controller.h"
#include "game/match/scene_loader.h"

using namespace feltline;
using eng::GameObject;

TEST(LoadingScene, HoldsWhatTheLoaderFindsByName) {
    content::SetAssetFolder(FELTLINE_ASSET_DIR);
    ASSERT_TRUE(eng::SceneManager::IsRegistered(names::kLoadingScene));
    ASSERT_TRUE(eng::SceneManager::IsRegistered(names::kGameScene));
    eng::Engine engine;
    engine.LoadScene(names::kLoadingScene);

    GameObject* spinner = GameObject::Find(names::kLoadingSpinner);
    GameObject* bar = GameObject::Find(names::kLoadingBar);
    GameObject* logo = GameObject::Find(names::kLoadingLogo);
    GameObject* screen = GameObject::Find(names::kLoadingScreen);
    GameObject* hidden = GameObject::Find(names::kLoadingHiddenAtFadeOut);
    ASSERT_TRUE(spinner && bar && logo && screen && hidden);
    // The bar fills from empty; the logo is a rect transform with its picture; the screen fades as one
    // canvas group.
    auto* fill = bar->GetComponent<eng::Image>();
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->type, eng::ImageType::Filled);
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.f);
    EXPECT_NE(fill->sprite, nullptr);
    ASSERT_NE(eng::RectOf(*logo), nullptr);
    EXPECT_NE(logo->GetComponent<eng::Image>()->sprite, nullptr);
    auto* group = screen->GetComponent<eng::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    // Everything shown lies under the screen, so its alpha fades all of it; the bar goes with its frame.
    for (GameObject* go : {spinner, bar, logo, hidden}) EXPECT_TRUE(go->transform().IsChildOf(&screen->transform()));
    EXPECT_TRUE(bar->transform().IsChildOf(&hidden->transform()));
    EXPECT_NE(eng::Camera::main(), nullptr);
    EXPECT_EQ(eng::Canvas::InScene(engine.activeScene()).size(), 1u);
}

// ---------------------------------------------------------------------------------------- the loader

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr double kFrameSlack = 1.0 / 60.0 + 1e-6;  // a timer fires in the first frame at or after its time

// The loading scene as the program starts it, with the systems the game scene needs once it takes over.
class LoaderRun {
public:
    LoaderRun() {
        eng::Screen::SetSize(1136, 640);
        content::SetAssetFolder(FELTLINE_ASSET_DIR);
        dataDir_ = std::filesystem::temp_directory_path() / ("feltline_loader_test_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dataDir_);
        std::filesystem::create_directories(dataDir_);
        eng::PlayerPrefs::SetDataDirectory(dataDir_);
        GameController::InitStatics();
        eng::Input::Reset();
        physics_ = std::make_unique<eng::PhysicsWorld>(engine);
        inputSystem_ = std::make_unique<eng::InputSystem>(engine, &input_);
        engine.LoadScene(names::kLoadingScene);
        loader = engine.activeScene()->FindAny("SceneLoader")->GetComponent<SceneLoader>();
        engine.Tick(kFrame);  // the loader's start-up
        startTime = engine.time();
    }
    ~LoaderRun() {
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }
    bool Loading() const { return engine.activeScene()->name() == names::kLoadingScene; }
    double SinceStart() const { return engine.time() - startTime; }
    // Runs frames while the loading scene runs, until `seconds` after start-up.
    void RunUntil(double seconds) {
        while (Loading() && SinceStart() < seconds - 1e-9) engine.Tick(kFrame);
    }

    std::filesystem::path dataDir_;
    eng::Engine engine;
    std::unique_ptr<eng::PhysicsWorld> physics_;
    eng::ScriptedInput input_;
    std::unique_ptr<eng::InputSystem> inputSystem_;
    SceneLoader* loader = nullptr;
    double startTime = 0.0;
};

// With a load that is ready at once, the bar still has to be smoothed up to nearly 0.9 before the
// screen fades out; the game scene takes over half a second later, once, and the bar, the logo and the
// checks stand still from the fade-out on.
TEST(Loader, AnInstantLoadFadesOutAfterTheSmoothedBarAndHandsOverOnce) {
    eng::LogCapture log;
    LoaderRun run;
    auto& engine = run.engine;
    SceneLoader* loader = run.loader;
    auto Loading = [&] { return run.Loading(); };
    auto SinceStart = [&] { return run.SinceStart(); };
    eng::RectTransform* logo = eng::RectOf(*GameObject::Find(names::kLoadingLogo));
    auto* bar = GameObject::Find(names::kLoadingBar)->GetComponent<eng::Image>();
    GameObject* frame = GameObject::Find(names::kLoadingHiddenAtFadeOut);
    EXPECT_FLOAT_EQ(logo->localScale().x, 0.75f);  // the logo grows in from three quarters of its size
    std::shared_ptr<eng::SceneLoad> load;
    double fadeOutAt = -1.0, activationAt = -1.0;
    float highestFill = 0.f, lastScale = 0.f, fillAtFadeOut = 0.f, scaleAtFadeOut = 0.f;
    while (Loading() && SinceStart() < 10.0) {
        engine.Tick(kFrame);
        if (!Loading()) break;
        if (!load) load = loader->loadOperation;
        highestFill = std::max(highestFill, bar->fillAmount);
        const float scale = logo->localScale().x;
        EXPECT_GE(scale, lastScale - 1e-6f) << "the logo shrank at " << SinceStart();
        EXPECT_LE(scale, 1.f + 1e-6f);
        lastScale = scale;
        if (fadeOutAt < 0.0 && loader->fadeTarget == 0.f) {
            fadeOutAt = SinceStart();
            fillAtFadeOut = bar->fillAmount;
            scaleAtFadeOut = scale;
            EXPECT_FALSE(frame->activeSelf());
            EXPECT_FALSE(engine.HasTimer(*loader, "CheckLoadProgress"));
        }
        if (fadeOutAt >= 0.0) {
            EXPECT_EQ(bar->fillAmount, fillAtFadeOut);
            EXPECT_EQ(logo->localScale().x, scaleAtFadeOut);
        }
        if (activationAt < 0.0 && load && load->allowSceneActivation) activationAt = SinceStart();
    }
    ASSERT_FALSE(Loading()) << "the game scene never took over";
    EXPECT_NEAR(fadeOutAt, 3.3, 0.06);
    EXPECT_GE(activationAt - fadeOutAt, 0.5 - 1e-6);
    EXPECT_LE(activationAt - fadeOutAt, 0.5 + kFrameSlack);
    EXPECT_GE(fillAtFadeOut, 0.998f);
    EXPECT_LE(highestFill, 0.999f);
    EXPECT_GT(scaleAtFadeOut, 0.75f);
    EXPECT_EQ(engine.activeScene()->name(), names::kGameScene);
    engine.RunFor(1.f);
    EXPECT_EQ(engine.activeScene()->name(), names::kGameScene);
    int handovers = 0;
    for (size_t at = log.text().find("replaces"); at != std::string::npos; at = log.text().find("replaces", at + 1))
        ++handovers;
    EXPECT_EQ(handovers, 1);
}

// The first check comes 0.6 s after start-up (0.5 s to the load, 0.1 s more), then one every 0.05 s: a bar
// made full just before a check is found by that check and no earlier.
TEST(Loader, TheBarIsCheckedFirstAfterSixTenthsThenEveryTwentieth) {
    struct Case {
        double fullAt;      // seconds after start-up when the bar is made full
        double expectedAt;  // the check that sees it
    };
    for (const Case c : {Case{0.56, 0.60}, Case{0.61, 0.65}, Case{0.72, 0.75}, Case{0.96, 1.00}}) {
        SCOPED_TRACE(c.fullAt);
        LoaderRun run;
        run.RunUntil(c.fullAt);
        SceneLoader& loader = *run.loader;
        ASSERT_EQ(loader.fadeTarget, 1.f) << "faded out before the bar was full";
        ASSERT_FLOAT_EQ(loader.loadOperation->progress(), 0.9f);  // ready and held
        loader.barValue = 0.9f;
        loader.barVelocity = 0.f;
        while (run.Loading() && loader.fadeTarget != 0.f && run.SinceStart() < 2.0) run.engine.Tick(kFrame);
        EXPECT_GE(run.SinceStart(), c.expectedAt - 1e-6);
        EXPECT_LE(run.SinceStart(), c.expectedAt + kFrameSlack);
    }
}

}  // namespace
