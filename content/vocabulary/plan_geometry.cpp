#include "content/vocabulary/plan_geometry.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace feltline::content {

using eng::Vector2;

float SignedArea2(const PlanPolygon& polygon) {
    float sum = 0.f;
    for (size_t i = 0; i < polygon.size(); ++i) sum += Cross2(polygon[i], polygon[(i + 1) % polygon.size()]);
    return sum;
}

void MakeCounterClockwise(PlanPolygon& polygon) {
    if (SignedArea2(polygon) < 0.f) std::reverse(polygon.begin(), polygon.end());
}

bool Contains(const PlanPolygon& polygon, Vector2 point) {
    bool inside = false;
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Vector2 a = polygon[i], b = polygon[j];
        if ((a.y > point.y) != (b.y > point.y) && point.x < (b.x - a.x) * (point.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

Vector2 ClosestOnSegment(Vector2 a, Vector2 b, Vector2 p) {
    const Vector2 d = b - a;
    const float len2 = Vector2::Dot(d, d);
    if (len2 <= 0.f) return a;
    return a + d * eng::Mathf::Clamp01(Vector2::Dot(p - a, d) / len2);
}

namespace {

bool InsideDisc(Vector2 p, Vector2 c, float r) { return (p - c).sqrMagnitude() < r * r; }

// Parameters t in (0, 1) where the segment p + (q - p) t crosses the circle, in increasing order.
std::vector<float> CircleCrossings(Vector2 p, Vector2 q, Vector2 c, float r) {
    const Vector2 d = q - p, f = p - c;
    const float a = Vector2::Dot(d, d), b = 2.f * Vector2::Dot(d, f), k = Vector2::Dot(f, f) - r * r;
    const float disc = b * b - 4.f * a * k;
    std::vector<float> out;
    if (a <= 0.f || disc <= 0.f) return out;
    const float s = std::sqrt(disc);
    for (float t : {(-b - s) / (2.f * a), (-b + s) / (2.f * a)})
        if (t > 0.f && t < 1.f) out.push_back(t);
    return out;
}

// The arc from a to b going clockwise about c (the way that stays inside a counter-clockwise polygon
// whose boundary entered the disc at a and left it at b), without its two ends.
void AppendClockwiseArc(PlanPolygon& out, Vector2 c, float r, Vector2 a, Vector2 b, float maxStep) {
    const float a0 = std::atan2(a.y - c.y, a.x - c.x);
    const float a1 = std::atan2(b.y - c.y, b.x - c.x);
    float sweep = a0 - a1;
    while (sweep <= 0.f) sweep += 2.f * eng::Mathf::PI;
    const int steps = std::max(1, static_cast<int>(std::ceil(sweep * r / maxStep)));
    for (int k = 1; k < steps; ++k) {
        const float angle = a0 - sweep * static_cast<float>(k) / static_cast<float>(steps);
        out.push_back({c.x + r * std::cos(angle), c.y + r * std::sin(angle)});
    }
}

}  // namespace

PlanPolygon SubtractDisc(const PlanPolygon& polygon, Vector2 centre, float radius, float maxStep) {
    const size_t n = polygon.size();
    size_t start = n;
    for (size_t i = 0; i < n; ++i)
        if (!InsideDisc(polygon[i], centre, radius)) {
            start = i;
            break;
        }
    if (start == n) {
        eng::Log::Warning("SubtractDisc: the disc covers the whole polygon; the polygon is kept");
        return polygon;
    }
    PlanPolygon out;
    bool inside = false;
    Vector2 entry;
    for (size_t k = 0; k < n; ++k) {
        const Vector2 p = polygon[(start + k) % n], q = polygon[(start + k + 1) % n];
        if (!inside) out.push_back(p);
        for (float t : CircleCrossings(p, q, centre, radius)) {
            const Vector2 x = p + (q - p) * t;
            if (!inside) {
                entry = x;
                out.push_back(x);
            } else {
                AppendClockwiseArc(out, centre, radius, entry, x, maxStep);
                out.push_back(x);
            }
            inside = !inside;
        }
    }
    return out;
}

std::vector<std::array<uint32_t, 3>> Triangulate(const PlanPolygon& polygon) {
    std::vector<std::array<uint32_t, 3>> triangles;
    std::vector<uint32_t> ring(polygon.size());
    for (uint32_t i = 0; i < ring.size(); ++i) ring[i] = i;
    constexpr float kFlat = 1e-7f;

    auto corner = [&](size_t i) {
        const size_t m = ring.size();
        const Vector2 a = polygon[ring[(i + m - 1) % m]], b = polygon[ring[i]], c = polygon[ring[(i + 1) % m]];
        return Cross2(b - a, c - b);
    };
    auto isEar = [&](size_t i) {
        const size_t m = ring.size();
        const uint32_t ia = ring[(i + m - 1) % m], ib = ring[i], ic = ring[(i + 1) % m];
        const Vector2 a = polygon[ia], b = polygon[ib], c = polygon[ic];
        if (Cross2(b - a, c - b) <= kFlat) return false;
        for (uint32_t j : ring) {
            if (j == ia || j == ib || j == ic) continue;
            const Vector2 p = polygon[j];
            if (Cross2(b - a, p - a) >= 0.f && Cross2(c - b, p - b) >= 0.f && Cross2(a - c, p - c) >= 0.f)
                return false;
        }
        return true;
    };

    while (ring.size() > 3) {
        bool clipped = false;
        for (size_t i = 0; i < ring.size(); ++i) {
            if (!isEar(i)) continue;
            const size_t m = ring.size();
            triangles.push_back({ring[(i + m - 1) % m], ring[i], ring[(i + 1) % m]});
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        if (clipped) continue;
        // No ear: drop a vertex that lies on the line of its neighbours (it adds no area).
        size_t flat = ring.size();
        for (size_t i = 0; i < ring.size(); ++i)
            if (std::fabs(corner(i)) <= kFlat) {
                flat = i;
                break;
            }
        if (flat == ring.size()) {
            eng::Log::Error("Triangulate: polygon of ", polygon.size(), " points is not simple");
            return {};
        }
        ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(flat));
    }
    if (ring.size() == 3 && corner(1) > kFlat) triangles.push_back({ring[0], ring[1], ring[2]});
    return triangles;
}

}  // namespace feltline::content
