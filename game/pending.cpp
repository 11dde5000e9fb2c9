// Temporary bodies of operations whose own change has not landed yet. Each is filled by a later change,
// which moves it to its own file and deletes it here.
#include "engine/core/registry.h"
#include "game/match/game_controller.h"

namespace feltline {

// ---- filled by a later change (computer opponent): the computer does not play yet
void GameController::AiScheduleShot() {
    aiShotDeferred = false;
}

ENG_REGISTER_TYPE(GameController, eng::Behaviour) {
    type.Method("AiScheduleShot", &GameController::AiScheduleShot);
}

}  // namespace feltline
