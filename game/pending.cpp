// Temporary bodies of operations whose own change has not landed yet: each is filled by a later change,
// which removes it from here. They do the least that keeps the match flow of the present code working.
#include "game/match/game_controller.h"
#include "game/screens/side_panel_slider.h"

namespace feltline {

// filled by a later change (cue-ball physics)
void GameController::FixedUpdate() {}
// filled by a later change (cue-ball physics)
void GameController::OnCollisionEnter(const eng::Collision&) {}
// filled by a later change (pocketing rules)
void GameController::OnTriggerEnter(eng::Collider&) {}
// filled by a later change (control schemes)
void GameController::ApplyControlScheme() {}
// filled by a later change (control schemes): only the side panel's slide
void GameController::SetAimingActive(bool on) { SidePanelSlider::target = on ? 0.f : 1.f; }

}  // namespace feltline
