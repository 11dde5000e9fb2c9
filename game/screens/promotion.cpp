// The promotion panel over the main menu: a text naming a picture and a link, then the picture, shown
// with the game standing still until the player closes it or follows its link.
#include "content/vocabulary/names.h"
#include "content/vocabulary/web_addresses.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/strings.h"
#include "engine/platform/webrequest.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"
#include "game/match/game_controller.h"
#include "game/match/scene_lookup.h"

namespace feltline {

namespace {
constexpr const char* kPromotionRequestSuffix = "2";  // the service's request for this game
}  // namespace

// The panel's parts are found and hidden at start-up, so the main menu starts clear.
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

void GameController::OpenPromotion() {
    promoErrorObject->SetActive(false);
    promoSpinner->SetActive(true);
    promoLoadingPanel->SetActive(true);
    promoOpenedByUser = true;
    StartCoroutine(LoadPromotion());
}

void GameController::ShowPromotionError() {
    eng::Log::Info("promotion: could not be loaded; the error view is shown");
    promoErrorObject->SetActive(true);
    promoSpinner->SetActive(false);
}

eng::Routine GameController::LoadPromotion() {
    const web::Addresses& addresses = web::CurrentAddresses();
    // With no service set there is nothing to ask: an empty address fails at once.
    const std::string address = addresses.promotion.empty() ? "" : addresses.promotion + kPromotionRequestSuffix;
    promoRequest = std::make_shared<eng::WebRequest>(address);
    co_yield promoRequest;
    if (!promoRequest->error().empty()) {
        ShowPromotionError();
        co_return;
    }
    if (eng::Strings::IsBlank(promoRequest->text())) {
        ClosePromotion();
        co_return;
    }
    promoItems = eng::Strings::Split(promoRequest->text(), addresses.promotionSeparator);
    // Only a picture counts: an error page or anything that does not decode is an error.
    promoImageRequest = std::make_shared<eng::WebRequest>(promoItems[0], eng::WebRequest::Kind::Image);
    co_yield promoImageRequest;
    const eng::Picture* picture = promoImageRequest->image();
    if (!promoImageRequest->error().empty() || !picture) {
        ShowPromotionError();
        co_return;
    }
    // The player has gone on: the picture is not shown. The loading card keeps its own close button.
    if (currentScreen != screenNames[names::kMainMenuScreen]) {
        eng::Log::Info("promotion: arrived after the main menu was left; not shown");
        co_return;
    }

    eng::Time::setTimeScale(0.f);
    promoLoadingPanel->SetActive(false);
    if (promoOpenedByUser) promoCloseButton->SetActive(true);
    promoPanel->SetActive(true);
    promoTexture = eng::Texture2D::FromTopDownRows(picture->width, picture->height, picture->pixels);
    promoImage->texture = promoTexture.get();
    eng::Log::Info("promotion: shown (", picture->width, "x", picture->height, ")");
}

// The error view and the spinner keep their state for the next opening, which sets both.
void GameController::ClosePromotion() {
    promoLoadingPanel->SetActive(false);
    promoPanel->SetActive(false);
    promoCloseButton->SetActive(false);
    eng::Time::setTimeScale(1.f);
}

// Without a second item (or before any promotion came) there is no link: the panel only closes.
void GameController::OpenPromotionLink() {
    if (promoItems.size() >= 2) OpenWebAddress(promoItems[1]);
    else eng::Log::Info("promotion: no link to open");
    ClosePromotion();
}

ENG_REGISTER_TYPE(GameController, eng::Behaviour) {
    type.Method("OpenPromotion", &GameController::OpenPromotion);
    type.Method("ClosePromotion", &GameController::ClosePromotion);
    type.Method("OpenPromotionLink", &GameController::OpenPromotionLink);
}

}  // namespace feltline
