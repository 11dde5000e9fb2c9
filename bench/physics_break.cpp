// A 16-ball break on a table with cushions, cloth and six pocket triggers: 10 simulated seconds of the whole
// world (the engine's fixed steps, the balls' own damping, the Bullet step in four sub-steps, the touch scan
// and the messages). The figure to read is x_real_time: simulated seconds per second of one core.
// Argument 1 damps the balls as the game does (they stop within seconds); 0 leaves them running for all ten
// seconds, the worst case.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "game/table/balls.h"

namespace {

using namespace eng;

constexpr float kBallY = 13.95f;
constexpr float kSimulatedSeconds = 10.f;

// The game's own damping and stop rule, once per step.
class Damped : public Behaviour {
public:
    static inline bool on = true;
    void FixedUpdate() override {
        if (on) feltline::DampBall(*GetComponent<Rigidbody>());
    }
    void OnCollisionEnter(const Collision&) override { ++touches; }
    int touches = 0;
};

// Takes a ball off the table, as a pocket's sensor does.
class Pocket : public Behaviour {
public:
    void OnTriggerEnter(Collider& other) override {
        if (other.attachedRigidbody()) other.gameObject().SetActive(false);
    }
};

void AddBox(Scene& s, const std::string& name, Vector3 center, Vector3 size, bool trigger, float bounciness) {
    GameObject& go = s.CreateObject(name);
    go.transform().setPosition(center);
    auto& box = go.AddComponent<BoxCollider>();
    box.size = size;
    box.isTrigger = trigger;
    box.material.bounciness = bounciness;
    box.material.dynamicFriction = 0.1f;
    if (trigger) go.AddComponent<Pocket>();
}

void AddBall(Scene& s, const std::string& name, Vector3 at) {
    GameObject& go = s.CreateObject(name);
    go.transform().setPosition(at);
    auto& sphere = go.AddComponent<SphereCollider>();
    sphere.material.bounciness = 0.95f;
    sphere.material.dynamicFriction = 0.05f;
    go.AddComponent<Rigidbody>().setConstraints(RigidbodyConstraints::FreezePositionY |
                                                RigidbodyConstraints::FreezeRotation);
    go.AddComponent<Damped>();
}

// Playing area x -12 to 12, z -24 to 24, cushions 2 thick, pockets at the corners and the middle of the
// long sides, a rack of fifteen on the foot spot and the cue ball on the head spot.
void BuildTable(Scene& s) {
    AddBox(s, "cloth", {0, kBallY - 1.f, 0}, {30, 1, 54}, false, 0.f);
    AddBox(s, "cushion north", {0, kBallY, 25}, {22, 2, 2}, false, 0.75f);
    AddBox(s, "cushion south", {0, kBallY, -25}, {22, 2, 2}, false, 0.75f);
    for (float x : {-13.f, 13.f})
        for (float z : {-12.f, 12.f}) AddBox(s, "cushion side", {x, kBallY, z}, {2, 2, 22}, false, 0.75f);
    for (float x : {-12.5f, 12.5f})
        for (float z : {-24.5f, 0.f, 24.5f}) AddBox(s, "pocket", {x, kBallY, z}, {3, 2, 3}, true, 0.f);
    int n = 1;
    for (int row = 0; row < 5; ++row)
        for (int i = 0; i <= row; ++i)
            AddBall(s, std::to_string(n++), {(i - row / 2.f) * 1.001f, kBallY, 12 + row * 0.867f});
    AddBall(s, "cue", {0.02f, kBallY, -12});
}

void BM_PhysicsBreak(benchmark::State& state) {
    Damped::on = state.range(0) != 0;
    int touches = 0, pocketed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<Engine>();
        auto world = std::make_unique<PhysicsWorld>(*engine);
        engine->LoadScene("break", BuildTable);
        engine->activeScene()->FindAny("cue")->GetComponent<Rigidbody>()->setVelocity({0, 0, 100});
        state.ResumeTiming();

        const int steps = static_cast<int>(kSimulatedSeconds / Engine::kFixedStep + 0.5f);
        for (int i = 0; i < steps; ++i) engine->Tick(Engine::kFixedStep);

        state.PauseTiming();
        for (const auto& go : engine->activeScene()->objects())
            if (auto* d = go->GetComponent<Damped>()) {
                touches += d->touches;
                pocketed += !go->activeSelf();
            }
        world.reset();
        engine.reset();
        state.ResumeTiming();
    }
    state.counters["x_real_time"] =
        benchmark::Counter(kSimulatedSeconds, benchmark::Counter::kIsIterationInvariantRate);
    const double breaks = static_cast<double>(state.iterations());
    state.counters["touches_per_break"] = benchmark::Counter(touches / breaks);
    state.counters["pocketed_per_break"] = benchmark::Counter(pocketed / breaks);
}
BENCHMARK(BM_PhysicsBreak)->ArgName("damped")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
