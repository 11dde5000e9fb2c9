// Aiming through the whole frame loop: scripted finger frames turn the cue, the camera anchors and the
// guide, and a quick release keeps the turn going until it dies out.
#include <gtest/gtest.h>

#include <cmath>

#include "content/vocabulary/names.h"
#include "tests/game/test_scene.h"

namespace feltline {
namespace {

using eng::Vector2;
using eng::Vector3;

float Yaw(Vector3 forward) { return std::atan2(forward.x, forward.z) * eng::Mathf::Rad2Deg; }

TEST(AimInTheFrameLoop, ADragTurnsTheCueAndAQuickReleaseCarriesOn) {
    testing::TestGame t;
    t.LoadAndSettle();
    GameController* g = t.game;
    g->RackBalls(true);
    g->GoToScreen(t.ScreenName(names::kInGameScreen));
    ASSERT_TRUE(t.SettleOn(t.ScreenName(names::kInGameScreen)));
    g->frameRunning = true;
    g->PlaceCue(true);
    t.Tick(2);
    ASSERT_TRUE(g->ballsStopped);
    const float startYaw = Yaw(g->cueRoot->forward());

    // 12 px a frame to the right: 720 px/s, a speed factor of 6, so 6 * 12 / uiScale / 25 degrees a frame.
    const float perFrame = 6.f * 12.f / g->uiScale / 25.f;
    ASSERT_GT(perFrame, 0.5f);  // fast enough to carry on after the release
    Vector2 at{500.f, 300.f};
    t.input.Frame().TouchDown(0, at);
    for (int i = 0; i < 10; ++i) t.input.Frame().TouchMove(0, at += Vector2(12.f, 0.f));
    t.input.Frame().TouchUp(0, at);
    t.Tick(12);
    EXPECT_NEAR(g->rotationVelocity.x, perFrame * 0.951f, 0.01f);  // decaying since the release
    EXPECT_TRUE(g->rotationInertia);
    const float afterDrag = Yaw(g->cueRoot->forward()) - startYaw;
    EXPECT_GT(afterDrag, 5.f * perFrame);

    t.Tick(400);
    EXPECT_FALSE(g->rotationInertia);
    // Ten frames of drag, then the geometric tail of the inertia: perFrame * 0.951 / 0.049 more.
    const float total = 10.f * perFrame + perFrame * 0.951f / 0.049f;
    EXPECT_NEAR(Yaw(g->cueRoot->forward()) - startYaw, total, 0.5f);
    EXPECT_NEAR(g->cueYaw, g->aimAngles.x, 1e-3f);
    EXPECT_NEAR(Yaw(g->aimCameraAnchor->forward()), Yaw(g->cueRoot->forward()), 0.05f);
    // The guide was placed along the new aim.
    EXPECT_NEAR(Yaw(g->aimLine->forward()), Yaw(g->cueRoot->forward()), 0.05f);
}

}  // namespace
}  // namespace feltline
