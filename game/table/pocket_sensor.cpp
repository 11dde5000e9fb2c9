/*
 * Start finds the controller on the cue ball's object, and each tagged ball entering the trigger
 * then reaches that controller as a sound or as a ball number.
 */
#include "game/table/pocket_sensor.h"

#include "content/vocabulary/names.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/physics/physics.h"
#include "game/match/game_controller.h"
#include "game/table/balls.h"

namespace feltline {

void PocketSensor::Start() {
    eng::GameObject* cueBall = eng::GameObject::Find(names::kCueBall);
    controller = cueBall ? cueBall->GetComponent<GameController>() : nullptr;
    if (!controller) eng::Log::Warning("PocketSensor.Start: no game controller on '", names::kCueBall, "'");
}

void PocketSensor::OnTriggerEnter(eng::Collider& other) {
    if (!other.CompareTag(names::kObjectBallTag)) return;  // the cue ball among the rest
    if (soundOnly) {
        controller->PlayRandomPocketSound();
        return;
    }
    // Reached only when soundOnly is false. A ball whose number cannot be read is not reported to
    // the controller.
    if (const auto n = BallNumber(other.gameObject(), "PocketSensor.OnTriggerEnter")) controller->OnBallPocketed(*n);
}

ENG_REGISTER_TYPE(PocketSensor, eng::Behaviour) {}

}  // namespace feltline
