#include "content/screens/pictures.h"

#include "content/vocabulary/asset_names.h"
#include "engine/platform/resources.h"
#include "engine/render/texture.h"

namespace feltline::content {

namespace {

// Pixels of a sliced picture per canvas unit: its corners come out a little over half their drawn
// size, which suits controls 44 to 90 units high.
constexpr float kSlicedPixelsPerUnit = 180.f;

// The border of a picture that stretches by nine slices, in its pixels; 0 for one that scales whole.
float SliceBorder(std::string_view name) {
    if (name == assets::kPanelSprite || name == assets::kButtonSprite || name == assets::kBannerSprite)
        return static_cast<float>(assets::kSliceBorder);
    if (name == assets::kSliderTrackSprite || name == assets::kSliderFillSprite)
        return static_cast<float>(assets::kSliderSliceBorder);
    return 0.f;
}

}  // namespace

eng::Sprite* LoadPicture(std::string_view name) {
    eng::Sprite* sprite = eng::Resources::Load<eng::Sprite>(name);
    // The resources keep one sprite per picture, and these pictures are only ever shown sliced.
    if (const float border = SliceBorder(name); sprite && border > 0.f) {
        sprite->border = {border, border, border, border};
        sprite->pixelsPerUnit = kSlicedPixelsPerUnit;
    }
    return sprite;
}

eng::Texture2D* LoadTexture(std::string_view name) { return eng::Resources::Load<eng::Texture2D>(name); }

}  // namespace feltline::content
