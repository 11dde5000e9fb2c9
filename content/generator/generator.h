// The asset generator's parts: each writes one family of files under the output folder, named by the
// roles in content/asset_names.h.
#pragma once

#include <string>
#include <string_view>

namespace feltline::assetgen {

class Image;
struct Sound;

// Writes root/name.png or root/name.wav; throws on failure.
void Save(const std::string& root, std::string_view name, const Image& image);
void Save(const std::string& root, std::string_view name, const Sound& sound);

void MakeBallTextures(const std::string& root);
void MakeBallIcons(const std::string& root);
void MakeClothAndWood(const std::string& root);
void MakeCueTextures(const std::string& root);
void MakeAvatars(const std::string& root);
void MakePictures(const std::string& root);  // control-scheme and guide-mode pictures
void MakeInterfaceSprites(const std::string& root);
void MakeSounds(const std::string& root);
void MakeMusic(const std::string& root);

}  // namespace feltline::assetgen
