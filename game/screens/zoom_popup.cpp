/*
 * Eases one value towards a target and writes it to both the content's scale and the group's
 * alpha. Show and Hide set the target and Update does the moving, so a Hide during opening turns
 * back from the size reached. Start has to run before Show or HideNow, which use the references it
 * caches.
 */
#include "game/screens/zoom_popup.h"

#include "content/vocabulary/names.h"
#include "content/vocabulary/texts.h"
#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/match/game_controller.h"

namespace feltline {

void ZoomPopup::Start() {
    self = &gameObject();
    eng::Transform* child = transform().Find(names::kPopupContent);
    content = child ? eng::RectOf(child->gameObject()) : nullptr;
    group = GetComponent<eng::CanvasGroup>();
}

namespace {
constexpr float kClosedBelow = 0.05f;  // a closing popup switches itself off under this value

void SetScale(eng::RectTransform& content, float value) {
    const eng::Vector3 scale = content.localScale();
    content.setLocalScale({value, value, scale.z});
}
}  // namespace

void ZoomPopup::Show() {
    value = 0.f;
    target = 1.f;
    // Zero scale and alpha are written before activation, so the panel cannot flash up at its last
    // size.
    SetScale(*content, 0.f);
    group->alpha = 0.f;
    self->SetActive(true);
    eng::Transform* textChild = transform().Find(names::kPopupText);
    eng::Ref<eng::Text> message = textChild ? textChild->GetComponent<eng::Text>() : nullptr;
    message->text =
        std::string(texts::kPopupOpening) + GameController::popupMessage + std::string(texts::kPopupClosing);
}

void ZoomPopup::Hide() { target = 0.f; }

// Skips the shrinking and leaves value and target as they were; Show sets both again.
void ZoomPopup::HideNow() { self->SetActive(false); }

void ZoomPopup::Update() {
    value = eng::Mathf::SmoothDamp(value, target, velocity, smoothTime, eng::Mathf::Infinity, eng::Time::deltaTime());
    SetScale(*content, value);
    group->alpha = value;
    // Only while closing: an opening popup starts below the threshold too.
    if (velocity < 0.f && value < kClosedBelow) self->SetActive(false);
}

ENG_REGISTER_TYPE(ZoomPopup, eng::Behaviour) {
    type.ExecutionOrder(0);
    type.Method("Hide", &ZoomPopup::Hide);
    type.Method("HideNow", &ZoomPopup::HideNow);
}

}  // namespace feltline
