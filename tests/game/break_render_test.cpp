// A break played on the real table and drawn offscreen from the top view: every ball is drawn where the
// physics left it. The frame is written to <build>/screenshots/break_top.png to be looked at.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "engine/render/render_system.h"
#include "engine/render/texture.h"
#include "engine/render/window.h"
#include "tests/game/table_harness.h"
#include "tests/support/test_window.h"

namespace feltline::tabletest {
namespace {

eng::Window* OffscreenWindow() { return testsupport::HiddenWindow(960, 720); }

TEST(BreakRender, EveryBallIsDrawnWhereItCameToRest) {
    eng::Window* window = OffscreenWindow();
    ASSERT_TRUE(window) << "no GL window (SDL_VIDEODRIVER=offscreen gives one without a display)";

    Table table(3);
    table.ShowAsInPlay();

    table.Aim(0.f);
    table.game->shotsThisRack = 0;
    table.game->Shoot(1.f);
    table.RunUntilRest(16.f);
    ASSERT_TRUE(table.game->ballsStopped);

    // Drawn from here on only: the break itself plays headless.
    eng::RenderSystem renderer(table.engine, window);
    eng::Screen::SetSize(window->drawableWidth(), window->drawableHeight());

    eng::Transform& camera = *table.game->cameraTransform;
    camera.SetParent(&table.scene->FindAny(names::kTopCameraAnchor)->transform(), false);
    camera.setLocalPosition({});
    camera.setLocalRotation(eng::Quaternion::identity());
    const float aspect = 960.f / 720.f, half = 21.f;
    eng::Camera::main()->setProjectionMatrix(
        eng::Matrix4x4::Ortho(-half * aspect, half * aspect, -half, half, 5.f, 1000.f));
    table.engine.Tick(kFrame);
    std::unique_ptr<eng::Texture2D> frame = renderer.ReadFrame();
    ASSERT_TRUE(frame);
    const auto folder = std::filesystem::path(FELTLINE_ASSET_DIR).parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(frame->SavePNG((folder / "break_top.png").string(), true));

    // Each ball shows where it rests: hiding its look changes most of the pixels over it (its colour can
    // be close to the cloth's in places, so the whole disc counts, not one pixel).
    const auto drawnAt = [&](eng::GameObject& look, Vector3 centre) {
        eng::Camera& cam = *eng::Camera::main();
        const Vector3 top = centre + Vector3(0.f, 0.5f, 0.f);
        const Vector3 p = cam.WorldToScreenPoint(top);
        const float radius = 0.8f * Vector3::Distance(p, cam.WorldToScreenPoint(top + Vector3(0.5f, 0.f, 0.f)));
        look.SetActive(false);
        table.engine.Tick(kFrame);
        const std::unique_ptr<eng::Texture2D> hidden = renderer.ReadFrame();
        look.SetActive(true);
        int inside = 0, changed = 0;
        for (int dy = -static_cast<int>(radius); dy <= static_cast<int>(radius); ++dy)
            for (int dx = -static_cast<int>(radius); dx <= static_cast<int>(radius); ++dx) {
                if (static_cast<float>(dx * dx + dy * dy) > radius * radius) continue;
                const int x = static_cast<int>(p.x) + dx, y = static_cast<int>(p.y) + dy;
                const eng::Color a = frame->GetPixel(x, y), b = hidden->GetPixel(x, y);
                ++inside;
                changed += std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) > 0.1f;
            }
        return changed * 2 > inside;
    };
    EXPECT_TRUE(drawnAt(*table.game->cueBallModel, table.CuePosition())) << "the cue ball";
    for (int n = 1; n <= kBallCount; ++n) {
        if (!table.Ball(n).activeSelf()) continue;
        eng::GameObject& look = *table.scene->FindAny(std::to_string(n) + std::string(names::kBallVisualSuffix));
        EXPECT_TRUE(drawnAt(look, table.Ball(n).transform().position())) << "ball " << n;
    }
}

}  // namespace
}  // namespace feltline::tabletest
