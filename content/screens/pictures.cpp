#include "content/screens/pictures.h"

#include "content/vocabulary/asset_names.h"
#include "engine/platform/resources.h"
#include "engine/render/texture.h"

namespace feltline::content {

namespace {

// Pixels of a sliced picture per canvas unit: a panel's, button's or banner's border comes out about 17.8
// units wide, which suits controls 44 to 90 units high, and a slider's about 8.9.
constexpr float kSlicedPixelsPerUnit = 90.f;
constexpr float kSliderPixelsPerUnit = 180.f;

struct Slicing {
    float border = 0.f;  // in the picture's pixels; 0 for a picture that scales whole
    float pixelsPerUnit = 0.f;
};

Slicing SliceBorder(std::string_view name) {
    if (name == assets::kPanelSprite || name == assets::kButtonSprite || name == assets::kBannerSprite)
        return {static_cast<float>(assets::kSliceBorder), kSlicedPixelsPerUnit};
    if (name == assets::kSliderTrackSprite || name == assets::kSliderFillSprite)
        return {static_cast<float>(assets::kSliderSliceBorder), kSliderPixelsPerUnit};
    return {};
}

}  // namespace

eng::Sprite* LoadPicture(std::string_view name) {
    eng::Sprite* sprite = eng::Resources::Load<eng::Sprite>(name);
    // The resources keep one sprite per picture, and these pictures are only ever shown sliced.
    if (const Slicing s = SliceBorder(name); sprite && s.border > 0.f) {
        sprite->border = {s.border, s.border, s.border, s.border};
        sprite->pixelsPerUnit = s.pixelsPerUnit;
    }
    return sprite;
}

eng::Texture2D* LoadTexture(std::string_view name) { return eng::Resources::Load<eng::Texture2D>(name); }

}  // namespace feltline::content
