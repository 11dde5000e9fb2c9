#include "game/table/pocket_pull.h"

#include "content/vocabulary/names.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/physics/physics.h"

namespace feltline {

namespace {
constexpr float kMinPull = 15.f;     // units/s of speed the pull takes at least
constexpr float kMaxPull = 70.f;     // and at most
constexpr float kDropSpeed = -12.f;  // units/s
}  // namespace

void PocketPull::Start() { centre = transform().position(); }

void PocketPull::OnTriggerEnter(eng::Collider& other) {
    if (!other.CompareTag(names::kObjectBallTag) && other.gameObject().name() != names::kCueBall) return;
    body = other.attachedRigidbody();
    if (!body) {
        eng::Log::Warning("PocketPull.OnTriggerEnter: '", other.gameObject().name(), "' has no rigid body");
        return;
    }
    // Free the height first: a frozen axis would hold against the velocity below.
    body->setConstraints(body->constraints() & ~eng::RigidbodyConstraints::FreezePositionY);
    const eng::Vector3 d = centre - body->position();
    const float k = eng::Mathf::Clamp(body->velocity().magnitude(), kMinPull, kMaxPull);
    body->setVelocity({d.x * k, kDropSpeed, d.z * k});
}

ENG_REGISTER_TYPE(PocketPull, eng::Behaviour) {}

}  // namespace feltline
