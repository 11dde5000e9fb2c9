// Small scenes drawn in a hidden window (the offscreen SDL driver under ctest) and read back by pixels.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "tests/support/test_window.h"

namespace eng::testing {

// The window, Screen and the frame read back share this size, so a screen position and a pixel of
// the frame correspond one to one.
inline constexpr int kWidth = 128;
inline constexpr int kHeight = 96;

// A colour read back from the frame, within a tolerance of a few steps of 255.
inline ::testing::AssertionResult ColorNear(Color actual, Color expected, float tolerance = 3.f / 255.f) {
    // Alpha is not compared. With the default tolerance, 130 against 128 passes and 132 fails.
    if (std::fabs(actual.r - expected.r) <= tolerance && std::fabs(actual.g - expected.g) <= tolerance &&
        std::fabs(actual.b - expected.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << actual.r * 255 << ", " << actual.g * 255 << ", "
                                         << actual.b * 255 << ") wanted (" << expected.r * 255 << ", "
                                         << expected.g * 255 << ", " << expected.b * 255 << ")";
}

// One window serves the whole suite, while each test gets its own engine and render system. A test
// calls NewScene with a builder that uses the Add helpers, then Draw to get the pixels.
class RenderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { window_ = testsupport::HiddenWindow(kWidth, kHeight); }

    void SetUp() override {
        // A fatal failure here skips the test body, but TearDown still runs; resetting the empty
        // pointers is harmless.
        ASSERT_NE(window_, nullptr) << "no GL window (SDL_VIDEODRIVER=offscreen gives one without a display)";
        ASSERT_EQ(window_->drawableWidth(), kWidth);
        Screen::SetSize(kWidth, kHeight);
        // These settings are static and outlast a test, so they are set again each time. Black
        // ambient leaves the scene's lights as the only lighting.
        RenderSettings::ambientSkyColor = Color::black();
        RenderSettings::ambientEquatorColor = Color::black();
        RenderSettings::ambientGroundColor = Color::black();
        engine_ = std::make_unique<Engine>();
        // The render system is given the engine by reference, so it is created after the engine
        // and destroyed before it.
        renderer_ = std::make_unique<RenderSystem>(*engine_, window_);
    }
    void TearDown() override {
        renderer_.reset();
        engine_.reset();
    }

    // Builds the scene, runs one frame (which draws it) and reads the frame back.
    std::unique_ptr<Texture2D> Draw() {
        // A fixed step keeps the frame independent of the machine's speed.
        engine_->Tick(1.f / 60.f);
        return renderer_->ReadFrame();
    }
    Scene& NewScene(const SceneBuilder& build) { return engine_->LoadScene("test", build); }

    static Camera& AddCamera(Scene& scene, Vector3 position, Vector3 euler = {}) {
        GameObject& go = scene.CreateObject("Camera");
        go.tag = "MainCamera";
        go.transform().setPosition(position);
        go.transform().setEulerAngles(euler);
        Camera& c = go.AddComponent<Camera>();
        // Pixels that no mesh covers read back as black.
        c.backgroundColor = Color::black();
        return c;
    }
    static MeshRenderer& AddMesh(Scene& scene, const char* name, std::shared_ptr<Mesh> mesh, Color color,
                                 MaterialKind kind, Vector3 position) {
        GameObject& go = scene.CreateObject(name);
        go.transform().setPosition(position);
        go.AddComponent<MeshFilter>().mesh = std::move(mesh);
        MeshRenderer& r = go.AddComponent<MeshRenderer>();
        // A new material per object, so changing one object's colour in a test leaves the others
        // alone.
        auto m = std::make_shared<Material>(color, kind);
        // No highlight is added, which keeps the expected colour easy to work out.
        m->specular = 0.f;
        r.setSharedMaterial(m);
        return r;
    }
    // Only the rotation and intensity are set; the position and the other light settings keep
    // their defaults. The returned reference lets a test change them.
    static Light& AddLight(Scene& scene, Vector3 euler, float intensity = 1.f) {
        GameObject& go = scene.CreateObject("Light");
        go.transform().setEulerAngles(euler);
        Light& l = go.AddComponent<Light>();
        l.intensity = intensity;
        return l;
    }

    static Window* window_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<RenderSystem> renderer_;
};

// Inline, so that several test files can include this header and still share a single definition.
inline Window* RenderTest::window_ = nullptr;

}  // namespace eng::testing
