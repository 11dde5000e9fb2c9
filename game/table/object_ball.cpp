/*
 * Joins a ball's physics body to its separate look object. Start finds the look by name and caches
 * the body, each physics step damps the body and turns the look to match, and each collision
 * becomes sound and cushion bookkeeping. Start has to come first, because the later callbacks read
 * the cached references. The cushion record is shared through GameController, whose Shoot clears
 * it for the next shot.
 */
#include "game/table/object_ball.h"

#include <string>

#include "content/vocabulary/names.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/physics/physics.h"
#include "game/match/game_controller.h"
#include "game/table/balls.h"

namespace feltline {

namespace {
constexpr float kClickMinSpeed = 0.05f;  // units/s
constexpr float kClickAngle = 84.f;      // degrees between the velocity and the contact normal
constexpr float kFullTurn = 360.f;       // degrees
}  // namespace

void ObjectBall::Start() {
    const std::string visualName = gameObject().name() + std::string(names::kBallVisualSuffix);
    if (eng::GameObject* look = eng::GameObject::Find(visualName)) visual = &look->transform();
    else
        eng::Log::Warning("ObjectBall.Start: no object '", visualName, "'; ball '", gameObject().name(),
                          "' will not roll");
    body = GetComponent<eng::Rigidbody>();
    self = &transform();
    if (visual) {
        const float x = eng::Random::Range(0.f, kFullTurn);
        const float y = eng::Random::Range(0.f, kFullTurn);
        const float z = eng::Random::Range(0.f, kFullTurn);
        visual->setEulerAngles({x, y, z});
    }
}

void ObjectBall::FixedUpdate() {
    // A kinematic body is not driven by forces, so it is neither damped nor rolled.
    if (body->isKinematic()) return;
    DampBall(*body);
    if (visual) RollBallVisual(*visual, *body);
}

void ObjectBall::OnCollisionEnter(const eng::Collision& collision) {
    const eng::Collider& other = *collision.collider;
    const eng::Vector3 normal = collision.contacts.empty() ? eng::Vector3::zero() : collision.contacts[0].normal;
    const eng::Vector3 velocity = collision.thisVelocity;
    const float speed = velocity.magnitude();

    // Of two object balls meeting, only the faster one clicks; the cue ball clicks by its own rule.
    if (speed > kClickMinSpeed && other.CompareTag(names::kObjectBallTag) &&
        eng::Vector3::Angle(velocity, normal) < kClickAngle && speed > collision.otherVelocity.magnitude())
        PlayBallClick(speed);

    // The sound belongs to every such hit, while the record below counts a ball once per shot.
    if (other.CompareTag(names::kCushionTag) || other.CompareTag(names::kPocketJawTag)) {
        if (const auto n = BallNumber(gameObject(), "ObjectBall.OnCollisionEnter")) {
            // Ball numbers start at 1 and slots at 0: ball 7 uses slot 6. Its second cushion finds
            // the 1 there and leaves the count alone, so the count is of balls, not of touches.
            int& touched = GameController::railTouched[*n - 1];
            if (touched != 1) {
                ++GameController::railTouchCount;
                touched = 1;
            }
        }
        PlayCushionSound(self->position(), velocity, normal);
    }
}

ENG_REGISTER_TYPE(ObjectBall, eng::Behaviour) {}

}  // namespace feltline
