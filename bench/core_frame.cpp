// One frame of the loop with 600 objects and 30 behaviours (each with a timer and a coroutine).
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/registry.h"

namespace {

class Spinner : public eng::Behaviour {
public:
    float angle = 0.f;
    int ticks = 0;
    void Update() override {
        // At the benchmark's step of 1/60 s this adds 1.5 degrees a frame.
        angle += 90.f * eng::Time::deltaTime();
        transform().setLocalEulerAngles({0.f, angle, 0.f});
    }
    void FixedUpdate() override { transform().setPosition(transform().position() + eng::Vector3(0, 0, 0.001f)); }
    void Tick() { ++ticks; }
    void Start() override {
        // The timer finds its method by this string, so it must match the name registered below
        // the class.
        InvokeRepeating("Tick", 0.f, 0.05f);
        StartCoroutine(Pulse());
    }
    eng::Routine Pulse() {
        // The loop has no end of its own; the co_yield hands control back once per pass, and
        // without it the first resume would never return.
        for (;;) {
            transform().setLocalScale(eng::Vector3::one() * (1.f + 0.1f * std::sin(angle)));
            co_yield eng::NextFrame;
        }
    }
};

ENG_REGISTER_TYPE(Spinner, eng::Behaviour) { type.Method("Tick", &Spinner::Tick); }

void BM_CoreFrame(benchmark::State& state) {
    eng::Engine engine;
    engine.LoadScene("bench", [](eng::Scene& s) {
        // Thirty roots with 19 children each make 30 * 20 = 600 objects.
        for (int i = 0; i < 30; ++i) {
            eng::GameObject& root = s.CreateObject("root" + std::to_string(i));
            root.AddComponent<Spinner>();
            for (int j = 0; j < 19; ++j) s.CreateObject("child", &root.transform());
        }
    });
    // One tick runs untimed, to keep first-frame work out of the measurement.
    engine.Tick(1.f / 60.f);
    for (auto _ : state) engine.Tick(1.f / 60.f);
}
BENCHMARK(BM_CoreFrame);

}  // namespace
