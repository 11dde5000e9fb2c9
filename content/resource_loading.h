// Loading the generated art and sound by resource name (content/vocabulary/asset_names.h), for the builders.
#pragma once

#ifndef FELTLINE_SCENE_BUILDERS_VISIBLE
#error "a scene builder's header: only the program, the tests and the benchmarks include it"
#endif

#include <string_view>

namespace eng {
class AudioClip;
class Texture2D;
struct Sprite;
}  // namespace eng

namespace feltline::content {

// Where the generated art and sound are found (the build writes them to FELTLINE_ASSET_DIR).
void SetAssetFolder(std::string_view folder);

// Null, with one log line, when the resource is missing.
eng::Texture2D* LoadTexture(std::string_view name, bool repeat);
eng::Sprite* LoadSprite(std::string_view name);
eng::AudioClip* LoadClip(std::string_view name);

}  // namespace feltline::content
