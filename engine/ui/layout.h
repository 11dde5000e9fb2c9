// Enough automatic layout for panels that size themselves from their text (the banner, the dialog):
// a layout element's preferred height, a vertical layout group that stacks its children from the top,
// and a content size fitter that gives an object its preferred height. The canvas runs the pass in the
// engine's LateFrame, so a height set in a frame's Update is on screen in that frame.
#pragma once

#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"

namespace eng {

class LayoutElement : public Behaviour {
public:
    float preferredHeight = -1.f;  // canvas units; negative: not set
};

class VerticalLayoutGroup : public Behaviour {
public:
    struct Padding {
        float left = 0.f, right = 0.f, top = 0.f, bottom = 0.f;
    };
    Padding padding;
    float spacing = 0.f;             // between children, canvas units
    bool childControlWidth = true;   // children get the inner width
    bool childControlHeight = true;  // children get their preferred heights

    // Padding, spacing and the children's heights.
    float PreferredHeight() const;
    // Places the active children top to bottom, each anchored at the group's top left.
    void Arrange() const;

private:
    void SetChildWidths() const;
    friend void RunLayout(RectTransform& root);
};

enum class FitMode { Unconstrained, PreferredSize };

class ContentSizeFitter : public Behaviour {
public:
    FitMode verticalFit = FitMode::PreferredSize;
};

// An object's preferred height: its layout element's, else its layout group's, else its text's, else
// its rect's height.
float PreferredHeightOf(const GameObject& go);

// The layout pass over one tree (inactive branches are skipped), top down; it also refreshes every
// element's localPosition mirror.
void RunLayout(RectTransform& root);

}  // namespace eng
