// Pictures and textures of the screens by resource name (content/vocabulary/asset_names.h). The panel, button,
// banner and slider pictures stretch by nine slices: their corners keep their size.
#pragma once

#ifndef FELTLINE_SCENE_BUILDERS_VISIBLE
#error "a scene builder's header: only the program, the tests and the benchmarks include it"
#endif

#include <string_view>

namespace eng {
class Texture2D;
struct Sprite;
}  // namespace eng

namespace feltline::content {

// Null, with a log line from the resources, when the picture is missing.
eng::Sprite* LoadPicture(std::string_view name);
eng::Texture2D* LoadTexture(std::string_view name);

}  // namespace feltline::content
