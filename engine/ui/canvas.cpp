/*
 * Flattens a canvas's tree of rect transforms into a list of graphics to draw, and keeps a list of
 * living canvases so they can be found by scene. VisitGraphics collects control tints and the
 * group state above the root, then Walk descends, handing each child its parent's rect, matrix and
 * group state. DrawList turns those visits into items in the same order. Layout is run by its own
 * calls and is not part of a walk.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/registry.h"
#include "engine/core/screen.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"

namespace eng {

ENG_REGISTER_TYPE(Canvas, eng::Behaviour) {}
ENG_REGISTER_TYPE(CanvasGroup, eng::Behaviour) {}

namespace {

std::vector<Canvas*>& AllCanvases() {
    // Made on first use, so a canvas built during static initialisation still finds it. The
    // pointers are not owned; the constructor and destructor of Canvas keep the list right.
    static std::vector<Canvas*> all;
    return all;
}

using Tints = std::vector<std::pair<const Graphic*, Color>>;

// The tint of every graphic that shows a control's state, worked out once per walk into a list kept
// between walks, so that a frame's walk allocates nothing.
const Tints& ControlTints() {
    // Shared by all walks: the next call clears it, so a visitor must not start another walk while
    // one is running.
    static Tints tints;
    tints.clear();
    for (const Selectable* s : Selectable::all()) {
        if (!s->targetGraphic && !s->secondTintedGraphic()) continue;
        // Graphics of a disabled or inactive control get no entry here and so keep their own
        // colour.
        if (!s->enabled() || !s->gameObject().activeInHierarchy()) continue;
        const Color tint = s->colors.Of(s->currentSelectionState());
        if (s->targetGraphic) tints.emplace_back(s->targetGraphic, tint);
        if (s->targetGraphic && s->secondTintedGraphic()) tints.emplace_back(s->secondTintedGraphic(), tint);
    }
    return tints;
}

// The first entry wins when two controls name the same graphic. White is the neutral answer, as
// the tint is multiplied in.
Color TintOf(const Tints& tints, const Graphic* g) {
    for (const auto& [graphic, tint] : tints)
        if (graphic == g) return tint;
    return Color::white();
}

// Visits an object's own graphics before its children's, and siblings in order. The group state is
// passed by value, so what one branch applies does not reach its siblings. An inactive object or a
// plain transform ends the walk for everything below it.
void Walk(const Transform& t, const Rect& parentRect, const Matrix4x4& parentToScreen, GroupState group,
          const Tints& tints, const std::function<void(const Canvas::GraphicVisit&)>& visit) {
    const GameObject& go = t.gameObject();
    if (!go.activeSelf()) return;
    const auto* rt = dynamic_cast<const RectTransform*>(&t);
    if (!rt) return;  // a plain transform is not part of the canvas
    Rect r = rt->RectIn(parentRect);
    Matrix4x4 m = rt->LocalToScreenIn(parentRect, parentToScreen);
    // Before the visits, so that a group also affects graphics on its own object.
    group.Apply(go);
    // Through the list itself: this walk runs every frame and must not allocate.
    for (const auto& c : go.components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled())
            visit({g, m, r, group, tints.empty() ? Color::white() : TintOf(tints, g)});
    for (int i = 0; i < t.childCount(); ++i) Walk(*t.GetChild(i), r, m, group, tints, visit);
}

}  // namespace

void GroupState::Apply(const GameObject& go) {
    for (const auto& c : go.components()) {
        auto* g = dynamic_cast<CanvasGroup*>(c.get());
        if (!g || !g->enabled()) continue;
        // Nested alphas multiply, 0.5 inside 0.5 giving 0.25, and a flag once false stays false,
        // so an inner group cannot undo an outer one.
        alpha *= g->alpha;
        interactable = interactable && g->interactable;
        blocksRaycasts = blocksRaycasts && g->blocksRaycasts;
    }
}

GroupState GroupState::Of(const GameObject& go) {
    GroupState s;
    // Climbs from the object to the root, while Walk applies groups downward; products and logical
    // ands come out the same either way.
    for (const Transform* t = &go.transform(); t; t = t->parent()) s.Apply(t->gameObject());
    return s;
}

Canvas::Canvas() { AllCanvases().push_back(this); }

Canvas::~Canvas() { std::erase(AllCanvases(), this); }

float Canvas::scaleFactor() const {
    // The fallback to 1 matters because size() divides by this factor.
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) return constantScaleFactor > 0.f ? constantScaleFactor : 1.f;
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // Written as a negated test so that NaN is refused along with zero and negatives, before the
    // logarithms.
    if (!(w > 0.f && h > 0.f && referenceResolution.x > 0.f && referenceResolution.y > 0.f)) return 1.f;
    // Blending logarithms treats doubling and halving alike: ratios of 2 and 0.5 with a match of
    // 0.5 give 1 and -1, so 0, and a factor of 1, where a plain average would give 1.25.
    float logWidth = std::log2(w / referenceResolution.x);
    float logHeight = std::log2(h / referenceResolution.y);
    return std::exp2(logWidth + (logHeight - logWidth) * Mathf::Clamp01(matchWidthOrHeight));
}

Vector2 Canvas::size() const {
    float s = scaleFactor();
    return {static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
}

void Canvas::VisitGraphics(const std::function<void(const GraphicVisit&)>& visit) const {
    RectTransform* root = rectTransform();
    if (!root || !enabled() || !gameObject().activeInHierarchy()) return;
    Rect screen(0.f, 0.f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    // Groups above the canvas still count.
    GroupState above;
    // Starts at the parent because Walk applies the root's own groups; starting at the root would
    // count them twice.
    if (root->parent()) above = GroupState::Of(root->parent()->gameObject());
    Walk(*root, screen, Matrix4x4::identity(), above, ControlTints(), visit);
}

std::vector<CanvasDrawItem> Canvas::DrawList() const {
    std::vector<CanvasDrawItem> items;
    VisitGraphics([&](const GraphicVisit& v) {
        Color c = v.graphic->color * v.tint;
        c.a *= v.group.alpha;
        if (!(c.a > 0.f)) return;
        // The length of the matrix's first column is the number of screen pixels per local unit
        // along x, whatever the rotation: (1.2, 1.6) gives 2.
        float ppu = std::hypot(v.localToScreen(0, 0), v.localToScreen(1, 0));
        items.push_back({v.graphic, v.localToScreen, v.rect, c, ppu});
    });
    return items;
}

void Canvas::UpdateLayout() {
    if (RectTransform* root = rectTransform(); root && gameObject().activeInHierarchy()) RunLayout(*root);
}

std::vector<Canvas*> Canvas::InScene(const Scene* scene) {
    std::vector<Canvas*> out;
    // Without this, a null scene would match canvases that belong to no scene.
    if (!scene) return out;
    for (Canvas* c : AllCanvases())
        if (c->gameObject().scene() == scene) out.push_back(c);
    return out;
}

void Canvas::UpdateLayouts(const Scene* scene) {
    for (Canvas* c : InScene(scene))
        if (c->enabled()) c->UpdateLayout();
}

}  // namespace eng
