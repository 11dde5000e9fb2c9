#include "game/screens/message_banner.h"

#include "content/vocabulary/names.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/input/input.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "game/match/game_controller.h"

namespace feltline {

std::string MessageBanner::message;
float MessageBanner::seconds = 0.f;

namespace {
constexpr float kSlideSmoothTime = 0.2f;  // seconds of game time
constexpr float kHandBackSlide = 0.96f;   // sliding out past this, the banner hands back
constexpr float kTapWindowSlide = 0.15f;  // a tap dismisses once the banner is this far in
constexpr float kSlideOvershoot = 1.1f;   // a hidden banner sits a tenth of its travel past the line
constexpr float kTextPadding = 80.f;      // canvas units added to the text's height
constexpr const char* kHideMethod = "Hide";
}  // namespace

void MessageBanner::Start() {
    rect = eng::RectOf(gameObject());
    baseY = rect->anchoredPosition().y;
    rect->setAnchoredPosition({rect->anchoredPosition().x, baseY * (1.f - slide)});
    eng::Transform* textChild = transform().Find(names::kBannerText);
    text = textChild ? textChild->GetComponent<eng::Text>() : nullptr;
    layout = textChild ? textChild->GetComponent<eng::LayoutElement>() : nullptr;
    for (int p = 0; p < 2; ++p) {
        eng::Transform* marker = transform().Find(names::Numbered(names::kBannerMarkerPrefix, p));
        playerMarkers[p] = marker ? &marker->gameObject() : nullptr;
        avatars[p] = marker ? marker->GetComponent<eng::Image>() : nullptr;
    }
    eng::GameObject* cueBall = eng::GameObject::Find(names::kCueBall);
    controller = cueBall ? cueBall->GetComponent<GameController>() : nullptr;
}

void MessageBanner::Show() {
    if (message.empty()) return;
    slide = 1.f;
    target = 0.f;
    rect->setAnchoredPosition({rect->anchoredPosition().x, baseY * (1.f - slide)});
    gameObject().SetActive(true);
    FillContent();
    CancelInvoke(kHideMethod);
    Invoke(kHideMethod, seconds);
}

void MessageBanner::Hide() { target = 1.f; }

void MessageBanner::FillContent() { StartCoroutine(FillContentRoutine()); }

void MessageBanner::Update() {
    rect->setAnchoredPosition({rect->anchoredPosition().x, baseY * (1.f - kSlideOvershoot * slide)});
    slide =
        eng::Mathf::SmoothDamp(slide, target, velocity, kSlideSmoothTime, eng::Mathf::Infinity, eng::Time::deltaTime());
    if (target == 1.f && slide > kHandBackSlide) {
        eng::Log::Info("banner slid away: ", message);
        message.clear();
        slide = 1.f;
        // Off before the call back: a banner shown from inside it stays up, and a call back that fails
        // is not repeated every frame.
        gameObject().SetActive(false);
        controller->ContinueAfterBanner();
        return;
    }
    if (slide < kTapWindowSlide && eng::Input::GetMouseButtonDown(0)) {
        CancelInvoke(kHideMethod);
        target = 1.f;
    }
}

eng::Routine MessageBanner::FillContentRoutine() {
    text->text = message;
    const int player = GameController::currentPlayer;
    const int avatar = GameController::avatarIndex[player];
    if (avatar >= 0 && avatar < kAvatarCount) avatars[player]->sprite = GameController::avatarSprites[avatar];
    for (int p = 0; p < 2; ++p) playerMarkers[p]->SetActive(avatar != kNoAvatar && p == player);
    co_yield eng::WaitForEndOfFrame{};
    layout->preferredHeight = text->preferredHeight() + kTextPadding;
}

ENG_REGISTER_TYPE(MessageBanner, eng::Behaviour) {
    type.ExecutionOrder(0);
    type.Method(kHideMethod, &MessageBanner::Hide);
}

}  // namespace feltline
