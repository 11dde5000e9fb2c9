// Temporary bodies of operations whose own change has not landed yet. Each is filled by a later change,
// which moves it to its own file and deletes it here. Most do nothing; a few do the least that lets a
// match be started from the menus and reach its break.
#include "content/vocabulary/names.h"
#include "content/vocabulary/texts.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/physics/physics.h"
#include "engine/platform/prefs.h"
#include "engine/ui/graphic.h"
#include "game/match/game_controller.h"
#include "game/match/scene_lookup.h"
#include "game/screens/message_banner.h"
#include "game/screens/message_dialog.h"

namespace feltline {

// ---- filled by a later change (game service)
void GameController::AuthenticatePlayer() {}

// ---- filled by a later change (links and promotion)
void GameController::MaybeAskForRating() {}
eng::Routine GameController::FetchLink() {
    co_return;
}
// The promotion panel's parts are found and hidden at start-up, so the main menu starts clear.
void GameController::FindPromotionObjects() {
    const auto find = FindSceneObject;
    promoLoadingPanel = find(names::kPromoLoadingPanel);
    promoSpinner = find(names::kPromoSpinner);
    promoErrorObject = find(names::kPromoErrorObject);
    promoPanel = find(names::kPromoPanel);
    eng::GameObject* image = find(names::kPromoImage);
    promoImage = image ? image->GetComponent<eng::RawImage>() : nullptr;
    promoCloseButton = find(names::kPromoCloseButton);
    promoLoadingPanel->SetActive(false);
    promoErrorObject->SetActive(false);
    promoPanel->SetActive(false);
    promoCloseButton->SetActive(false);
}

// ---- filled by a later change (computer opponent): the computer does not play yet
void GameController::AiScheduleShot() {
    aiShotDeferred = false;
}

ENG_REGISTER_TYPE(GameController, eng::Behaviour) {
    type.Method("AiScheduleShot", &GameController::AiScheduleShot);
}

}  // namespace feltline
