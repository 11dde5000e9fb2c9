// Things the canvas draws: images, raw images and texts. Each sits on an object with a rect transform
// and fills its rect.
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/font.h"
#include "engine/ui/rect_transform.h"

namespace eng {

class Sprite;
class Texture2D;
class Canvas;

class Graphic : public Behaviour {
public:
    Color color = Color::white();
    bool raycastTarget = true;  // pointer hits land on it (even when it is transparent)

    RectTransform* rectTransform() const { return RectOf(gameObject()); }
    Canvas* canvas() const;
};

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical };

class Image : public Graphic {
public:
    Sprite* sprite = nullptr;  // none: a plain rectangle of the colour
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;      // 0: from the left / bottom, 1: from the right / top
    float fillAmount = 1.f;  // 0..1, for Filled

    // The part of the rect (and of the sprite) that is drawn, as fractions of it: all of it for a
    // simple image, the filled part for a filled one.
    Rect FillRegion() const;
};

class RawImage : public Graphic {
public:
    Texture2D* texture = nullptr;
    Rect uvRect{0.f, 0.f, 1.f, 1.f};  // the part of the texture shown
};

class Text : public Graphic {
public:
    std::string text;
    int fontSize = 14;  // canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;  // break lines at the rect's width
    float lineSpacing = 1.f;
    Vector2 padding;  // kept clear inside the rect: x on the left and right, y at the top and bottom

    // The rect the text is set in: its own, less the padding.
    static Rect Inset(Rect rect, Vector2 padding);

    // Measured with the layout the drawing uses: the widest line without wrapping, and the height of
    // the text wrapped at the rect's current width.
    float preferredWidth() const;
    float preferredHeight() const;
    // The width of other text set in this one's font and size, on one line.
    float WidthOf(std::string_view utf8) const;
    // The glyph quads in the rect, in local units, for pixelsPerUnit screen pixels per unit.
    TextLayout Layout(float pixelsPerUnit = 1.f) const;

private:
    TextSettings Settings(float pixelsPerUnit) const;
};

}  // namespace eng
