// Temporary bodies of operations whose own change has not landed yet: each is filled by a later change,
// which removes it from here. They do the least that keeps the match flow of the present code working.
#include "engine/physics/physics.h"
#include "game/match/game_controller.h"

namespace feltline {

// filled by a later change (pocketing rules)
void GameController::OnTriggerEnter(eng::Collider&) {}
// filled by a later change (pocketing rules): the ball leaves the table and is counted
void GameController::OnBallPocketed(int ballNumber) {
    if (gameOver || ballNumber < 1 || ballNumber > kBallCount) return;
    balls[ballNumber - 1]->SetActive(false);
    ballBodies[ballNumber - 1]->setConstraints(ballBodies[ballNumber - 1]->constraints() | kFreezePositionY);
    ++pocketedThisRack;
}
// filled by a later change (first-contact fouls)
void GameController::CheckFirstContact(int) {}
// filled by a later change (in-game display)
void GameController::HideMessagePanel() { messagePanel->SetActive(false); }

}  // namespace feltline
