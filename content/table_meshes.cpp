/*
 * Builds the meshes of the table and its markings from plan outlines and measurements: flat and
 * extruded polygons, cushions, pocket liners, strips, facing quads and ribbons. Each public
 * function makes a new mesh, fills it through AddVertex, AddTriangle and AddQuad, and returns it;
 * no state is kept between calls. A plan point's y becomes the mesh's z, and y is height. Callers
 * of the helpers say which way a face looks, and AddTriangle picks the winding to suit.
 */
#include "content/table_meshes.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace feltline::content {

using eng::Mesh;
using eng::Vector2;
using eng::Vector3;

namespace {

constexpr float kSmoothTurnDegrees = 35.f;  // walls meeting at a smaller turn are shaded as one surface

std::shared_ptr<Mesh> NewMesh(const char* name) {
    auto m = std::make_shared<Mesh>();
    m->name = name;
    return m;
}

// The three arrays grow together, so one index fits them all. Nothing is merged here: a corner
// where normals or texture coordinates differ needs a vertex for each.
uint32_t AddVertex(Mesh& m, Vector3 p, Vector3 n, Vector2 uv) {
    m.vertices.push_back(p);
    m.normals.push_back(n);
    m.uv.push_back(uv);
    return static_cast<uint32_t>(m.vertices.size() - 1);
}

// A triangle whose front faces along `outward`.
void AddTriangle(Mesh& m, uint32_t a, uint32_t b, uint32_t c, Vector3 outward) {
    const Vector3 n = Vector3::Cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
    // The cross product points to the side from which a, b, c is the front. With a = (0,0,0), b =
    // (0,0,1), c = (1,0,0) it is (0,1,0), so an upward face keeps the order and a downward one
    // swaps b and c. `outward` need not be exact or of unit length, only on the right side.
    if (Vector3::Dot(n, outward) >= 0.f) m.triangles.insert(m.triangles.end(), {a, b, c});
    else m.triangles.insert(m.triangles.end(), {a, c, b});
}

// A quad a-b-d-c (a, b one edge; c, d the opposite edge, c across from a).
void AddQuad(Mesh& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d, Vector3 outward) {
    // The quad is split along b-c, with d diagonally opposite a. Corners passed in ring order
    // would give two overlapping triangles.
    AddTriangle(m, a, b, c, outward);
    AddTriangle(m, b, d, c, outward);
}

Vector3 AtHeight(Vector2 plan, float y) { return {plan.x, y, plan.y}; }

// Outward normal in plan of the edge a -> b of a counter-clockwise polygon.
Vector2 EdgeNormal(Vector2 a, Vector2 b) {
    // For the edge (0,0) to (1,0), with the polygon above it, this gives (0,-1), which points out.
    // A clockwise outline would turn the normals, and with them the walls, inwards.
    const Vector2 d = (b - a).normalized();
    return {d.y, -d.x};
}

void AddTopFace(Mesh& m, const PlanPolygon& polygon, float y, float uvTile) {
    // Triangulate counts from the polygon's first point, so its indices are shifted by the
    // vertices that the mesh already has.
    const auto first = static_cast<uint32_t>(m.vertices.size());
    for (const Vector2& p : polygon) AddVertex(m, AtHeight(p, y), Vector3::up(), p / uvTile);
    for (const auto& t : Triangulate(polygon)) AddTriangle(m, first + t[0], first + t[1], first + t[2], Vector3::up());
}

// The top cut on a grid of cells (see TriangulateOnGrid).
void AddCellTopFace(Mesh& m, const PlanPolygon& polygon, float y, float uvTile, float cell) {
    // The triangles come as positions, so corners are matched by their exact coordinates. Equal
    // ones share a vertex; a difference in the last bit gives a second vertex. The 0 put in by
    // try_emplace is replaced at once by the real index.
    std::map<std::pair<float, float>, uint32_t> shared;
    auto vertex = [&](Vector2 p) {
        const auto [at, added] = shared.try_emplace({p.x, p.y}, 0u);
        if (added) at->second = AddVertex(m, AtHeight(p, y), Vector3::up(), p / uvTile);
        return at->second;
    };
    for (const PlanTriangle& t : TriangulateOnGrid(polygon, cell))
        AddTriangle(m, vertex(t[0]), vertex(t[1]), vertex(t[2]), Vector3::up());
}

}  // namespace

// A `maxCell` of 0 or less leaves the face uncut, with the outline's points as its only vertices.
std::shared_ptr<Mesh> FlatPolygonMesh(const PlanPolygon& polygon, float y, float uvTile, float maxCell) {
    auto m = NewMesh("FlatPolygon");
    if (maxCell > 0.f) AddCellTopFace(*m, polygon, y, uvTile, maxCell);
    else AddTopFace(*m, polygon, y, uvTile);
    return m;
}

// Makes walls and, on request, a top, but no bottom face. The outline must run counter-clockwise
// (see EdgeNormal). The top has vertices of its own, so the edge between it and the walls stays
// sharp.
std::shared_ptr<Mesh> ExtrudedPolygonMesh(const PlanPolygon& polygon, float yBottom, float yTop, float uvTile,
                                          bool withTop, const EdgeFilter& walls, float maxCell) {
    auto m = NewMesh("ExtrudedPolygon");
    if (withTop && maxCell > 0.f) AddCellTopFace(*m, polygon, yTop, uvTile, maxCell);
    else if (withTop) AddTopFace(*m, polygon, yTop, uvTile);
    const size_t n = polygon.size();
    const float cosSmooth = std::cos(kSmoothTurnDegrees * eng::Mathf::Deg2Rad);
    // Length along the outline so far. Texture u comes from it, so the pattern runs on from wall
    // to wall.
    float run = 0.f;
    for (size_t i = 0; i < n; ++i) {
        const Vector2 a = polygon[i], b = polygon[(i + 1) % n];
        // Adding n before taking 1 away keeps the unsigned index from wrapping below zero at i =
        // 0.
        const Vector2 prev = polygon[(i + n - 1) % n], next = polygon[(i + 2) % n];
        const Vector2 normal = EdgeNormal(a, b);
        if (walls && !walls(a, b)) {
            // A wall left out still counts towards the run, so the walls after it keep their
            // texture position whatever the filter drops.
            run += Vector2::Distance(a, b);
            continue;
        }
        // Arcs drawn as many short walls shade smoothly; real corners stay sharp.
        auto blend = [&](Vector2 other) {
            // The cosine of 35 degrees is about 0.82. Walls that turn by 10 degrees give 0.98 and
            // are blended; a square corner gives 0 and keeps the wall's own normal.
            return Vector2::Dot(normal, other) > cosSmooth ? (normal + other).normalized() : normal;
        };
        // The neighbouring wall works out the same sum for the corner they share, so both sides
        // get one normal and no crease shows.
        const Vector2 na = blend(EdgeNormal(prev, a)), nb = blend(EdgeNormal(b, next));
        const float length = Vector2::Distance(a, b);
        const float u0 = run / uvTile, u1 = (run + length) / uvTile;
        const float v0 = 0.f, v1 = (yTop - yBottom) / uvTile;
        // A wall 2.5 long with cells of 1 is cut into 3 pieces of about 0.83. The minimum of 1
        // keeps the division below from being 0 / 0 on a wall without length.
        const int pieces = maxCell > 0.f ? std::max(1, static_cast<int>(std::ceil(length / maxCell))) : 1;
        uint32_t lastBottom = 0, lastTop = 0;
        for (int k = 0; k <= pieces; ++k) {
            const float f = static_cast<float>(k) / static_cast<float>(pieces);
            const Vector2 p = a + (b - a) * f;
            // A mix of two unit vectors is shorter than one, so it is brought back to unit length.
            const Vector3 n = AtHeight((na + (nb - na) * f).normalized(), 0.f);
            const float u = u0 + (u1 - u0) * f;
            const uint32_t bottom = AddVertex(*m, AtHeight(p, yBottom), n, {u, v0});
            const uint32_t top = AddVertex(*m, AtHeight(p, yTop), n, {u, v1});
            // The first pass only lays down the starting pair of vertices. The wall's flat normal
            // decides the facing; the blended ones serve the shading alone.
            if (k > 0) AddQuad(*m, lastBottom, bottom, lastTop, top, AtHeight(normal, 0.f));
            lastBottom = bottom;
            lastTop = top;
        }
        run += length;
    }
    return m;
}

std::shared_ptr<Mesh> CushionMesh(const CushionLayout& cushion, const TableLayout& table, float uvTile) {
    const TableMeasurements& tm = table.measurements();
    // `depth` divides the distances below, so it must not be zero.
    const float depth = tm.cushionDepth, cloth = table.clothHeight();
    // The profile across the cushion: (distance back from the nose line, height above the cloth). The
    // rubber is undercut below its nose and slopes up to the top.
    const Vector2 profile[] = {
        {0.12f, 0.f}, {0.f, tm.noseHeight}, {0.35f, tm.railHeight}, {depth, tm.railHeight}, {depth, 0.f}};
    constexpr int kPoints = 5;
    // Plan ends of the cushion at a given distance back from the nose: on the two jaws.
    auto startAt = [&](float d) { return cushion.noseStart + (cushion.backStart - cushion.noseStart) * (d / depth); };
    // Both functions go straight from the nose line at 0 to the back line at `depth`. With a depth
    // of 0.7, a distance of 0.35 lands halfway along the jaw.
    auto endAt = [&](float d) { return cushion.noseEnd + (cushion.backEnd - cushion.noseEnd) * (d / depth); };
    const Vector2 along = (cushion.noseEnd - cushion.noseStart).normalized();
    const Vector2 centrePlan = (cushion.noseStart + cushion.noseEnd + cushion.backStart + cushion.backEnd) * 0.25f;
    // A point inside the cushion. Normals are turned to point away from it, so it doesn't matter
    // in which direction the layout runs.
    const Vector3 centre = AtHeight(centrePlan, cloth + tm.railHeight * 0.5f);

    auto m = NewMesh("Cushion");
    float profileRun = 0.f;
    // The faces along the cushion (the bottom, lying on the cloth, is left out).
    for (int k = 0; k + 1 < kPoints; ++k) {
        // Four faces come out of five points: the undercut, the slope up to the top, the top and
        // the back. Each has its own four vertices, so the edges between them stay sharp.
        const Vector2 p = profile[k], q = profile[k + 1];
        const Vector2 s0 = startAt(p.x), e0 = endAt(p.x), s1 = startAt(q.x), e1 = endAt(q.x);
        const Vector3 a = AtHeight(s0, cloth + p.y), b = AtHeight(e0, cloth + p.y);
        const Vector3 c = AtHeight(s1, cloth + q.y), d = AtHeight(e1, cloth + q.y);
        Vector3 normal = Vector3::Cross(b - a, c - a).normalized();
        const Vector3 middle = (a + b + c + d) * 0.25f;
        if (Vector3::Dot(normal, middle - centre) < 0.f) normal = -normal;
        const float step = Vector2::Distance(p, q);
        auto uvOf = [&](Vector2 plan, float run) {
            // u is measured along the nose line and not from the end of each edge. The slanted
            // jaws therefore cut the pattern off instead of skewing it, and a back corner may get
            // a negative u. v continues from face to face through profileRun.
            return Vector2(Vector2::Dot(plan - cushion.noseStart, along) / uvTile, run / uvTile);
        };
        const uint32_t ia = AddVertex(*m, a, normal, uvOf(s0, profileRun));
        const uint32_t ib = AddVertex(*m, b, normal, uvOf(e0, profileRun));
        const uint32_t ic = AddVertex(*m, c, normal, uvOf(s1, profileRun + step));
        const uint32_t id = AddVertex(*m, d, normal, uvOf(e1, profileRun + step));
        AddQuad(*m, ia, ib, ic, id, normal);
        profileRun += step;
    }
    // The two ends, cut along the jaws.
    for (bool atStart : {true, false}) {
        Vector3 points[kPoints];
        Vector3 middle;
        for (int k = 0; k < kPoints; ++k) {
            const Vector2 plan = atStart ? startAt(profile[k].x) : endAt(profile[k].x);
            points[k] = AtHeight(plan, cloth + profile[k].y);
            middle += points[k] / static_cast<float>(kPoints);
        }
        // The jaw is a straight line in plan, so all five points lie in one upright plane and the
        // first three give the normal for the whole end.
        Vector3 normal = Vector3::Cross(points[1] - points[0], points[2] - points[0]).normalized();
        if (Vector3::Dot(normal, middle - centre) < 0.f) normal = -normal;
        const auto first = static_cast<uint32_t>(m->vertices.size());
        for (int k = 0; k < kPoints; ++k)
            AddVertex(*m, points[k], normal, Vector2(profile[k].x, profile[k].y) / uvTile);
        // A fan from the first point: 0-1-2, 0-2-3 and 0-3-4.
        for (int k = 1; k + 1 < kPoints; ++k)
            AddTriangle(*m, first, first + static_cast<uint32_t>(k), first + static_cast<uint32_t>(k + 1), normal);
    }
    return m;
}

// An open tube seen from inside, from y = 0 down to -depth, closed by a floor. It needs at least
// three segments: with two, the normals of a segment cancel out and no longer tell which side is
// the front.
std::shared_ptr<Mesh> PocketLinerMesh(float radius, float depth, int segments) {
    auto m = NewMesh("PocketLiner");
    const float twoPi = 2.f * eng::Mathf::PI;
    for (int i = 0; i < segments; ++i) {
        const float t0 = twoPi * static_cast<float>(i) / segments, t1 = twoPi * static_cast<float>(i + 1) / segments;
        // The normals point at the axis, and a point on the wall is the normal reversed times the
        // radius: angle 0 gives the normal (0,0,-1) and the point (0,0,radius).
        const Vector3 n0(-std::sin(t0), 0.f, -std::cos(t0)), n1(-std::sin(t1), 0.f, -std::cos(t1));
        const float u0 = static_cast<float>(i) / segments, u1 = static_cast<float>(i + 1) / segments;
        // Segments don't share vertices, but the normals at their common edge are equal, so the
        // wall looks round. It also lets u reach 1 at the end, where a shared vertex would have to
        // be 0 as well.
        const uint32_t a = AddVertex(*m, -n0 * radius + Vector3(0, -depth, 0), n0, {u0, 0.f});
        const uint32_t b = AddVertex(*m, -n1 * radius + Vector3(0, -depth, 0), n1, {u1, 0.f});
        const uint32_t c = AddVertex(*m, -n0 * radius, n0, {u0, 1.f});
        const uint32_t d = AddVertex(*m, -n1 * radius, n1, {u1, 1.f});
        AddQuad(*m, a, b, c, d, (n0 + n1) * 0.5f);
    }
    // The floor has its own vertices with upward normals, which keeps the corner at the wall
    // sharp. Its texture coordinates map the circle into the unit square.
    const uint32_t centre = AddVertex(*m, {0.f, -depth, 0.f}, Vector3::up(), {0.5f, 0.5f});
    for (int i = 0; i < segments; ++i) {
        const float t0 = twoPi * static_cast<float>(i) / segments, t1 = twoPi * static_cast<float>(i + 1) / segments;
        const Vector3 p0(radius * std::sin(t0), -depth, radius * std::cos(t0));
        const Vector3 p1(radius * std::sin(t1), -depth, radius * std::cos(t1));
        const uint32_t a = AddVertex(*m, p0, Vector3::up(), {0.5f + 0.5f * std::sin(t0), 0.5f + 0.5f * std::cos(t0)});
        const uint32_t b = AddVertex(*m, p1, Vector3::up(), {0.5f + 0.5f * std::sin(t1), 0.5f + 0.5f * std::cos(t1)});
        AddTriangle(*m, centre, a, b, Vector3::up());
    }
    return m;
}

// Lies flat at y = 0, centred on x, and runs from z = 0 to `length`. The texture is laid over it
// once whatever its size, and unequal widths make it taper.
std::shared_ptr<Mesh> StripMesh(float startWidth, float endWidth, float length) {
    auto m = NewMesh("Strip");
    const uint32_t a = AddVertex(*m, {-startWidth * 0.5f, 0.f, 0.f}, Vector3::up(), {0.f, 0.f});
    const uint32_t b = AddVertex(*m, {startWidth * 0.5f, 0.f, 0.f}, Vector3::up(), {1.f, 0.f});
    const uint32_t c = AddVertex(*m, {-endWidth * 0.5f, 0.f, length}, Vector3::up(), {0.f, 1.f});
    const uint32_t d = AddVertex(*m, {endWidth * 0.5f, 0.f, length}, Vector3::up(), {1.f, 1.f});
    AddQuad(*m, a, b, c, d, Vector3::up());
    return m;
}

// Stands upright in the x-y plane around the origin, with its front towards Vector3::forward().
std::shared_ptr<Mesh> FacingQuadMesh(float size) {
    auto m = NewMesh("FacingQuad");
    const float h = size * 0.5f;
    const uint32_t a = AddVertex(*m, {-h, -h, 0.f}, Vector3::forward(), {0.f, 0.f});
    const uint32_t b = AddVertex(*m, {h, -h, 0.f}, Vector3::forward(), {1.f, 0.f});
    const uint32_t c = AddVertex(*m, {-h, h, 0.f}, Vector3::forward(), {0.f, 1.f});
    const uint32_t d = AddVertex(*m, {h, h, 0.f}, Vector3::forward(), {1.f, 1.f});
    AddQuad(*m, a, b, c, d, Vector3::forward());
    return m;
}

std::shared_ptr<Mesh> PolylineRibbonMesh(const PlanPolygon& points, float width) {
    auto m = NewMesh("Ribbon");
    const size_t n = points.size();
    // One point has no direction, so the mesh comes back empty but not null.
    if (n < 2) return m;
    uint32_t prevLeft = 0, prevRight = 0;
    for (size_t i = 0; i < n; ++i) {
        // An end point has a segment on one side only; the missing one counts as zero, and the sum
        // below is then the direction of the other.
        const Vector2 in = i > 0 ? (points[i] - points[i - 1]).normalized() : Vector2();
        const Vector2 out = i + 1 < n ? (points[i + 1] - points[i]).normalized() : Vector2();
        const Vector2 direction = (in + out).normalized();
        // The offset is square to the mean direction and is not lengthened at bends, so the ribbon
        // narrows there: at a square bend to cos 45 = 0.71 of its width.
        const Vector2 side(-direction.y, direction.x);
        const uint32_t left =
            AddVertex(*m, AtHeight(points[i] + side * (width * 0.5f), 0.f), Vector3::up(), {0.f, 0.f});
        const uint32_t right =
            AddVertex(*m, AtHeight(points[i] - side * (width * 0.5f), 0.f), Vector3::up(), {1.f, 0.f});
        if (i > 0) AddQuad(*m, prevLeft, prevRight, left, right, Vector3::up());
        prevLeft = left;
        prevRight = right;
    }
    return m;
}

}  // namespace feltline::content
