// The placement of a canvas element: anchors in its parent's rect, a pivot, an anchored position and a
// size, and the local scale and rotation of Transform.
//
// Units are canvas units: the canvas root maps them to screen pixels (origin bottom left, y up) by the
// canvas's scale. An element's local frame has its origin at its pivot; rect() is given in it.
// Placement is computed from the hierarchy whenever it is asked for, so it is right at any screen size.
// Re-parenting keeps the anchors, pivot, anchored position and size: the element keeps its local
// placement in the new parent. localPosition mirrors the pivot's place in the parent (updated when the
// element's own placement changes and by the canvas layout pass), so position() is the pivot in pixels.
#pragma once

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {

class Canvas;

class RectTransform : public Transform {
public:
    RectTransform() = default;

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    void setAnchorMin(Vector2 v);
    void setAnchorMax(Vector2 v);
    void setPivot(Vector2 v);
    void setAnchoredPosition(Vector2 v);
    void setSizeDelta(Vector2 v);
    // Both anchors at once (a point anchor when min == max).
    void SetAnchors(Vector2 min, Vector2 max);

    // The element's rectangle in its own local units, relative to its pivot.
    Rect rect() const;
    // Local units to screen pixels (z is carried along untouched).
    Matrix4x4 localToScreenMatrix() const;
    // The rectangle's corners on screen: bottom left, top left, top right, bottom right.
    void GetScreenCorners(Vector2 corners[4]) const;
    // The axis-aligned bounds of the corners on screen, pixels.
    Rect screenRect() const;
    // The screen point in local units; false when the element is flattened to nothing (a zero scale).
    bool ScreenToLocal(Vector2 screen, Vector2& local) const;
    bool ContainsScreenPoint(Vector2 screen) const;

    // The canvas this element belongs to: the nearest one on it or above it, or null.
    Canvas* canvas() const;
    RectTransform* parentRect() const;

    // Placement of a child whose parent has the given rect and local-to-screen matrix. The canvas walk
    // uses these to go down a tree without climbing back up for every element.
    Rect RectIn(const Rect& parentRect) const;
    Matrix4x4 LocalToScreenIn(const Rect& parentRect, const Matrix4x4& parentToScreen) const;

    // Copies the pivot's place in the parent into localPosition (and the canvas scale into a canvas
    // root's local scale).
    void SyncLocalPosition();

protected:
    void OnParentChanged() override { SyncLocalPosition(); }

private:
    Vector2 PivotIn(const Rect& parentRect) const;
    // The parent's rect and local-to-screen matrix; the screen itself for a root without a parent rect.
    void ParentFrame(Rect& rect, Matrix4x4& toScreen) const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100.f, 100.f};
};

// The rect transform of an object, or null when it has a plain transform.
RectTransform* RectOf(const GameObject& go);

// A screen point in the local units of a local-to-screen matrix; false when the matrix flattens its
// plane to nothing (a zero scale).
bool ScreenToLocal(const Matrix4x4& localToScreen, Vector2 screen, Vector2& local);

}  // namespace eng
