// The game scene for the game's tests: a small hand-built table (balls held at the cloth's height, no
// cloth to roll on) under the content's own screens and overlays, on a headless engine ticking frames of
// 1/60 s with a seeded generator, scripted input and a preference file in a fresh folder. The screens come
// from the content's builders, so the objects start-up looks up and the controls' wiring are the
// program's own. Building the scene and its start-up must log no error and no missing object: the first
// frame after Load throws if they did (AllowStartupTrouble for a test that breaks the scene on purpose).
#pragma once

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/physics.h"
#include "game/match/game_controller.h"
#include "tests/support/startup_log.h"

namespace feltline::testing {

// Counts how often its object was switched on (screens re-run their on-enable handling).
class EnableCounter : public eng::Behaviour {
public:
    int enables = 0;
    void OnEnable() override { ++enables; }
};

// The promotion's loading card's own close button (named by the overlay's builder alone).
inline constexpr std::string_view kPromoCardClose = "PromoCardClose";

class TestGame {
public:
    static constexpr float kFrame = 1.f / 60.f;

    // Screen size in pixels; seed of the engine's random numbers. The preference store is ready (and
    // empty) from here, so a test may store what start-up should read before it calls Load.
    explicit TestGame(int width = 1136, int height = 640, uint64_t seed = 7);
    ~TestGame();

    // Builds and loads the scene; start-up runs in the first frame.
    void Load();
    // Loads and runs the first frame (start-up), then lets the menu fade finish.
    void LoadAndSettle();

    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine.Tick(kFrame);
            CheckStartup();
        }
    }
    // As the engine's RunFor counts its frames.
    void RunFor(float seconds) { Tick(static_cast<int>(std::ceil(seconds / kFrame - 1e-4f))); }
    // For a test that removes or breaks an object before start-up: what start-up logs is the test's to check.
    void AllowStartupTrouble() { startupLog_.reset(); }
    // Runs frames until the fade has arrived on `screenName` and finished fading in (at most 5 s).
    bool SettleOn(const std::string& screenName);

    eng::GameObject& Object(std::string_view name) const;  // any object, active or not
    std::string ScreenName(int index) const { return game->screenNames[index]; }

    eng::Engine engine;
    eng::ScriptedInput input;
    std::unique_ptr<eng::InputSystem> inputSystem;
    std::filesystem::path dataDir;
    eng::Scene* scene = nullptr;
    GameController* game = nullptr;
    std::unique_ptr<eng::PhysicsWorld> physics;

    // Throws, once start-up has run, if the scene's building or its start-up logged trouble (Tick and
    // RunFor call it; a fixture that ticks the engine itself calls it after its first frame).
    void CheckStartup();

private:
    int width_, height_;
    std::unique_ptr<StartupLog> startupLog_;
};

// Where the test scene places ball n (its start spot, from the rack definition).
eng::Vector3 RackSpot(int spotIndex);

}  // namespace feltline::testing
