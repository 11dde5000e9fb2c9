#include "content/screens/pictures.h"

namespace feltline::content {

// Until the drawing side lands the screens carry their pictures by name only.
eng::Sprite* LoadPicture(std::string_view) {
    return nullptr;
}
eng::Texture2D* LoadTexture(std::string_view) {
    return nullptr;
}

}  // namespace feltline::content
