// Sounds of the screens.
#include "engine/core/registry.h"
#include "game/match/game_controller.h"

namespace feltline {

// Only the clip differs between the two sounds; both go through PlayEffect with 1 as its second
// argument.
void GameController::PlayChoiceSound() { PlayEffect(clickClipA, 1.f); }

void GameController::PlayResultSound() { PlayEffect(clickClipB, 1.f); }

ENG_REGISTER_TYPE(GameController, eng::Behaviour) {
    type.Method("PlayChoiceSound", &GameController::PlayChoiceSound);
    type.Method("PlayResultSound", &GameController::PlayResultSound);
}

}  // namespace feltline
