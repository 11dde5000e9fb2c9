#include "engine/ui/rect_transform.h"

#include <cmath>

#include "engine/core/registry.h"
#include "engine/core/screen.h"
#include "engine/ui/canvas.h"

namespace eng {

ENG_REGISTER_TYPE(RectTransform, eng::Transform) {}

namespace {

const Canvas* CanvasOn(const RectTransform& rt) { return rt.gameObject().GetComponent<Canvas>(); }

Rect ScreenRect() { return Rect(0.f, 0.f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())); }

Matrix4x4 CanvasRootMatrix(const RectTransform& rt, const Canvas& c) {
    float s = c.scaleFactor();
    Vector2 p{static_cast<float>(Screen::width()) * rt.pivot().x, static_cast<float>(Screen::height()) * rt.pivot().y};
    return Matrix4x4::Translate(Vector3(p.x, p.y, 0.f)) * Matrix4x4::Scale(Vector3(s, s, 1.f));
}

}  // namespace

RectTransform* RectOf(const GameObject& go) { return dynamic_cast<RectTransform*>(&go.transform()); }

void RectTransform::setAnchorMin(Vector2 v) {
    anchorMin_ = v;
    SyncLocalPosition();
}
void RectTransform::setAnchorMax(Vector2 v) {
    anchorMax_ = v;
    SyncLocalPosition();
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    // Both anchors are stored before the one sync, so no position is computed from a new minimum
    // and an old maximum.
    anchorMin_ = min;
    anchorMax_ = max;
    SyncLocalPosition();
}
void RectTransform::setPivot(Vector2 v) {
    pivot_ = v;
    SyncLocalPosition();
}
void RectTransform::setAnchoredPosition(Vector2 v) {
    anchoredPosition_ = v;
    SyncLocalPosition();
}
void RectTransform::setSizeDelta(Vector2 v) {
    sizeDelta_ = v;
    SyncLocalPosition();
}

RectTransform* RectTransform::parentRect() const { return parent() ? dynamic_cast<RectTransform*>(parent()) : nullptr; }

Canvas* RectTransform::canvas() const {
    // Starts at the element itself, so a canvas root finds its own canvas.
    for (const Transform* t = this; t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>()) return c;
    return nullptr;
}

void RectTransform::ParentFrame(Rect& rect, Matrix4x4& toScreen) const {
    if (const RectTransform* p = parentRect()) {
        // Each level asks for the parent's rect, which climbs to the root again, so the cost of a
        // matrix grows with the square of the depth.
        rect = p->rect();
        toScreen = p->localToScreenMatrix();
    } else {
        rect = ScreenRect();
        toScreen = Matrix4x4::identity();
    }
}

Rect RectTransform::RectIn(const Rect& pr) const {
    Vector2 size;
    if (const Canvas* c = CanvasOn(*this)) {
        size = c->size();
    } else {
        // Anchors 0 and 1 in a parent 400 wide with sizeDelta -20 give 380; equal anchors leave
        // sizeDelta as the size.
        size = {pr.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
                pr.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
    }
    return Rect(-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y);
}

Vector2 RectTransform::PivotIn(const Rect& pr) const {
    Vector2 lo{pr.x + pr.width * anchorMin_.x, pr.y + pr.height * anchorMin_.y};
    Vector2 hi{pr.x + pr.width * anchorMax_.x, pr.y + pr.height * anchorMax_.y};
    // The pivot picks a point between the two anchor points, and anchoredPosition shifts it. In a
    // parent from -200 to 200 with anchors 0 and 1, pivot 0.5 and offset 10, x is 10.
    return Vector2(lo.x + (hi.x - lo.x) * pivot_.x, lo.y + (hi.y - lo.y) * pivot_.y) + anchoredPosition_;
}

Matrix4x4 RectTransform::LocalToScreenIn(const Rect& pr, const Matrix4x4& parentToScreen) const {
    // The parent's matrix is dropped here, so a canvas below another element is still placed on
    // the screen.
    if (const Canvas* c = CanvasOn(*this)) return CanvasRootMatrix(*this, *c);
    Vector2 p = PivotIn(pr);
    return parentToScreen * Matrix4x4::TRS(Vector3(p.x, p.y, 0.f), localRotation(), localScale());
}

Rect RectTransform::rect() const {
    Rect pr;
    if (const RectTransform* p = parentRect()) pr = p->rect();
    else pr = ScreenRect();
    return RectIn(pr);
}

Matrix4x4 RectTransform::localToScreenMatrix() const {
    Rect pr;
    Matrix4x4 pm;
    ParentFrame(pr, pm);
    return LocalToScreenIn(pr, pm);
}

void RectTransform::GetScreenCorners(Vector2 corners[4]) const {
    Rect r = rect();
    Matrix4x4 m = localToScreenMatrix();
    const Vector3 local[4] = {
        {r.xMin(), r.yMin(), 0.f}, {r.xMin(), r.yMax(), 0.f}, {r.xMax(), r.yMax(), 0.f}, {r.xMax(), r.yMin(), 0.f}};
    for (int i = 0; i < 4; ++i) corners[i] = Vector2(m.MultiplyPoint3x4(local[i]));
}

Rect RectTransform::screenRect() const {
    Vector2 c[4];
    GetScreenCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    // Rotation or a negative scale can make any corner the outermost, so the bounds are taken over
    // all four.
    for (const Vector2& p : c) {
        x0 = Mathf::Min(x0, p.x);
        x1 = Mathf::Max(x1, p.x);
        y0 = Mathf::Min(y0, p.y);
        y1 = Mathf::Max(y1, p.y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

bool ScreenToLocal(const Matrix4x4& m, Vector2 screen, Vector2& local) {
    float a = m(0, 0), b = m(0, 1), c = m(1, 0), d = m(1, 1);
    float det = a * d - b * c;
    // Written as a negated test so that a NaN determinant is refused as well as one near zero.
    if (!(std::fabs(det) > 1e-12f)) return false;
    float sx = screen.x - m(0, 3), sy = screen.y - m(1, 3);
    // Inverts the 2x2 part by hand for points with local z 0. With scale 2 and origin (960, 540),
    // pixel (1160, 640) gives offsets 200 and 100, determinant 4 and local (100, 50).
    local = {(d * sx - b * sy) / det, (a * sy - c * sx) / det};
    return true;
}

bool RectTransform::ScreenToLocal(Vector2 screen, Vector2& local) const {
    // The eng:: prefix is needed because the member function hides the free one of the same name.
    return eng::ScreenToLocal(localToScreenMatrix(), screen, local);
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    Vector2 local;
    // The order matters: local is not set when the conversion fails.
    return ScreenToLocal(screen, local) && rect().Contains(local);
}

void RectTransform::SyncLocalPosition() {
    Vector2 p;
    if (const Canvas* c = CanvasOn(*this)) {
        p = {static_cast<float>(Screen::width()) * pivot_.x, static_cast<float>(Screen::height()) * pivot_.y};
        float s = c->scaleFactor();
        Vector3 scale = localScale();
        if (scale.x != s || scale.y != s) setLocalScale(Vector3(s, s, scale.z));
    } else {
        Rect pr;
        if (const RectTransform* parent = parentRect()) pr = parent->rect();
        else pr = ScreenRect();
        p = PivotIn(pr);
    }
    Vector3 lp = localPosition();
    if (lp.x != p.x || lp.y != p.y) setLocalPosition(Vector3(p.x, p.y, lp.z));
}

}  // namespace eng
