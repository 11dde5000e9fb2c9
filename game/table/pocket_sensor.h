// A pocket's sensor: reports each object ball that drops into it to the rules, or, as a sound-only
// sensor, plays a pocket sound for it.
#pragma once

#include "engine/core/errors.h"
#include "engine/core/object.h"

namespace feltline {

class GameController;

class PocketSensor : public eng::Behaviour {
public:
    eng::Ref<GameController> controller;  // on the cue ball's object
    bool soundOnly = false;               // set in the scene

    void Start() override;
    void OnTriggerEnter(eng::Collider& other) override;
};

}  // namespace feltline
