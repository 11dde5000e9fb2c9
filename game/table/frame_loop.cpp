#include "game/match/game_controller.h"

namespace feltline {

void GameController::Update() {}

}  // namespace feltline
