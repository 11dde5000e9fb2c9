// A pocket's pull: frees an entering ball's height and throws it toward the pocket's centre and down,
// harder the farther off centre and the faster it came.
#pragma once

#include "engine/core/errors.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {
class Rigidbody;
}

namespace feltline {

class PocketPull : public eng::Behaviour {
public:
    eng::Vector3 centre;            // the trigger's own world position, taken at start
    eng::Ref<eng::Rigidbody> body;  // the last ball pulled

    void Start() override;
    void OnTriggerEnter(eng::Collider& other) override;
};

}  // namespace feltline
