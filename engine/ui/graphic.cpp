#include "engine/ui/graphic.h"

#include <algorithm>

#include "engine/core/registry.h"
#include "engine/ui/canvas.h"

namespace eng {

ENG_REGISTER_TYPE(Graphic, eng::Behaviour) {}
ENG_REGISTER_TYPE(Image, eng::Graphic) {}
ENG_REGISTER_TYPE(RawImage, eng::Graphic) {}
ENG_REGISTER_TYPE(Text, eng::Graphic) {}

Canvas* Graphic::canvas() const {
    RectTransform* rt = rectTransform();
    return rt ? rt->canvas() : nullptr;
}

Rect Image::FillRegion() const {
    if (type != ImageType::Filled) return Rect(0.f, 0.f, 1.f, 1.f);
    float f = Mathf::Clamp01(fillAmount);
    // Filling from the far side shifts the start: amount 0.25 with origin 1 covers 0.75 to 1. Any
    // origin other than 1 counts as 0.
    float start = fillOrigin == 1 ? 1.f - f : 0.f;
    if (fillMethod == FillMethod::Horizontal) return Rect(start, 0.f, f, 1.f);
    return Rect(0.f, start, 1.f, f);
}

TextSettings Text::Settings(float pixelsPerUnit) const {
    TextSettings s;
    s.fontSize = static_cast<float>(fontSize);
    RectTransform* rt = rectTransform();
    s.rect = Inset(rt ? rt->rect() : Rect(), padding);
    s.alignment = alignment;
    s.wrap = wrap;
    s.lineSpacing = lineSpacing;
    s.pixelsPerUnit = pixelsPerUnit;
    return s;
}

Rect Text::Inset(Rect rect, Vector2 padding) {
    const float w = std::max(rect.width - 2.f * padding.x, 0.f), h = std::max(rect.height - 2.f * padding.y, 0.f);
    return {rect.x + (rect.width - w) * 0.5f, rect.y + (rect.height - h) * 0.5f, w, h};
}

TextLayout Text::Layout(float pixelsPerUnit) const { return Font::Default().Layout(text, Settings(pixelsPerUnit)); }

float Text::preferredWidth() const {
    TextSettings s = Settings(1.f);
    s.wrap = false;
    return Font::Default().Measure(text, s).size.x + 2.f * padding.x;
}

float Text::WidthOf(std::string_view utf8) const {
    TextSettings s = Settings(1.f);
    s.wrap = false;
    return Font::Default().Measure(utf8, s).size.x;
}

float Text::preferredHeight() const { return Font::Default().Measure(text, Settings(1.f)).size.y + 2.f * padding.y; }

}  // namespace eng
