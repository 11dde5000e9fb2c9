// One of the fifteen object balls: damps, stops and rolls itself every physics step by the cue ball's
// rule, clicks when it strikes another object ball, and keeps the per-shot cushion record.
#pragma once

#include "engine/core/errors.h"
#include "engine/core/object.h"

namespace eng {
class Rigidbody;
}

namespace feltline {

class ObjectBall : public eng::Behaviour {
public:
    eng::Ref<eng::Transform> visual;  // the ball's look: the object named by its number plus the visual suffix
    eng::Ref<eng::Rigidbody> body;
    eng::Ref<eng::Transform> self;

    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const eng::Collision& collision) override;
};

}  // namespace feltline
