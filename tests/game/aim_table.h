// A small table for the aiming and guide tests: the cue ball with its controller, the cue rig, the aim
// guide's parts, the spin knob, a cushion box round the playing area and a placement rail outside it.
// Object balls are static colliders placed by each test, so nothing moves unless a test moves it.
//
// The controller's own messages are switched off: each test calls the steps it examines, after a tick
// of the engine has set the frame time.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "content/vocabulary/names.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"
#include "engine/ui/rect_transform.h"
#include "game/match/game_controller.h"

namespace feltline::testing {

using eng::Vector2;
using eng::Vector3;

inline constexpr float kFrame = 1.f / 60.f;

// Layers of this table.
inline constexpr int kBallLayer = 8;
inline constexpr int kCushionLayer = 9;
inline constexpr int kRestLayer = 10;
inline constexpr int kBallMask = 1 << kBallLayer;
inline constexpr int kCushionMask = 1 << kCushionLayer;
inline constexpr int kRestMask = 1 << kRestLayer;

// The playing area's inner faces and the cue ball's spot.
inline constexpr float kHalfWidth = 12.f;   // cushions' inner faces at x = +-12
inline constexpr float kHalfLength = 25.f;  // at z = +-25
inline constexpr float kRailOut = 28.f;     // the placement rail's inner faces at x, z = +-28 (a square)
inline constexpr float kRailThickness = 2.f;
inline constexpr float kRailOuterFace = kRailOut + kRailThickness;  // what a ray from outside meets
inline constexpr Vector3 kSpot{0.f, kBallHeight, -12.f};

inline bool Near(Vector3 a, Vector3 b, float tolerance = 1e-3f) { return Vector3::Distance(a, b) <= tolerance; }

// Prints both vectors on a failure.
inline ::testing::AssertionResult VectorsNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
    if (Near(actual, expected, tolerance)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z
                                         << ") is not within " << tolerance << " of (" << expected.x << ", "
                                         << expected.y << ", " << expected.z << ")";
}

class AimTable : public ::testing::Test {
protected:
    eng::Engine engine;
    eng::PhysicsWorld physics{engine};
    eng::Scene* scene = nullptr;
    GameController* game = nullptr;
    double inputClock = 100.0;  // seconds of real time given to the input, advanced by each input frame

    void SetUp() override {
        GameController::InitStatics();
        eng::Input::Reset();
        scene = &engine.LoadScene("aim table", [this](eng::Scene& s) { Build(s); });
        engine.Tick(kFrame);  // sets the frame time the smoothing steps use
    }
    void TearDown() override { eng::Input::Reset(); }

    eng::GameObject& Object(std::string_view name) {
        eng::GameObject* go = scene->FindAny(name);
        if (!go) throw std::runtime_error("no object " + std::string(name));
        return *go;
    }
    eng::Transform& At(std::string_view name) { return Object(name).transform(); }

    // An object ball (a static sphere) named by its number.
    eng::GameObject& AddBall(int number, Vector3 position) {
        eng::GameObject& ball = scene->CreateObject(std::to_string(number));
        ball.tag = std::string(names::kObjectBallTag);
        ball.layer = kBallLayer;
        ball.transform().setPosition(position);
        ball.AddComponent<eng::SphereCollider>().radius = 0.5f;
        return ball;
    }
    // A static box on a layer, centred at `centre`.
    eng::GameObject& AddBox(std::string name, Vector3 centre, Vector3 size, int layer) {
        eng::GameObject& box = scene->CreateObject(std::move(name));
        box.layer = layer;
        box.transform().setPosition(centre);
        box.AddComponent<eng::BoxCollider>().size = size;
        return box;
    }

    // Points the cue along world yaw `degrees` from the cue ball, after two frames in which whatever a
    // test moved has taken its place in the physics world.
    void AimAt(float degrees) {
        engine.Tick(kFrame);
        engine.Tick(kFrame);
        game->cueRoot->setPosition(game->cueBall->position());
        game->cueRoot->setEulerAngles({0.f, degrees, 0.f});
    }

    // One frame of input at the next moment of the input clock, `seconds` after the last one.
    void InputFrame(std::vector<eng::InputEvent> events, double seconds = kFrame) {
        inputClock += seconds;
        eng::Input::Update(events, inputClock);
    }
    static eng::InputEvent Finger(eng::InputEvent::Type type, int id, Vector2 position) {
        return eng::InputEvent::At(type, id, position);
    }

private:
    void Build(eng::Scene& s) {
        eng::GameObject& cueBall = s.CreateObject(std::string(names::kCueBall));
        cueBall.transform().setPosition(kSpot);
        cueBall.AddComponent<eng::SphereCollider>().radius = 0.5f;
        game = &cueBall.AddComponent<GameController>();
        game->setEnabled(false);

        // The cue rig: root > pivot > offset > model > the six cues; the stick beside them under the root.
        eng::GameObject& root = s.CreateObject(std::string(names::kCueRoot));
        root.transform().setPosition(kSpot);
        eng::GameObject& pivot = s.CreateObject(std::string(names::kCuePivot), &root.transform());
        eng::GameObject& offset = s.CreateObject(std::string(names::kCueOffset), &pivot.transform());
        offset.transform().setLocalPosition({0.f, 0.f, -0.6f});
        eng::GameObject& model = s.CreateObject(std::string(names::kCueModel), &offset.transform());
        for (int i = 0; i < kCueCount; ++i) {
            eng::GameObject& cue = s.CreateObject(names::Numbered(names::kCuePrefix, i), &model.transform());
            cue.SetActive(false);
            game->cueVariants[i] = &cue;
        }
        eng::GameObject& stick = s.CreateObject(std::string(names::kCueStickScaler), &root.transform());
        eng::GameObject& aimingCue = s.CreateObject(std::string(names::kAimingCueObject), &stick.transform());
        aimingCue.SetActive(false);
        eng::GameObject& restPoint = s.CreateObject(std::string(names::kCueRestPoint));
        eng::GameObject& restParent = s.CreateObject(std::string(names::kCueRestParent), &restPoint.transform());
        restParent.transform().setLocalPosition({0.f, 0.f, -6.f});

        eng::GameObject& aimAnchor = s.CreateObject(std::string(names::kAimCameraAnchor));
        eng::GameObject& orbitAnchor = s.CreateObject(std::string(names::kOrbitCameraAnchor));
        orbitAnchor.transform().setPosition({-30.f, 20.f, 0.f});

        eng::GameObject& knob = s.CreateObjectWith<eng::RectTransform>(std::string(names::kSpinKnob));
        eng::GameObject& indicator = s.CreateObjectWith<eng::RectTransform>(std::string(names::kSpinIndicator));

        // The guide: the aim line and ghost ball; each path an object holding its marker, which holds the
        // line drawn along the marker's forward.
        eng::GameObject& aimLine = s.CreateObject(std::string(names::kAimLine));
        aimLine.transform().setPosition({0.f, 13.5f, 0.f});
        eng::GameObject& ghost = s.CreateObject(std::string(names::kGhostBall));
        eng::GameObject& cuePath = s.CreateObject(std::string(names::kCueBallPath));
        eng::GameObject& cuePathMarker = s.CreateObject(std::string(names::kCueBallPathMarker), &cuePath.transform());
        eng::GameObject& cuePathLine = s.CreateObject(std::string(names::kCueBallPathLine), &cuePathMarker.transform());
        eng::GameObject& ballPath = s.CreateObject(std::string(names::kObjectBallPath));
        eng::GameObject& ballPathMarker =
            s.CreateObject(std::string(names::kObjectBallPathMarker), &ballPath.transform());
        eng::GameObject& ballPathLine =
            s.CreateObject(std::string(names::kObjectBallPathLine), &ballPathMarker.transform());

        game->cueBall = &cueBall.transform();
        game->cueRoot = &root.transform();
        game->cuePivot = &pivot.transform();
        game->cueOffset = &offset.transform();
        game->cueModel = &model.transform();
        game->cueRestPoint = &restPoint.transform();
        game->cueRestParent = &restParent.transform();
        game->cueStickScaler = &stick.transform();
        game->aimingCueObject = &aimingCue;
        game->aimCameraAnchor = &aimAnchor.transform();
        game->orbitCameraAnchor = &orbitAnchor.transform();
        game->spinKnob = eng::RectOf(knob);
        game->spinIndicator = eng::RectOf(indicator);
        game->aimLine = &aimLine.transform();
        game->aimLineRenderer = &aimLine.AddComponent<eng::MeshRenderer>();
        game->ghostBall = &ghost.transform();
        game->ghostBallRenderer = &ghost.AddComponent<eng::MeshRenderer>();
        game->cueBallPathMarker = &cuePathMarker.transform();
        game->cueBallPathLine = &cuePathLine.transform();
        game->cueBallPathObject = &cuePath;
        game->objectBallPathMarker = &ballPathMarker.transform();
        game->objectBallPathLine = &ballPathLine.transform();
        game->objectBallPathObject = &ballPath;
        game->objectBallPathRenderer = &ballPathLine.AddComponent<eng::MeshRenderer>();

        game->cueBallPathMask = kBallMask | kCushionMask;
        game->cueClearanceMask = kBallMask | kCushionMask;
        game->cuePlacementMask = kRestMask;
        game->uiScale = 1.f;
        game->aimSensitivity = 1.f;
        game->aimAngles = {0.f, 30.f};
        game->aimAnglesTarget = {0.f, 30.f};
        game->ballsStopped = true;
        game->frameRunning = true;

        // Cushions: four boxes whose inner faces bound the playing area, with a gap of 3 units in the
        // middle of the +x side (a pocket mouth with nothing behind it on the guide's layers).
        const float t = kRailThickness, h = 3.f, y = kBallHeight;
        AddBoxTo(s, "CushionNorth", {0.f, y, kHalfLength + t / 2}, {2 * kHalfWidth + 2 * t, h, t}, kCushionLayer);
        AddBoxTo(s, "CushionSouth", {0.f, y, -kHalfLength - t / 2}, {2 * kHalfWidth + 2 * t, h, t}, kCushionLayer);
        AddBoxTo(s, "CushionWest", {-kHalfWidth - t / 2, y, 0.f}, {t, h, 2 * kHalfLength}, kCushionLayer);
        const float gap = 1.5f, piece = kHalfLength - gap;
        AddBoxTo(s, "CushionEastA", {kHalfWidth + t / 2, y, gap + piece / 2}, {t, h, piece}, kCushionLayer);
        AddBoxTo(s, "CushionEastB", {kHalfWidth + t / 2, y, -gap - piece / 2}, {t, h, piece}, kCushionLayer);
        // The placement rail: a square ring farther out, on its own layer.
        AddBoxTo(s, "RailNorth", {0.f, y, kRailOut + t / 2}, {2 * kRailOut + 2 * t, h, t}, kRestLayer);
        AddBoxTo(s, "RailSouth", {0.f, y, -kRailOut - t / 2}, {2 * kRailOut + 2 * t, h, t}, kRestLayer);
        AddBoxTo(s, "RailWest", {-kRailOut - t / 2, y, 0.f}, {t, h, 2 * kRailOut}, kRestLayer);
        AddBoxTo(s, "RailEast", {kRailOut + t / 2, y, 0.f}, {t, h, 2 * kRailOut}, kRestLayer);
    }
    static void AddBoxTo(eng::Scene& s, std::string name, Vector3 centre, Vector3 size, int layer) {
        eng::GameObject& box = s.CreateObject(std::move(name));
        box.layer = layer;
        box.transform().setPosition(centre);
        box.AddComponent<eng::BoxCollider>().size = size;
    }
};

}  // namespace feltline::testing
