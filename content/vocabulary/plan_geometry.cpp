/*
 * Measures and tests flat outlines held as closed rings of points, bites discs out of them, and
 * turns them into triangles or into boxes plus triangles. The cutting and triangulating code
 * counts on counter-clockwise rings, for which areas and convex corners come out positive, so a
 * ring of unknown winding has to be turned round first. Both grid functions start the same way:
 * the outline is triangulated whole, the triangles are clipped to each cell, and the clipped area
 * tells whether the cell is full. Nothing is kept between calls.
 */
#include "content/vocabulary/plan_geometry.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace feltline::content {

using eng::Vector2;

// Shoelace sum, left undivided: twice the area, positive for a counter-clockwise ring and negative
// for a clockwise one. The unit square from (0,0) through (1,0) gives 0 + 1 + 1 + 0 = 2; an empty
// ring gives 0.
float SignedArea2(const PlanPolygon& polygon) {
    float sum = 0.f;
    for (size_t i = 0; i < polygon.size(); ++i) sum += Cross2(polygon[i], polygon[(i + 1) % polygon.size()]);
    return sum;
}

void MakeCounterClockwise(PlanPolygon& polygon) {
    if (SignedArea2(polygon) < 0.f) std::reverse(polygon.begin(), polygon.end());
}

// Even-odd test with a ray toward +x, so either winding will do. For the unit square and (0.5,
// 0.5) only the edge at x = 1 lies to the right: one flip, inside.
bool Contains(const PlanPolygon& polygon, Vector2 point) {
    bool inside = false;
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Vector2 a = polygon[i], b = polygon[j];
        // Comparing both ends with the same strict test counts a vertex at the ray's height once,
        // not twice. It also skips horizontal edges, which keeps b.y - a.y from being zero in the
        // division.
        if ((a.y > point.y) != (b.y > point.y) && point.x < (b.x - a.x) * (point.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

Vector2 ClosestOnSegment(Vector2 a, Vector2 b, Vector2 p) {
    const Vector2 d = b - a;
    const float len2 = Vector2::Dot(d, d);
    // A segment of no length has no direction to project on, and dividing by len2 would give NaN.
    if (len2 <= 0.f) return a;
    return a + d * eng::Mathf::Clamp01(Vector2::Dot(p - a, d) / len2);
}

namespace {

bool InsideDisc(Vector2 p, Vector2 c, float r) { return (p - c).sqrMagnitude() < r * r; }

// Parameters t in (0, 1) where the segment p + (q - p) t crosses the circle, in increasing order.
std::vector<float> CircleCrossings(Vector2 p, Vector2 q, Vector2 c, float r) {
    // Putting the segment into the circle's equation gives a t² + b t + k = 0. From (-2,0) to
    // (2,0) with the unit circle at the origin: a = 16, b = -16, k = 3, disc = 64, so t = 0.25 and
    // 0.75.
    const Vector2 d = q - p, f = p - c;
    const float a = Vector2::Dot(d, d), b = 2.f * Vector2::Dot(d, f), k = Vector2::Dot(f, f) - r * r;
    const float disc = b * b - 4.f * a * k;
    std::vector<float> out;
    // A tangent (disc of zero) counts as no crossing: the segment touches the circle without going
    // in, and reporting a single t would flip the caller's inside state.
    if (a <= 0.f || disc <= 0.f) return out;
    const float s = std::sqrt(disc);
    // Since a is positive, the root with -s is the smaller one, which gives the increasing order
    // the caller needs to meet the entry before the exit.
    for (float t : {(-b - s) / (2.f * a), (-b + s) / (2.f * a)})
        if (t > 0.f && t < 1.f) out.push_back(t);
    return out;
}

// The arc from a to b going clockwise about c (the way that stays inside a counter-clockwise polygon
// whose boundary entered the disc at a and left it at b), without its two ends.
void AppendClockwiseArc(PlanPolygon& out, Vector2 c, float r, Vector2 a, Vector2 b, float maxStep) {
    const float a0 = std::atan2(a.y - c.y, a.x - c.x);
    const float a1 = std::atan2(b.y - c.y, b.x - c.x);
    // The difference of two atan2 results can be zero or negative; whole turns are added until the
    // clockwise sweep is positive. Equal angles therefore mean a full circle, not an empty arc.
    float sweep = a0 - a1;
    while (sweep <= 0.f) sweep += 2.f * eng::Mathf::PI;
    // Enough equal steps that none is longer along the arc than maxStep, which must be positive. A
    // quarter of a unit circle is 1.571 long; with maxStep 0.5 that makes 4 steps and 3 points
    // between the ends.
    const int steps = std::max(1, static_cast<int>(std::ceil(sweep * r / maxStep)));
    for (int k = 1; k < steps; ++k) {
        const float angle = a0 - sweep * static_cast<float>(k) / static_cast<float>(steps);
        out.push_back({c.x + r * std::cos(angle), c.y + r * std::sin(angle)});
    }
}

}  // namespace

// Walks the ring and replaces each stretch inside the disc by an arc. A disc of radius 1 on the
// corner (0,0) of the square from (0,0) to (2,2) gives (2,0), (2,2), (0,2), the entry (0,1), the
// arc's points and the exit (1,0). A disc that crosses no edge leaves the outline as it was, since
// one ring cannot describe a hole.
PlanPolygon SubtractDisc(const PlanPolygon& polygon, Vector2 centre, float radius, float maxStep) {
    const size_t n = polygon.size();
    // The walk has to begin at a vertex outside the disc, because `inside` starts as false and is
    // only flipped from there. The result therefore may begin at another vertex than the input
    // did.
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

// Ear clipping on a counter-clockwise ring. The triangles hold indices into the polygon as passed
// in, because `ring` shrinks while the points stay put. A square gives {3,0,1} and then {1,2,3};
// fewer than three points give nothing.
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
    // A corner can be cut off when it turns left by more than kFlat and no other remaining vertex
    // lies in its triangle. The >= tests make a vertex on the triangle's border block it too.
    auto isEar = [&](size_t i) {
        const size_t m = ring.size();
        const uint32_t ia = ring[(i + m - 1) % m], ib = ring[i], ic = ring[(i + 1) % m];
        const Vector2 a = polygon[ia], b = polygon[ib], c = polygon[ic];
        if (Cross2(b - a, c - b) <= kFlat) return false;
        for (uint32_t j : ring) {
            if (j == ia || j == ib || j == ic) continue;
            const Vector2 p = polygon[j];
            if (Cross2(b - a, p - a) >= 0.f && Cross2(c - b, p - b) >= 0.f && Cross2(a - c, p - c) >= 0.f) return false;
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
            // Triangles already clipped are thrown away as well, so a caller gets a whole
            // triangulation or an empty one.
            return {};
        }
        ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(flat));
    }
    if (ring.size() == 3 && corner(1) > kFlat) triangles.push_back({ring[0], ring[1], ring[2]});
    return triangles;
}

namespace {

// The part of a convex polygon on the side of the line x[axis] = bound that `keepBelow` names.
PlanPolygon ClipToHalfPlane(const PlanPolygon& in, int axis, float bound, bool keepBelow) {
    PlanPolygon out;
    auto value = [&](Vector2 p) { return axis == 0 ? p.x : p.y; };
    auto inside = [&](Vector2 p) { return keepBelow ? value(p) <= bound : value(p) >= bound; };
    for (size_t i = 0; i < in.size(); ++i) {
        const Vector2 p = in[i], q = in[(i + 1) % in.size()];
        if (inside(p)) out.push_back(p);
        // The two ends lie on different sides here, so value(q) - value(p) cannot be zero. When p
        // is exactly on the bound and q beyond it, the crossing repeats p; later steps have to put
        // up with such doubled points.
        if (inside(p) != inside(q)) {
            const float t = (bound - value(p)) / (value(q) - value(p));
            Vector2 x = p + (q - p) * t;
            (axis == 0 ? x.x : x.y) = bound;  // exactly on the cell's edge
            out.push_back(x);
        }
    }
    return out;
}

PlanPolygon ClipToRect(PlanPolygon polygon, const PlanRect& r) {
    polygon = ClipToHalfPlane(polygon, 0, r.min.x, false);
    polygon = ClipToHalfPlane(polygon, 0, r.max.x, true);
    polygon = ClipToHalfPlane(polygon, 1, r.min.y, false);
    return ClipToHalfPlane(polygon, 1, r.max.y, true);
}

// The grid fitted to a polygon's bounds, and what of the polygon's triangulation lies in each cell.
struct Grid {
    int nx = 0, nz = 0;
    Vector2 lo, hi;
    std::vector<std::vector<PlanPolygon>> pieces;  // per cell (row by row): the triangulation clipped to it
    std::vector<char> full;                        // per cell: the pieces fill it

    // The last edge returns hi itself, not a rounded sum, so the grid ends exactly on the bounds.
    // Neighbouring cells get their common edge from the same call and so agree on it to the last
    // bit.
    float EdgeX(int i) const { return i == nx ? hi.x : lo.x + (hi.x - lo.x) * static_cast<float>(i) / nx; }
    float EdgeZ(int j) const { return j == nz ? hi.y : lo.y + (hi.y - lo.y) * static_cast<float>(j) / nz; }
    PlanRect Cell(int i, int j) const { return {{EdgeX(i), EdgeZ(j)}, {EdgeX(i + 1), EdgeZ(j + 1)}}; }
    size_t Index(int i, int j) const {
        return static_cast<size_t>(j) * static_cast<size_t>(nx) + static_cast<size_t>(i);
    }
};

// The polygon must not be empty and cellSize must be positive; both callers check this first.
Grid CutOnGrid(const PlanPolygon& polygon, float cellSize) {
    Grid g;
    g.lo = g.hi = polygon[0];
    for (const Vector2& p : polygon) {
        g.lo = {std::min(g.lo.x, p.x), std::min(g.lo.y, p.y)};
        g.hi = {std::max(g.hi.x, p.x), std::max(g.hi.y, p.y)};
    }
    // cellSize is only a target: the count is rounded and the cells stretch to fit the bounds. A
    // width of 2.6 at size 1 gives 3 cells of about 0.867, and a width of 0.4 still gives one.
    g.nx = std::max(1, static_cast<int>(std::lround((g.hi.x - g.lo.x) / cellSize)));
    g.nz = std::max(1, static_cast<int>(std::lround((g.hi.y - g.lo.y) / cellSize)));

    std::vector<PlanTriangle> triangles;
    for (const auto& t : Triangulate(polygon)) triangles.push_back({polygon[t[0]], polygon[t[1]], polygon[t[2]]});
    const size_t cells = static_cast<size_t>(g.nx) * static_cast<size_t>(g.nz);
    g.pieces.resize(cells);
    g.full.assign(cells, 0);
    for (int j = 0; j < g.nz; ++j)
        for (int i = 0; i < g.nx; ++i) {
            const PlanRect r = g.Cell(i, j);
            auto& mine = g.pieces[g.Index(i, j)];
            float area2 = 0.f;
            for (const PlanTriangle& t : triangles) {
                const float tx0 = std::min({t[0].x, t[1].x, t[2].x}), tx1 = std::max({t[0].x, t[1].x, t[2].x});
                const float tz0 = std::min({t[0].y, t[1].y, t[2].y}), tz1 = std::max({t[0].y, t[1].y, t[2].y});
                if (tx1 <= r.min.x || tx0 >= r.max.x || tz1 <= r.min.y || tz0 >= r.max.y) continue;
                PlanPolygon piece = ClipToRect({t[0], t[1], t[2]}, r);
                if (piece.size() < 3) continue;
                const float a = SignedArea2(piece);
                if (a <= 0.f) continue;
                area2 += a;
                mine.push_back(std::move(piece));
            }
            // The triangles do not overlap, so their clipped areas add up to the covered part. The
            // small tolerance absorbs rounding: a 1 by 1 cell has a doubled area of 2 and counts
            // as full from 1.9998.
            const float cellArea2 = 2.f * (r.max.x - r.min.x) * (r.max.y - r.min.y);
            g.full[g.Index(i, j)] = area2 >= cellArea2 * (1.f - 1e-4f);
        }
    return g;
}

// Fans out from the first vertex, which is right only for convex pieces. The strict test drops the
// empty triangles that doubled or collinear points would make.
void AppendFan(const PlanPolygon& piece, std::vector<PlanTriangle>& out) {
    for (size_t v = 1; v + 1 < piece.size(); ++v)
        if (Cross2(piece[v] - piece[0], piece[v + 1] - piece[0]) > 0.f)
            out.push_back({piece[0], piece[v], piece[v + 1]});
}

}  // namespace

std::vector<PlanTriangle> TriangulateOnGrid(const PlanPolygon& polygon, float cellSize) {
    std::vector<PlanTriangle> out;
    // Written as a negated comparison so that a NaN cell size is turned away too.
    if (polygon.size() < 3 || !(cellSize > 0.f)) return out;
    const Grid g = CutOnGrid(polygon, cellSize);
    for (int j = 0; j < g.nz; ++j)
        for (int i = 0; i < g.nx; ++i) {
            const PlanRect r = g.Cell(i, j);
            if (g.full[g.Index(i, j)]) {
                const Vector2 a = r.min, b{r.max.x, r.min.y}, c = r.max, d{r.min.x, r.max.y};
                out.push_back({a, b, c});
                out.push_back({a, c, d});
                continue;
            }
            if (g.pieces[g.Index(i, j)].empty()) continue;
            // The outline itself clipped to the cell, so that its vertices on the cell's edges are only the
            // corners and where the outline crosses them, as in the neighbouring cell.
            const PlanPolygon part = ClipToRect(polygon, r);
            float pieceArea2 = 0.f;
            for (const PlanPolygon& p : g.pieces[g.Index(i, j)]) pieceArea2 += SignedArea2(p);
            std::vector<PlanTriangle> own;
            if (part.size() >= 3)
                for (const auto& t : Triangulate(part)) own.push_back({part[t[0]], part[t[1]], part[t[2]]});
            float ownArea2 = 0.f;
            for (const PlanTriangle& t : own) ownArea2 += Cross2(t[1] - t[0], t[2] - t[0]);
            // The clipped pieces give the true area to check against. If the outline's own
            // triangulation failed it is empty, its area is 0, and the pieces are used.
            if (std::fabs(ownArea2 - pieceArea2) <= 1e-3f * std::max(pieceArea2, 1e-6f)) {
                out.insert(out.end(), own.begin(), own.end());
            } else {
                // A cell the outline splits in two: its pieces of the whole triangulation instead.
                for (const PlanPolygon& p : g.pieces[g.Index(i, j)]) AppendFan(p, out);
            }
        }
    return out;
}

// Gives boxes for the cells well inside the outline and triangles for the rest. On a 4 by 3 grid
// where only the corner cell (3,2) is not full, that cell and its three neighbours become
// triangles; the others merge into a 4 by 1 and a 2 by 2 box.
CellCover CoverByCells(const PlanPolygon& polygon, float cellSize) {
    CellCover cover;
    if (polygon.size() < 3 || !(cellSize > 0.f)) return cover;
    const Grid g = CutOnGrid(polygon, cellSize);
    const int nx = g.nx, nz = g.nz;
    const size_t cells = g.full.size();
    const auto& full = g.full;
    const auto& pieces = g.pieces;
    auto edgeX = [&](int i) { return g.EdgeX(i); };
    auto edgeZ = [&](int j) { return g.EdgeZ(j); };
    // A cell stays a box only when its neighbours inside the grid are full too.
    std::vector<char> boxed(cells, 0);
    for (int j = 0; j < nz; ++j)
        for (int i = 0; i < nx; ++i) {
            bool ok = full[static_cast<size_t>(j) * nx + i];
            for (int dj = -1; dj <= 1 && ok; ++dj)
                for (int di = -1; di <= 1 && ok; ++di) {
                    const int x = i + di, z = j + dj;
                    // Neighbours beyond the grid are not asked, so a full cell at the edge of the
                    // bounds can still be boxed.
                    if (x >= 0 && x < nx && z >= 0 && z < nz) ok = full[static_cast<size_t>(z) * nx + x];
                }
            boxed[static_cast<size_t>(j) * nx + i] = ok;
        }
    // Boxed cells merged greedily: a run along x, then grown along z while the rows below match.
    std::vector<char> used(cells, 0);
    auto free = [&](int i, int j) {
        const size_t k = static_cast<size_t>(j) * nx + i;
        return boxed[k] && !used[k];
    };
    for (int j = 0; j < nz; ++j)
        for (int i = 0; i < nx; ++i) {
            if (!free(i, j)) continue;
            int i1 = i;
            while (i1 + 1 < nx && free(i1 + 1, j)) ++i1;
            int j1 = j;
            for (bool grow = true; grow && j1 + 1 < nz;) {
                // The run grows by a row only if that row is free along its whole length, which
                // keeps the merged area a rectangle.
                for (int x = i; x <= i1 && grow; ++x) grow = free(x, j1 + 1);
                if (grow) ++j1;
            }
            // Marking the cells as used keeps later runs off them, so no two boxes overlap.
            for (int z = j; z <= j1; ++z)
                for (int x = i; x <= i1; ++x) used[static_cast<size_t>(z) * nx + x] = 1;
            cover.rects.push_back({{edgeX(i), edgeZ(j)}, {edgeX(i1 + 1), edgeZ(j1 + 1)}});
        }
    for (size_t k = 0; k < cells; ++k)
        if (!boxed[k])
            for (const PlanPolygon& piece : pieces[k]) AppendFan(piece, cover.triangles);
    return cover;
}

}  // namespace feltline::content
