/*
 * Sends the main texture's name to the mainTexture field and other names to a short list searched
 * in order, so setting the field or the property has the same effect.
 */
#include "engine/render/material.h"

#include <algorithm>

#include "engine/core/log.h"

namespace eng {

void Material::SetTexture(std::string_view property, Texture* texture) {
    if (property == kMainTexture) {
        mainTexture = texture;
        return;
    }
    if (property != kPatternTexture)
        Log::Warning("Material '", name, "': the shader has no texture property '", property, "'");
    auto it = std::find_if(textures_.begin(), textures_.end(), [&](const auto& p) { return p.first == property; });
    // Null overwrites the entry instead of erasing it; GetTexture then gives null, just as for a
    // name never set.
    if (it != textures_.end()) it->second = texture;
    else textures_.emplace_back(std::string(property), texture);
}

Texture* Material::GetTexture(std::string_view property) const {
    if (property == kMainTexture) return mainTexture;
    auto it = std::find_if(textures_.begin(), textures_.end(), [&](const auto& p) { return p.first == property; });
    return it != textures_.end() ? it->second : nullptr;
}

}  // namespace eng
