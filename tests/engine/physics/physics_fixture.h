// A running engine with a physics world, and small builders for balls, boxes and a message recorder.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/physics.h"

namespace physics_test {

using namespace eng;

constexpr float kBallRadius = 0.5f;
constexpr float kStep = Engine::kFixedStep;

// Records the messages its object receives, with the step they came in.
class Recorder : public Behaviour {
public:
    struct Touch {
        std::string other;
        int step;
        Collision collision;
        Vector3 ownVelocity;  // the own body's velocity as read inside the handler
    };
    struct Entered {
        std::string other;
        int step;
    };
    std::vector<Touch> collisions;
    std::vector<Entered> triggers;
    std::function<void(const Collision&)> onCollision;
    std::function<void(Collider&)> onTrigger;
    static inline int currentStep = 0;

    void OnCollisionEnter(const Collision& c) override {
        Rigidbody* own = GetComponent<Rigidbody>();
        collisions.push_back({c.gameObject->name(), currentStep, c, own ? own->velocity() : Vector3()});
        if (onCollision) onCollision(c);
    }
    void OnTriggerEnter(Collider& other) override {
        triggers.push_back({other.gameObject().name(), currentStep});
        if (onTrigger) onTrigger(other);
    }
    int CollisionsWith(const std::string& name) const {
        int n = 0;
        for (const auto& t : collisions) n += t.other == name;
        return n;
    }
    int TriggersWith(const std::string& name) const {
        int n = 0;
        for (const auto& t : triggers) n += t.other == name;
        return n;
    }
};

// A frictionless ball of radius 0.5 held at its height, the way the game keeps balls on the cloth.
inline GameObject& AddBall(Scene& scene, const std::string& name, Vector3 at, float bounciness = 0.95f) {
    GameObject& go = scene.CreateObject(name);
    go.transform().setPosition(at);
    auto& collider = go.AddComponent<SphereCollider>();
    collider.radius = kBallRadius;
    collider.material.bounciness = bounciness;
    collider.material.dynamicFriction = 0.f;
    auto& body = go.AddComponent<Rigidbody>();
    body.setConstraints(RigidbodyConstraints::FreezePositionY);
    return go;
}

// A static (or trigger) box, frictionless.
inline GameObject& AddBox(Scene& scene, const std::string& name, Vector3 center, Vector3 size, bool trigger = false,
                          float bounciness = 0.75f) {
    GameObject& go = scene.CreateObject(name);
    go.transform().setPosition(center);
    auto& collider = go.AddComponent<BoxCollider>();
    collider.size = size;
    collider.isTrigger = trigger;
    collider.material.bounciness = bounciness;
    collider.material.dynamicFriction = 0.f;
    return go;
}

inline Rigidbody& Body(GameObject& go) { return *go.GetComponent<Rigidbody>(); }
inline Recorder& Record(GameObject& go) { return go.AddComponent<Recorder>(); }

class PhysicsTest : public ::testing::Test {
protected:
    Engine engine;
    PhysicsWorld world{engine};

    void SetUp() override { Recorder::currentStep = 0; }
    Scene& Load(const std::function<void(Scene&)>& build) { return engine.LoadScene("physics test", build); }
    // Runs whole fixed steps of 0.02 s.
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            ++Recorder::currentStep;
            engine.Tick(kStep);
        }
    }
    Scene& scene() { return *engine.activeScene(); }
    GameObject& Get(const std::string& name) { return *scene().FindAny(name); }
};

}  // namespace physics_test
