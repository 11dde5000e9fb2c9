#include "game/match/game_controller.h"

namespace feltline {

void GameController::Start() {}

}  // namespace feltline
