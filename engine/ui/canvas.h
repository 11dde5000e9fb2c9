// The screen-space canvas and canvas groups.
//
// A canvas sits on the root of a tree of rect transforms. Its rect is the whole screen in canvas units:
// with ScaleWithScreenSize a canvas unit is scaleFactor() pixels, chosen so the reference resolution
// fills the screen along the width (matchWidthOrHeight 0), the height (1) or a blend of the two in
// log space. Graphics are drawn in hierarchy order: a parent before its children, the first sibling
// behind the later ones.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"

namespace eng {

class Graphic;

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

// What the canvas groups on an object and above it make of it.
struct GroupState {
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
    // Folds in the enabled canvas groups on one object.
    void Apply(const GameObject& go);
    // The state of an object from all groups on it and above it.
    static GroupState Of(const GameObject& go);
};

class CanvasGroup : public Behaviour {
public:
    float alpha = 1.f;           // multiplies down the tree
    bool interactable = true;    // false disables every control below
    bool blocksRaycasts = true;  // false lets pointer hits through to what is behind
};

// One graphic to draw.
struct CanvasDrawItem {
    const Graphic* graphic = nullptr;
    Matrix4x4 localToScreen;    // the graphic's local units to screen pixels
    Rect rect;                  // the graphic's rect in its local units
    Color color;                // the graphic's colour tinted by its control, alpha multiplied by its groups
    float pixelsPerUnit = 1.f;  // screen pixels per local unit (the raster size of its text)
};

class Canvas : public Behaviour {
public:
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{800.f, 600.f};  // canvas units
    float matchWidthOrHeight = 0.f;             // 0 width .. 1 height
    float constantScaleFactor = 1.f;            // pixels per unit with ConstantPixelSize

    Canvas();
    ~Canvas() override;

    // Screen pixels per canvas unit at the current screen size.
    float scaleFactor() const;
    // The canvas rect's size in canvas units (the screen divided by the scale).
    Vector2 size() const;
    RectTransform* rectTransform() const { return RectOf(gameObject()); }

    struct GraphicVisit {
        Graphic* graphic;
        Matrix4x4 localToScreen;
        Rect rect;
        GroupState group;
        Color tint;  // of the control the graphic shows (normal, highlighted, pressed, disabled)
    };
    // Every active, enabled graphic in drawing order (back to front).
    void VisitGraphics(const std::function<void(const GraphicVisit&)>& visit) const;
    // What to draw, back to front; graphics that came out fully transparent are left out.
    std::vector<CanvasDrawItem> DrawList() const;

    // Sizes set by layout groups and fitters, then the localPosition mirrors; run every frame.
    void UpdateLayout();

    // The canvases of a scene, in creation order.
    static std::vector<Canvas*> InScene(const Scene* scene);
    // The layout pass of every enabled canvas of a scene.
    static void UpdateLayouts(const Scene* scene);
};

}  // namespace eng
