// Two pages side by side that glide into view by the slider's two page buttons. The pages and buttons
// are the slider's children, found by their names (content/vocabulary/names.h).
#pragma once

#include "engine/core/errors.h"
#include "engine/core/object.h"

namespace eng {
class RectTransform;
}

namespace feltline {

class TwoPageSlider : public eng::Behaviour {
public:
    eng::Ref<eng::RectTransform> firstPage;
    eng::Ref<eng::RectTransform> secondPage;
    eng::Ref<eng::GameObject> firstButton;   // shows the first page
    eng::Ref<eng::GameObject> secondButton;  // shows the second page
    float value = 0.f;                       // 0 first page in view, 1 second page in view
    float velocity = 0.f;
    float target = 0.f;

    void Start() override;
    void Update() override;
    void ShowFirstPage();
    void ShowSecondPage();
};

}  // namespace feltline
