/*
 * Builds the primitive shapes and looks after the data derived from a mesh: normals, bounds and
 * the check that its arrays agree. The shapes are put together by AddGrid, for surfaces over (u,
 * v), and AddFan, for flat caps; both append to the mesh, so one shape can combine several calls.
 * The mesh's version links this to the drawing side: cached bounds and the GPU copy are both
 * refreshed when it differs from the one they were made from.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <functional>

#include "engine/core/log.h"
#include "engine/render/gpu.h"

namespace eng {

namespace {
constexpr float kTwoPi = 2.f * Mathf::PI;
constexpr int kMinimumSegments = 3;

struct SurfacePoint {
    Vector3 position;
    Vector3 normal;
};

// A (columns x rows) grid of quads over (u, v) in [0, 1]^2; `at` gives the point of (u, v). Two triangles
// a quad, wound so that Cross(d/du, d/dv) is the front.
void AddGrid(Mesh& mesh, int columns, int rows, const std::function<SurfacePoint(float, float)>& at) {
    // Indices are offset by the vertices already present, which lets Box add six grids to one
    // mesh.
    const auto first = static_cast<uint32_t>(mesh.vertices.size());
    for (int j = 0; j <= rows; ++j)
        for (int i = 0; i <= columns; ++i) {
            // Both loops include their upper end, so u and v reach exactly 1. On a closed shape
            // the last column repeats the positions of the first, with u = 1 instead of 0, so the
            // texture does not run backwards across the seam.
            const float u = static_cast<float>(i) / columns, v = static_cast<float>(j) / rows;
            const SurfacePoint p = at(u, v);
            mesh.vertices.push_back(p.position);
            mesh.normals.push_back(p.normal);
            mesh.uv.emplace_back(u, v);
        }
    const auto stride = static_cast<uint32_t>(columns + 1);
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i) {
            // With 2 columns and 1 row the stride is 3; the quad at i = 1 has a = 1, b = 2, c = 4,
            // d = 5 and gives triangles (1, 2, 4) and (2, 5, 4).
            const uint32_t a = first + static_cast<uint32_t>(j) * stride + static_cast<uint32_t>(i);
            const uint32_t b = a + 1, c = a + stride, d = c + 1;
            mesh.triangles.insert(mesh.triangles.end(), {a, b, c, b, d, c});
        }
}

// A flat disc as a fan round `centre`; `rim(t)` gives the rim point at t in [0, 1]; `facing` the normal.
// When the rim runs counter-clockwise about the normal (by the right-hand rule of Cross) the fan keeps
// that order, otherwise it is reversed.
void AddFan(Mesh& mesh, Vector3 centre, Vector3 facing, int segments, const std::function<Vector3(float)>& rim) {
    const auto first = static_cast<uint32_t>(mesh.vertices.size());
    mesh.vertices.push_back(centre);
    mesh.normals.push_back(facing);
    mesh.uv.emplace_back(0.5f, 0.5f);
    for (int i = 0; i <= segments; ++i) {
        const Vector3 p = rim(static_cast<float>(i) / segments);
        mesh.vertices.push_back(p);
        mesh.normals.push_back(facing);
        const Vector3 d = (p - centre).normalized();
        // Any planar mapping will do for a cap: project on two axes perpendicular to the normal.
        const Vector3 side =
            Vector3::Cross(facing, std::fabs(facing.y) < 0.9f ? Vector3::up() : Vector3::forward()).normalized();
        // The helper axis above switches to forward when the normal is nearly vertical, since a
        // cross product with a parallel vector is zero and would give no side axis.
        const Vector3 other = Vector3::Cross(facing, side);
        mesh.uv.emplace_back(0.5f + 0.5f * Vector3::Dot(d, side), 0.5f + 0.5f * Vector3::Dot(d, other));
    }
    // The first two rim points decide the order for the whole fan. They need a rim of non-zero
    // radius and at least 3 segments: with 2 they lie opposite each other and the cross product
    // vanishes.
    const Vector3 a = mesh.vertices[first + 1] - centre, b = mesh.vertices[first + 2] - centre;
    const bool keep = Vector3::Dot(Vector3::Cross(a, b), facing) > 0.f;
    for (int i = 0; i < segments; ++i) {
        const uint32_t p = first + 1 + static_cast<uint32_t>(i), q = p + 1;
        if (keep) mesh.triangles.insert(mesh.triangles.end(), {first, p, q});
        else mesh.triangles.insert(mesh.triangles.end(), {first, q, p});
    }
}

std::shared_ptr<Mesh> Named(std::string name) {
    auto m = std::make_shared<Mesh>();
    m->name = std::move(name);
    return m;
}
}  // namespace

Mesh::~Mesh() { gpu::ReleaseMesh(gpu_); }

void Mesh::RecalculateNormals() {
    // Sized and zeroed before IsValid, so an old normal array of the wrong length does not fail
    // the check, and the sums below start from nothing.
    normals.assign(vertices.size(), Vector3::zero());
    if (!IsValid()) return;
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const uint32_t a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
        // Left unnormalised on purpose of weighting: its length is twice the triangle's area, so
        // large triangles pull a shared vertex's normal more than small ones. Vertices at one
        // position but with different indices are not merged, so seams and box edges stay
        // separate.
        const Vector3 n = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vector3& n : normals) n = n.normalized();
    // Changes the version that BindMesh compares, so the new normals reach the GPU at the next
    // bind.
    MarkModified();
}

const Mesh::Bounds& Mesh::CachedBounds() const {
    Bounds& b = bounds_;
    // The data pointer and count catch a vertex array that was reallocated or resized. Moving a
    // vertex in place alters neither, so such an edit is noticed through the version alone.
    if (b.version == version_ && b.data == vertices.data() && b.count == vertices.size()) return b;
    b.version = version_;
    b.data = vertices.data();
    b.count = vertices.size();
    // Starting from the first vertex keeps the origin out of the box: a single vertex at (5, 5, 5)
    // gives that point as both min and max. An empty mesh gets a default vector for both.
    b.min = b.max = vertices.empty() ? Vector3() : vertices[0];
    for (const Vector3& v : vertices) {
        b.min = {std::min(b.min.x, v.x), std::min(b.min.y, v.y), std::min(b.min.z, v.z)};
        b.max = {std::max(b.max.x, v.x), std::max(b.max.y, v.y), std::max(b.max.z, v.z)};
    }
    return b;
}

Vector3 Mesh::boundsMin() const { return CachedBounds().min; }

Vector3 Mesh::boundsMax() const { return CachedBounds().max; }

// Empty normals or UVs pass, as does a mesh with no data at all. Each failing call logs again, and
// the last check walks every index, so callers should not run it per frame.
bool Mesh::IsValid() const {
    if (triangles.size() % 3 != 0) {
        Log::Error("Mesh '", name, "': ", triangles.size(), " triangle indices is not a multiple of 3");
        return false;
    }
    if (!normals.empty() && normals.size() != vertices.size()) {
        Log::Error("Mesh '", name, "': ", normals.size(), " normals for ", vertices.size(), " vertices");
        return false;
    }
    if (!uv.empty() && uv.size() != vertices.size()) {
        Log::Error("Mesh '", name, "': ", uv.size(), " UVs for ", vertices.size(), " vertices");
        return false;
    }
    for (uint32_t i : triangles)
        if (i >= vertices.size()) {
            Log::Error("Mesh '", name, "': index ", i, " beyond its ", vertices.size(), " vertices");
            return false;
        }
    return true;
}

std::shared_ptr<Mesh> Mesh::Sphere(float radius, int longitudeSegments, int latitudeSegments) {
    auto m = Named("Sphere");
    // Two latitude bands are the least that give a ring between the poles; with one, every vertex
    // would sit on a pole.
    AddGrid(*m, std::max(longitudeSegments, kMinimumSegments), std::max(latitudeSegments, 2),
            [radius](float u, float v) {
                // Latitude runs from -90 degrees at v = 0 to 90 at v = 1. At the poles the ring
                // shrinks to a point, so a whole row of vertices shares one position, each with
                // its own u.
                const float longitude = kTwoPi * u, latitude = Mathf::PI * (v - 0.5f);
                const float ring = std::cos(latitude);
                const Vector3 n(-ring * std::sin(longitude), std::sin(latitude), -ring * std::cos(longitude));
                return SurfacePoint{n * radius, n};
            });
    return m;
}

std::shared_ptr<Mesh> Mesh::Box(Vector3 size) {
    auto m = Named("Box");
    const Vector3 half = size * 0.5f;
    const Vector3 faces[] = {Vector3::right(), Vector3::left(),    Vector3::up(),
                             Vector3::down(),  Vector3::forward(), Vector3::back()};
    for (const Vector3& n : faces) {
        // v must not be parallel to the normal, hence forward for the top and bottom faces. Taking
        // u as Cross(v, n) makes Cross(u, v) equal n, the front that AddGrid winds for. Each face
        // has its own 4 vertices, 24 in all, which keeps the edges sharp.
        const Vector3 v = std::fabs(n.y) > 0.5f ? Vector3::forward() : Vector3::up();
        const Vector3 u = Vector3::Cross(v, n);
        AddGrid(*m, 1, 1, [&](float s, float t) {
            // p is a corner of a cube from -1 to 1, then scaled by the half size: for size (2, 4,
            // 6), corner (1, 1, -1) becomes (1, 2, -3).
            const Vector3 p = n + u * (2.f * s - 1.f) + v * (2.f * t - 1.f);
            return SurfacePoint{Vector3::Scale(p, half), n};
        });
    }
    return m;
}

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int segments) {
    auto m = Named("Cylinder");
    segments = std::max(segments, kMinimumSegments);
    const float half = height * 0.5f;
    auto rimAt = [radius](float t, float y) {
        return Vector3(radius * std::sin(kTwoPi * t), y, radius * std::cos(kTwoPi * t));
    };
    AddGrid(*m, segments, 1, [&](float u, float v) {
        const Vector3 p = rimAt(u, -half + height * v);
        return SurfacePoint{p, Vector3(p.x, 0.f, p.z).normalized()};
    });
    // The caps have their own rim vertices because their normals differ from the side's. Both rims
    // run the same way round, so AddFan keeps the order for the top and reverses it for the
    // bottom.
    AddFan(*m, {0.f, half, 0.f}, Vector3::up(), segments, [&](float t) { return rimAt(t, half); });
    AddFan(*m, {0.f, -half, 0.f}, Vector3::down(), segments, [&](float t) { return rimAt(t, -half); });
    return m;
}

std::shared_ptr<Mesh> Mesh::TaperedCylinder(float startRadius, float endRadius, float length, int segments) {
    auto m = Named("TaperedCylinder");
    segments = std::max(segments, kMinimumSegments);
    // The side's normal leans toward the narrow end by the slope of the taper.
    const float slope = length != 0.f ? (startRadius - endRadius) / length : 0.f;
    auto rimAt = [](float t, float r, float z) {
        return Vector3(r * std::cos(kTwoPi * t), r * std::sin(kTwoPi * t), z);
    };
    AddGrid(*m, segments, 1, [&](float u, float v) {
        const Vector3 p = rimAt(u, startRadius + (endRadius - startRadius) * v, length * v);
        // With radii 2 and 1 over length 4 the slope is 0.25: the normal (1, 0, 0.25) is
        // perpendicular to the side's direction (-1, 0, 4).
        return SurfacePoint{p, Vector3(std::cos(kTwoPi * u), std::sin(kTwoPi * u), slope).normalized()};
    });
    // An end of radius 0 is a cone's tip: a fan there would have no area and no usable winding, so
    // it gets no cap.
    if (endRadius > 0.f)
        AddFan(*m, {0.f, 0.f, length}, Vector3::forward(), segments,
               [&](float t) { return rimAt(t, endRadius, length); });
    if (startRadius > 0.f)
        AddFan(*m, Vector3::zero(), Vector3::back(), segments, [&](float t) { return rimAt(t, startRadius, 0.f); });
    return m;
}

std::shared_ptr<Mesh> Mesh::Plane(float width, float depth, float maxCell) {
    auto m = Named("Plane");
    auto cells = [&](float side) {
        // Rounds up so that no cell is longer than maxCell, with at least one cell for a side of
        // 0. Width 10, depth 4 and maxCell 3 give 4 cells along x and 2 along z, 15 vertices. A
        // maxCell of 0 or less turns the splitting off.
        return maxCell > 0.f ? std::max(1, static_cast<int>(std::ceil(std::fabs(side) / maxCell))) : 1;
    };
    // Columns run along +z and rows along +x so that Cross(d/du, d/dv) is +y; UV is swapped to match.
    AddGrid(*m, cells(depth), cells(width), [&](float s, float t) {
        return SurfacePoint{Vector3(width * (t - 0.5f), 0.f, depth * (s - 0.5f)), Vector3::up()};
    });
    for (Vector2& uv : m->uv) uv = {uv.y, uv.x};
    return m;
}

std::shared_ptr<Mesh> Mesh::Torus(float majorRadius, float minorRadius, int segments, int sides) {
    auto m = Named("Torus");
    AddGrid(*m, std::max(segments, kMinimumSegments), std::max(sides, kMinimumSegments), [&](float u, float v) {
        const float around = kTwoPi * u, tube = kTwoPi * v;
        const Vector3 out(std::sin(around), 0.f, std::cos(around));
        // `out` points from the axis to the tube's centre and n from there to the surface. With
        // radii 3 and 1 at u = 0, v = 0 lies at z = 4, v = 0.25 at height 1 above z = 3, and v =
        // 0.5 at z = 2.
        const Vector3 n = out * std::cos(tube) + Vector3::up() * std::sin(tube);
        return SurfacePoint{out * majorRadius + n * minorRadius, n};
    });
    return m;
}

}  // namespace eng
