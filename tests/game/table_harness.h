// The real table for headless play: the game scene's 3D world with the game's table components on it
// (object balls, pocket sensors and pulls through the scene's own hooks), and on the cue ball a controller
// whose start-up and frame are cut down to what a shot needs: it finds the table's objects through the
// game's own start-up look-ups, the harness makes the few widgets the strike touches, and every frame runs
// the drag scheme, the frame loop's stop test and the aim guide in the frame loop's order. The engine ticks and Bullet
// steps as in the program.
//
// Shared by the game tests and the benchmarks.
#pragma once

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/game_hooks.h"
#include "content/game_scene.h"
#include "content/resource_loading.h"
#include "content/vocabulary/asset_names.h"
#include "content/vocabulary/names.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "game/match/game_controller.h"
#include "game/screens/message_banner.h"
#include "game/table/object_ball.h"
#include "game/table/pocket_pull.h"
#include "game/table/pocket_sensor.h"
#include "tests/support/startup_log.h"

namespace feltline::tabletest {

using eng::Vector2;
using eng::Vector3;

inline constexpr float kFrame = 1.f / 60.f;
inline constexpr int kScreenWidth = 960, kScreenHeight = 540;  // uiScale 2
inline constexpr Vector3 kHeadSpot{0.f, kBallHeight, -12.f};
inline constexpr float kNoseX = 12.f, kNoseZ = 24.8f;  // the cushion noses
// A volume no sound of play ever sets: finding it on a source afterwards means nothing played there.
inline constexpr float kUntouched = 0.777f;

// The controller of the harness: the game's own physics, collisions, strike and guide, with a frame that
// does only the table's part of the frame loop.
class TableController : public GameController {
public:
    int restCount = 0;  // how often the stop test found everything at rest
    bool aimEachFrame = true;

    void Start() override {
        FindTable();
        LoadSounds();
    }

    void Update() override {
        if (ballsStopped && !ballInHand && !opponentTurn && controlScheme[currentPlayer] == ControlScheme::Drag)
            HandleDragStroke();
        // The frame loop's stop test, without the end-of-shot decision (the harness plays no match).
        if (!ballsStopped && AllBallsAtRest()) {
            ballsStopped = true;
            ++restCount;
        }
        if (ballsStopped && aimEachFrame) UpdateAimGuide();
    }

private:
    void FindTable() {
        // The 3D objects through the game's own start-up look-ups (the screens are not in this scene), then
        // on show as a rack shows them: the cue ball and its shadow, the first cue.
        FindSceneObjects();
        cueBallModel->SetActive(true);
        cueBallChild->gameObject().SetActive(true);
        cueVariants[0]->SetActive(true);
        cueBallPathMask = names::kCueBallPathMask;
        objectBallPathMask = names::kObjectBallPathMask;
        cueClearanceMask = names::kCueClearanceMask;
        cuePlacementMask = names::kCuePlacementMask;
        dragTargetMask = names::kDragTargetMask;
        uiScale = static_cast<float>(eng::Screen::width()) / 480.f;
        aimSensitivity = 1.f;  // what the preferences give when nothing is stored
        canvasRect = eng::Rect(0.f, 0.f, static_cast<float>(kScreenWidth), static_cast<float>(kScreenHeight));
        frameRunning = true;
        ballsStopped = true;
    }

    void LoadSounds() {
        ballHitClips = {content::LoadClip(assets::kBallClickSounds[0]), content::LoadClip(assets::kBallClickSounds[1])};
        cushionClip = content::LoadClip(assets::kCushionSound);
        for (int i = 0; i < assets::kCueHitCount; ++i)
            cueHitClips.push_back(content::LoadClip(assets::Numbered(assets::kCueHitPrefix, i)));
        for (int i = 0; i < assets::kPocketDropCount; ++i)
            pocketClips.push_back(content::LoadClip(assets::Numbered(assets::kPocketDropPrefix, i)));
    }
};

inline const eng::TypeRegistration<TableController> tableControllerRegistration(
    "TableController", [](eng::TypeBuilder<TableController>& type) { type.Base<GameController>(); });

// Records something of the table on every physics step, before or after the controller's own step
// (the engine runs the steps by execution order; the controller's is 10).
class StepProbe : public eng::Behaviour {
public:
    std::function<void()> onStep;
    void FixedUpdate() override {
        if (onStep) onStep();
    }
};
class LateStepProbe : public StepProbe {};
inline const eng::TypeRegistration<StepProbe> stepProbeRegistration("StepProbe", [](eng::TypeBuilder<StepProbe>& type) {
    type.ExecutionOrder(0);
});
inline const eng::TypeRegistration<LateStepProbe> lateStepProbeRegistration("LateStepProbe",
                                                                            [](eng::TypeBuilder<LateStepProbe>& type) {
                                                                                type.Base<StepProbe>();
                                                                                type.ExecutionOrder(20);
                                                                            });

// The widgets the strike and the control schemes touch, standing in for the in-game display.
struct StrikeWidgets {
    eng::Slider* powerSlider = nullptr;
    eng::Text* powerText = nullptr;
    eng::GameObject* powerHighlight = nullptr;
    eng::RectTransform* strokeHint = nullptr;
    eng::RectTransform* dragHint = nullptr;
    eng::GameObject* aimControlsPrimary = nullptr;
    eng::GameObject* aimControlsSecondary = nullptr;
    eng::GameObject* hudPanel = nullptr;
    eng::GameObject* messagePanel = nullptr;
};

// One table in its own engine: build, tick, shoot, wait for rest.
class Table {
public:
    eng::Engine engine;
    eng::PhysicsWorld physics{engine};
    eng::ScriptedInput script;
    eng::InputSystem input{engine, &script};
    eng::Scene* scene = nullptr;
    content::GameWorld world;
    TableController* game = nullptr;
    StrikeWidgets widgets;

    explicit Table(uint64_t seed = 1) {
        GameController::InitStatics();
        eng::Input::Reset();
        eng::Random::InitState(seed);
        eng::Screen::SetSize(kScreenWidth, kScreenHeight);
        content::SetAssetFolder(FELTLINE_ASSET_DIR);
        testing::StartupLog startup;
        scene = &engine.LoadScene("table", [this](eng::Scene& s) { Build(s); });
        engine.Tick(kFrame);  // start-ups, and the first aim guide
        startup.Finish("table");
    }
    ~Table() { eng::Input::Reset(); }
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    eng::GameObject& Ball(int n) const { return *game->balls[n - 1]; }
    eng::Rigidbody& Body(int n) const { return *game->ballBodies[n - 1]; }
    eng::Rigidbody& CueBody() const { return *game->cueBallBody; }
    Vector3 CuePosition() const { return game->cueBall->position(); }

    // Hides what the game's start-up hides (the variant markings and floor, the swatch, the hand marker,
    // the guide, the second ball set, all cues but the first), so the table looks as it does in play.
    void ShowAsInPlay() {
        for (std::string_view name :
             {names::kType2TableObject, names::kVariantObjectOn, names::kSettingsSceneObject, names::kBallInHandObject,
              names::kGhostBall, names::kAimLine, names::kCueBallPathMarker, names::kObjectBallPathMarker})
            scene->FindAny(name)->SetActive(false);
        for (int n = 1; n <= kBallCount; ++n)
            scene->FindAny(std::to_string(n) + std::string(names::kBallVariantSeparator) + "1")->SetActive(false);
        for (int i = 1; i < kCueCount; ++i) game->cueVariants[i]->SetActive(false);
    }

    // Takes every object ball off the table but these.
    void KeepOnly(std::initializer_list<int> numbers) {
        for (int n = 1; n <= kBallCount; ++n) {
            bool keep = false;
            for (int k : numbers) keep = keep || k == n;
            Ball(n).SetActive(keep);
        }
    }
    // Puts ball n (0: the cue ball) at rest at a point of the cloth.
    void Place(int n, Vector3 position) {
        eng::Rigidbody& body = n == 0 ? CueBody() : Body(n);
        body.setPosition(position);
        body.setVelocity(Vector3::zero());
    }

    // Turns the cue to `yaw` degrees at the cue ball and lets a frame work out the guide for it.
    void Aim(float yaw) {
        game->cueRoot->setPosition(CuePosition());
        game->cueRoot->setEulerAngles({0.f, yaw, 0.f});
        engine.Tick(kFrame);
    }
    void AimAt(Vector3 point) { Aim(YawToward(CuePosition(), point)); }
    static float YawToward(Vector3 from, Vector3 to) {
        float yaw = std::atan2(to.x - from.x, to.z - from.z) * eng::Mathf::Rad2Deg;
        return yaw < 0.f ? yaw + 360.f : yaw;
    }

    // Ticks frames until the stop test has found the table at rest again (or the game time runs out);
    // returns the game seconds it took.
    float RunUntilRest(float maxSeconds = 30.f) {
        const double start = engine.time();
        const int rests = game->restCount;
        while (game->restCount == rests && engine.time() - start < maxSeconds) engine.Tick(kFrame);
        return static_cast<float>(engine.time() - start);
    }
    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) engine.Tick(kFrame);
    }

    // A probe whose step runs before the controller's own, or after it.
    StepProbe& AddProbe(bool afterController, std::function<void()> onStep) {
        eng::GameObject& go = scene->CreateObject(afterController ? "ProbeAfter" : "ProbeBefore");
        StepProbe& probe = afterController ? go.AddComponent<LateStepProbe>() : go.AddComponent<StepProbe>();
        probe.onStep = std::move(onStep);
        return probe;
    }

    // The screen point of a world point through the main camera.
    static Vector2 ScreenPoint(Vector3 world) {
        const Vector3 p = eng::Ref<eng::Camera>(eng::Camera::main())->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    // Puts the main camera behind the cue ball looking along the aim, as the aim view does.
    void LookFromBehind() {
        eng::Transform& camera = *game->cameraTransform;
        const Vector3 forward = game->cueRoot->forward();
        camera.SetParent(nullptr, true);
        camera.setPosition(CuePosition() - forward * 10.f + Vector3(0.f, 6.f, 0.f));
        camera.LookAt(CuePosition());
    }
    // A point on the stroke object, `behind` units behind the cue ball.
    Vector3 StrokePoint(float behind = 3.f) const { return game->cueRoot->TransformPoint({0.f, 0.57f, -behind}); }

private:
    eng::RectTransform& Widget(eng::Scene& s, const char* name) {
        eng::GameObject& go = s.CreateObjectWith<eng::RectTransform>(name);
        return *eng::RectOf(go);
    }

    void Build(eng::Scene& s) {
        world = content::BuildGameWorld(s);
        game = &world.cueBall->AddComponent<TableController>();
        for (eng::GameObject* ball : world.balls) content::AttachObjectBallComponents(*ball);
        for (int i = 0; i < kPocketCount; ++i)
            content::AttachPocketComponents(*world.pocketSensors[i], *world.pocketSoundSensors[i],
                                            *world.pocketPulls[i]);

        eng::RectTransform& slider = Widget(s, "PowerSlider");
        widgets.powerSlider = &slider.gameObject().AddComponent<eng::Slider>();
        widgets.powerSlider->onValueChanged.AddPersistentDynamicCall(*game, "OnPowerChanged");
        widgets.powerText = &Widget(s, "PowerText").gameObject().AddComponent<eng::Text>();
        widgets.powerHighlight = &Widget(s, "PowerHighlight").gameObject();
        widgets.powerHighlight->SetActive(false);
        widgets.strokeHint = &Widget(s, "StrokeHint");
        widgets.dragHint = &Widget(s, "DragHint");
        widgets.aimControlsPrimary = &Widget(s, "AimControlsPrimary").gameObject();
        widgets.aimControlsSecondary = &Widget(s, "AimControlsSecondary").gameObject();
        widgets.hudPanel = &Widget(s, "HudPanel").gameObject();
        widgets.messagePanel = &Widget(s, "MessagePanel").gameObject();

        game->powerSlider = widgets.powerSlider;
        game->powerText = widgets.powerText;
        game->powerHighlight = widgets.powerHighlight;
        game->strokeHint = widgets.strokeHint;
        game->dragHint = widgets.dragHint;
        game->aimControlsPrimary = widgets.aimControlsPrimary;
        game->aimControlsSecondary = widgets.aimControlsSecondary;
        game->hudPanel = widgets.hudPanel;
        game->messagePanel = widgets.messagePanel;

        // The banner the rules speak through (fouls, scratches). It shows its text but never hands back
        // to the match flow, which the harness does not play.
        eng::RectTransform& strip = Widget(s, "MessageBanner");
        MessageBanner& banner = strip.gameObject().AddComponent<MessageBanner>();
        banner.setEnabled(false);
        banner.rect = &strip;
        banner.text = &Widget(s, "BannerText").gameObject().AddComponent<eng::Text>();
        banner.layout = &strip.gameObject().AddComponent<eng::LayoutElement>();
        for (int p = 0; p < kPlayerCount; ++p) {
            eng::RectTransform& marker = Widget(s, "BannerMarker");
            banner.playerMarkers[p] = &marker.gameObject();
            banner.avatars[p] = &marker.gameObject().AddComponent<eng::Image>();
        }
        banner.controller = game;
        game->messageBannerObject = &strip.gameObject();
        game->messageBanner = &banner;
    }
};

}  // namespace feltline::tabletest
