#include "engine/ui/layout.h"

#include "engine/core/registry.h"
#include "engine/ui/graphic.h"

namespace eng {

ENG_REGISTER_TYPE(LayoutElement, eng::Behaviour) {}
ENG_REGISTER_TYPE(VerticalLayoutGroup, eng::Behaviour) {}
ENG_REGISTER_TYPE(ContentSizeFitter, eng::Behaviour) {}

namespace {

template <class T>
T* Enabled(const GameObject& go) {
    // A disabled component counts as missing, so PreferredHeightOf falls through to its next
    // source.
    T* c = go.GetComponent<T>();
    return c && c->enabled() ? c : nullptr;
}

// The children a group lays out: active ones with a rect transform.
template <class Fn>
void ForLaidOutChildren(const GameObject& group, Fn fn) {
    Transform& t = group.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        GameObject& child = t.GetChild(i)->gameObject();
        if (!child.activeSelf()) continue;
        if (RectTransform* rt = RectOf(child)) fn(child, *rt);
    }
}

}  // namespace

float PreferredHeightOf(const GameObject& go) {
    // Zero is a real height here and collapses the element; a negative value moves on to the
    // group.
    if (auto* e = Enabled<LayoutElement>(go); e && e->preferredHeight >= 0.f) return e->preferredHeight;
    if (auto* g = Enabled<VerticalLayoutGroup>(go)) return g->PreferredHeight();
    if (auto* t = Enabled<Text>(go)) return t->preferredHeight();
    RectTransform* rt = RectOf(go);
    return rt ? rt->rect().height : 0.f;
}

float VerticalLayoutGroup::PreferredHeight() const {
    float h = padding.top + padding.bottom;
    int n = 0;
    ForLaidOutChildren(gameObject(), [&](GameObject& child, RectTransform& rt) {
        h += childControlHeight ? PreferredHeightOf(child) : rt.rect().height;
        ++n;
    });
    // Spacing lies between children: three children with spacing 4 add 8. Without the test an
    // empty group would lose one spacing.
    if (n > 1) h += spacing * static_cast<float>(n - 1);
    return h;
}

void VerticalLayoutGroup::SetChildWidths() const {
    if (!childControlWidth) return;
    RectTransform* own = RectOf(gameObject());
    if (!own) return;
    float width = own->rect().width - padding.left - padding.right;
    ForLaidOutChildren(gameObject(), [&](GameObject&, RectTransform& rt) {
        Rect r = rt.rect();
        // Width is the anchors' share of the parent plus sizeDelta, so adding the difference works
        // for stretched anchors too: a child 180 wide with sizeDelta.x -20 that needs 190 gets
        // -10.
        if (r.width != width) rt.setSizeDelta(rt.sizeDelta() + Vector2(width - r.width, 0.f));
    });
}

void VerticalLayoutGroup::Arrange() const {
    RectTransform* own = RectOf(gameObject());
    if (!own) return;
    SetChildWidths();
    float used = padding.top;
    ForLaidOutChildren(gameObject(), [&](GameObject& child, RectTransform& rt) {
        // Read before the anchors change. With both anchors at one point sizeDelta becomes the
        // whole size, so a stretched child would lose its width if it were read later.
        Rect r = rt.rect();
        float h = childControlHeight ? PreferredHeightOf(child) : r.height;
        Vector2 pivot = rt.pivot();
        Vector2 topLeft{0.f, 1.f};
        if (rt.anchorMin() != topLeft || rt.anchorMax() != topLeft) rt.SetAnchors(topLeft, topLeft);
        Vector2 size{r.width, h};
        if (rt.sizeDelta() != size) rt.setSizeDelta(size);
        // Y is up and the anchor is the top left, so going down is negative. With left 10, used
        // 20, a 100 by 40 child and a centred pivot, the pivot goes to (60, -40) and the top edge
        // to -20.
        Vector2 pos{padding.left + pivot.x * r.width, -used - (1.f - pivot.y) * h};
        if (rt.anchoredPosition() != pos) rt.setAnchoredPosition(pos);
        used += h + spacing;
    });
}

void RunLayout(RectTransform& node) {
    GameObject& go = node.gameObject();
    if (!go.activeSelf()) return;
    auto* group = Enabled<VerticalLayoutGroup>(go);
    if (group) group->SetChildWidths();
    if (auto* fitter = Enabled<ContentSizeFitter>(go); fitter && fitter->verticalFit == FitMode::PreferredSize) {
        float h = PreferredHeightOf(go);
        float current = node.rect().height;
        if (h != current) node.setSizeDelta(node.sizeDelta() + Vector2(0.f, h - current));
    }
    if (group) group->Arrange();
    node.SyncLocalPosition();
    for (int i = 0; i < node.childCount(); ++i)
        if (auto* child = dynamic_cast<RectTransform*>(node.GetChild(i))) RunLayout(*child);
}

}  // namespace eng
