// Small scenes for the camera views and the in-game display: a controller whose start-up and frame loop
// are left out (the tests set its references and call what they test), on a headless engine that ticks
// frames of 1/60 s.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/screen.h"
#include "game/match/game_controller.h"

namespace feltline::viewtest {

inline constexpr float kFrame = 1.f / 60.f;
inline constexpr int kScreenWidth = 1136, kScreenHeight = 640;

// The controller without its own start-up and frame loop. Each frame it keeps the real frame time where
// the screen fade would (the side panel slides on it) and runs what the test hands it.
class ViewsController : public GameController {
public:
    std::function<void()> eachFrame;

    void Start() override {}
    void FixedUpdate() override {}  // the cue ball's physics needs a body this scene does not give it
    void Update() override {
        unscaledDelta = eng::Time::unscaledDeltaTime();
        if (eachFrame) eachFrame();
    }
};

inline ::testing::AssertionResult Near(eng::Vector3 actual, eng::Vector3 expected, float tolerance) {
    if (eng::Vector3::Distance(actual, expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z
                                         << ") is not within " << tolerance << " of (" << expected.x << ", "
                                         << expected.y << ", " << expected.z << ")";
}

inline ::testing::AssertionResult Near(const eng::Matrix4x4& actual, const eng::Matrix4x4& expected, float tolerance) {
    for (int i = 0; i < 16; ++i)
        if (!(std::fabs(actual[i] - expected[i]) <= tolerance))
            return ::testing::AssertionFailure()
                   << "element " << i << " is " << actual[i] << ", expected " << expected[i] << " within " << tolerance;
    return ::testing::AssertionSuccess();
}

struct EngineFixture : ::testing::Test {
    eng::Engine engine;

    void SetUp() override {
        GameController::InitStatics();
        eng::Screen::SetSize(kScreenWidth, kScreenHeight);
    }
    // Ticks `count` frames of 1/60 s.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Tick(kFrame);
    }
};

}  // namespace feltline::viewtest
