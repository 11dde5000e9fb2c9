// Textures and sprites by name through the resources: Resources::Load<Texture2D>("cloth/cloth0") and
// Resources::Load<Sprite>("icons/ball3") (the whole picture, sharing the texture of the same name).
#include <filesystem>

#include "engine/core/log.h"
#include "engine/platform/resources.h"
#include "engine/render/texture.h"

namespace eng {

namespace {

namespace fs = std::filesystem;

std::unique_ptr<Texture2D> LoadTexture(const fs::path& file) {
    // Decoded when first drawn: of the many cloths and patterns only those shown cost memory.
    auto texture = Texture2D::OpenImageFile(file.string());
    if (texture && (texture->width() > Resources::kMaxImageSide || texture->height() > Resources::kMaxImageSide)) {
        Log::Error("resources: ", file.string(), " is ", texture->width(), "x", texture->height(),
                   " pixels, more than ", Resources::kMaxImageSide, " a side");
        return nullptr;
    }
    if (texture) texture->name = file.stem().string();
    return texture;
}

std::unique_ptr<Sprite> LoadSprite(const fs::path& file) {
    // Rebuilds the resource name from the path: icons/ball3.png under the root becomes
    // "icons/ball3", with forward slashes on any platform. Loading by that name, not decoding the
    // file again, is what lets the sprite share the texture.
    fs::path name = file.lexically_relative(Resources::Root());
    name.replace_extension();
    Texture2D* texture = Resources::Load<Texture2D>(name.generic_string());
    if (!texture) return nullptr;
    auto sprite = std::make_unique<Sprite>(Sprite::Create(texture));
    sprite->name = texture->name;
    return sprite;
}

// Initialising this constant runs the registration, so no other code has to call it.
[[maybe_unused]] const bool loadersRegistered = [] {
    Resources::RegisterLoader<Texture2D>("Texture2D", {".png", ".jpg", ".jpeg"}, LoadTexture);
    Resources::RegisterLoader<Sprite>("Sprite", {".png", ".jpg", ".jpeg"}, LoadSprite);
    return true;
}();

}  // namespace

}  // namespace eng
