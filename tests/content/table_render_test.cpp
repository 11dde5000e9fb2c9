// The table drawn offscreen from the menu view, the aim view and the top view, staged as a rack starts:
// the frames are written to <build>/screenshots as artefacts, and a few of their pixels are checked.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "content/game_scene.h"
#include "content/resource_loading.h"
#include "content/vocabulary/names.h"
#include "content/vocabulary/table_layout.h"
#include "engine/core/engine.h"
#include "engine/core/screen.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "tests/support/test_window.h"

using namespace feltline;
using namespace feltline::content;
using eng::Color;
using eng::GameObject;
using eng::Vector3;

namespace {

const std::filesystem::path kShotFolder = std::filesystem::path(FELTLINE_ASSET_DIR).parent_path() / "screenshots";

bool Greenish(Color c) { return c.g > c.r * 1.2f && c.g > c.b * 1.1f; }
float Brightness(Color c) { return (c.r + c.g + c.b) / 3.f; }

class TableRenderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { window_ = testsupport::HiddenWindow(1136, 640); }

    void SetUp() override {
        ASSERT_NE(window_, nullptr) << "no GL window (SDL_VIDEODRIVER=offscreen gives one without a display)";
        eng::Screen::SetSize(window_->drawableWidth(), window_->drawableHeight());
        SetAssetFolder(FELTLINE_ASSET_DIR);
        physics_ = std::make_unique<eng::PhysicsWorld>(engine_);
        renderer_ = std::make_unique<eng::RenderSystem>(engine_, window_);
        Build();
    }

    void Build() {
        engine_.LoadScene(std::string(names::kGameScene), [](eng::Scene& s) { BuildGameWorld(s); });
        engine_.Tick(1.f / 60.f);  // the table joins the physics world, for the cue's cast below
        // What start-up hides, so the table looks as it does when a rack is played.
        for (std::string_view name :
             {names::kType2TableObject, names::kVariantObjectOn, names::kSettingsSceneObject, names::kBallInHandObject,
              names::kGhostBall, names::kAimLine, names::kCueBallPathMarker, names::kObjectBallPathMarker})
            Find(name).SetActive(false);
        for (int n = 1; n <= 15; ++n)
            Find(std::to_string(n) + std::string(names::kBallVariantSeparator) + "1").SetActive(false);
        for (int i = 1; i < 6; ++i) Find(names::Numbered(names::kCuePrefix, i)).SetActive(false);
        // The cue aims at ball 1, as every rack starts, and rises over what lies behind the cue ball as the
        // aim step lifts it (the angle to the first thing behind, raised by 0.44).
        eng::Transform& root = Find(names::kCueRoot).transform();
        root.LookAt(Find("1").transform().position());
        eng::RaycastHit hit;
        if (eng::Physics::SphereCast(root.position(), 0.11f, -root.forward(), hit, 100.f, names::kCueBallPathMask)) {
            const float elevation =
                Vector3::Angle(-root.forward(), hit.point + Vector3(0.f, 0.44f, 0.f) - root.position());
            Find(names::kCuePivot).transform().setLocalEulerAngles({elevation, 0.f, 0.f});
        }
        // Its shadow on the cloth reaches one unit past the first thing behind the ball, as the stick step sets it.
        if (eng::Physics::Raycast(root.position(), -root.forward(), hit, 100.f, names::kCueClearanceMask)) {
            eng::Transform& scaler = Find(names::kCueStickScaler).transform();
            scaler.setLocalScale({1.f, 1.f, eng::Mathf::Clamp(hit.distance + 1.f, 1.f, 21.8f)});
        }
        camera_ = &Find(names::kMainCamera).transform();
    }
    GameObject& Find(std::string_view name) {
        GameObject* go = engine_.activeScene()->FindAny(name);
        if (!go) throw std::runtime_error("missing " + std::string(name));
        return *go;
    }
    void HangCameraUnder(std::string_view anchor, Vector3 localPosition = {}) {
        camera_->SetParent(&Find(anchor).transform(), false);
        camera_->setLocalPosition(localPosition);
        camera_->setLocalRotation(eng::Quaternion::identity());
    }

    // Draws a frame, saves it and returns it.
    std::unique_ptr<eng::Texture2D> Shoot(const std::string& file) {
        engine_.Tick(1.f / 60.f);
        auto frame = renderer_->ReadFrame();
        std::filesystem::create_directories(kShotFolder);
        EXPECT_TRUE(frame && frame->SavePNG((kShotFolder / file).string(), true));
        return frame;
    }
    Color PixelOf(const eng::Texture2D& frame, Vector3 world) {
        const Vector3 p = eng::Camera::main()->WorldToScreenPoint(world);
        return frame.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }

    static eng::Window* window_;
    eng::Engine engine_;  // outlives the systems that joined it
    std::unique_ptr<eng::PhysicsWorld> physics_;
    std::unique_ptr<eng::RenderSystem> renderer_;
    eng::Transform* camera_ = nullptr;
};

eng::Window* TableRenderTest::window_ = nullptr;

}  // namespace

TEST_F(TableRenderTest, MenuView) {
    HangCameraUnder(names::kMenuCameraAnchor);
    auto frame = Shoot("table_menu.png");
    ASSERT_TRUE(frame);
    const TableLayout& t = Table();
    EXPECT_TRUE(Greenish(PixelOf(*frame, {4.f, t.clothHeight(), -18.f}))) << "the cloth near the head end";
    EXPECT_GT(Brightness(PixelOf(*frame, t.headSpot() + Vector3(0.f, 0.3f, 0.f))), 0.6f) << "the cue ball";
}

TEST_F(TableRenderTest, AimView) {
    const TableLayout& t = Table();
    // The aim anchor at the cue ball, turned with the cue; the camera where the frame loop settles it at the
    // start-up pitch (30) and the nearest distance (10).
    eng::Transform& anchor = Find(names::kAimCameraAnchor).transform();
    const float yaw = Find(names::kCueRoot).transform().eulerAngles().y;
    anchor.setPosition(t.headSpot());
    anchor.setEulerAngles({30.f, yaw, 0.f});
    HangCameraUnder(names::kAimCameraAnchor, {0.f, 2.f, 30.f / -2.4f - 10.f});
    auto frame = Shoot("table_aim.png");
    ASSERT_TRUE(frame);
    EXPECT_TRUE(Greenish(PixelOf(*frame, {-5.f, t.clothHeight(), 4.f}))) << "the cloth in the middle";
    EXPECT_GT(Brightness(PixelOf(*frame, t.headSpot() + Vector3(0.15f, 0.35f, 0.f))), 0.6f) << "the cue ball";
    const Color one = PixelOf(*frame, BallSpot(t, 1) + Vector3(0.f, 0.35f, 0.f));
    EXPECT_FALSE(Greenish(one)) << "ball 1 stands on the cloth";
}

// The top view: the whole table and every pocket in the frame; and on the narrowest screen, 4:3, its
// orthographic volume still holds the whole table.
TEST_F(TableRenderTest, TopView) {
    HangCameraUnder(names::kTopCameraAnchor);
    eng::Camera& camera = *eng::Camera::main();
    auto ortho = [](float aspect) {
        return eng::Matrix4x4::Ortho(-kOrthoHalfHeight * aspect, kOrthoHalfHeight * aspect, -kOrthoHalfHeight,
                                     kOrthoHalfHeight, kOrthoNear, 1000.f);
    };
    camera.setProjectionMatrix(ortho(camera.aspect()));
    auto frame = Shoot("table_top.png");
    ASSERT_TRUE(frame);
    const TableLayout& t = Table();
    for (const PocketLayout& p : t.pockets())
        EXPECT_LT(Brightness(PixelOf(*frame, {p.holeCentre.x, t.clothHeight(), p.holeCentre.y})), 0.15f) << p.index;
    EXPECT_TRUE(Greenish(PixelOf(*frame, {5.f, t.clothHeight(), -5.f})));
    camera.setProjectionMatrix(ortho(4.f / 3.f));
    const eng::Vector2 outer = t.outerHalfSize();
    for (float sx : {-1.f, 1.f})
        for (float sz : {-1.f, 1.f}) {
            const Vector3 v = camera.WorldToViewportPoint({sx * outer.x, t.railTop(), sz * outer.y});
            EXPECT_TRUE(v.x >= 0.f && v.x <= 1.f && v.y >= 0.f && v.y <= 1.f) << v.x << ", " << v.y;
        }
}
