#include "content/resource_loading.h"

#include "engine/audio/audio.h"
#include "engine/platform/resources.h"
#include "engine/render/texture.h"

namespace feltline::content {

void SetAssetFolder(std::string_view folder) { eng::Resources::SetRoot(std::filesystem::path(folder)); }

eng::Texture2D* LoadTexture(std::string_view name, bool repeat) {
    eng::Texture2D* t = eng::Resources::Load<eng::Texture2D>(name);
    // A texture is loaded once per run and shared, so a later load by the game gets it repeating too.
    if (t && repeat) t->wrapMode = eng::TextureWrapMode::Repeat;
    return t;
}

eng::Sprite* LoadSprite(std::string_view name) { return eng::Resources::Load<eng::Sprite>(name); }

eng::AudioClip* LoadClip(std::string_view name) { return eng::Resources::Load<eng::AudioClip>(name); }

}  // namespace feltline::content
