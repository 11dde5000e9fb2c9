#include "game/screens/zoom_popup.h"

#include "content/vocabulary/names.h"
#include "engine/core/registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace feltline {

void ZoomPopup::Start() {
    self = &gameObject();
    eng::Transform* child = transform().Find(names::kPopupContent);
    content = child ? eng::RectOf(child->gameObject()) : nullptr;
    group = GetComponent<eng::CanvasGroup>();
}

void ZoomPopup::HideNow() {
    self->SetActive(false);
}

ENG_REGISTER_TYPE(ZoomPopup, eng::Behaviour) {
    type.ExecutionOrder(0);
    type.Method("HideNow", &ZoomPopup::HideNow);
}

}  // namespace feltline
