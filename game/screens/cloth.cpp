// The table cloth: its colour (a texture, tinted for the colours that share one) and its pattern, set on
// the cloth's shared material, so the bed, the cushions and the settings swatch all follow.
#include <algorithm>

#include "content/vocabulary/asset_names.h"
#include "content/vocabulary/texts.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/platform/resources.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"
#include "game/match/game_controller.h"

namespace feltline {

namespace {
// Cloth colours from this one on tint the one light texture; those before have textures of their own.
constexpr int kFirstTintedCloth = 3;

// A number that names a resource stays inside its family even when the field was damaged.
int InRange(int& field, int count, std::string_view what) {
    if (field < 0 || field >= count) {
        eng::Log::Warning("cloth: ", what, " ", field, " is outside 0..", count - 1, "; using 0");
        field = 0;
    }
    return field;
}
}  // namespace

void GameController::ApplyClothColor() {
    const int c = InRange(clothColour, kClothColourCount, "colour");
    clothName->text = clothNames[c];
    clothTexture = eng::Resources::Load<eng::Texture2D>(
        assets::Numbered(assets::kClothTexturePrefix, std::min(c, kFirstTintedCloth)));
    eng::Ref<eng::Material> material = clothRenderer->sharedMaterial();
    material->mainTexture = clothTexture;
    material->color = clothColours[c];
}

void GameController::ApplyClothOverlay() {
    const int p = InRange(clothPattern, clothPatternCount, "pattern");
    eng::Ref<eng::Material> material = clothRenderer->sharedMaterial();
    if (p > 0) {
        clothPatternTexture = eng::Resources::Load<eng::Texture2D>(assets::Numbered(assets::kPatternTexturePrefix, p));
        material->SetTexture(eng::Material::kPatternTexture, clothPatternTexture);
        clothPatternName->text = std::string(texts::kPatternLabel) + std::to_string(p);
    } else {
        // The last pattern texture is kept; only the material lets go of it.
        material->SetTexture(eng::Material::kPatternTexture, nullptr);
        clothPatternName->text = std::string(texts::kNoPatternText);
    }
}

void GameController::NextClothColor() {
    clothColour = clothColour >= kClothColourCount - 1 ? 0 : clothColour + 1;
    ApplyClothColor();
}

void GameController::NextClothOverlay() {
    clothPattern = clothPattern + 1 < clothPatternCount ? clothPattern + 1 : 0;
    ApplyClothOverlay();
}

ENG_REGISTER_TYPE(GameController, eng::Behaviour) {
    type.Method("ApplyClothColor", &GameController::ApplyClothColor);
    type.Method("ApplyClothOverlay", &GameController::ApplyClothOverlay);
    type.Method("NextClothColor", &GameController::NextClothColor);
    type.Method("NextClothOverlay", &GameController::NextClothOverlay);
}

}  // namespace feltline
