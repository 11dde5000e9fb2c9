/*
 * Checks the ready-made mesh shapes against independently stated geometry, and how a hand-edited
 * Mesh keeps its derived data current. The shape test walks the kShapes table, builds each mesh
 * and compares winding, normals and bounds with what the row says. The sphere test recomputes
 * positions from the UVs. The other tests edit the public vertex, triangle, normal and UV lists
 * directly, then look at normals, validity, version or bounds, which pins down when a Mesh follows
 * such an edit.
 */
#include "engine/render/mesh.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/log.h"

using namespace eng;

namespace {

// One row of expectations. The mesh comes from a function so that it is built inside the running
// test, not during static initialisation. The test calls `inside` with vertices as well as face
// centres.
struct Shape {
    std::string name;
    std::function<std::shared_ptr<Mesh>()> make;
    // A point the front faces look away from (inside the solid), or null for the torus and plane.
    std::function<Vector3(Vector3 faceCentre)> inside;
    Vector3 boundsMin, boundsMax;
};

const Shape kShapes[] = {
    {"sphere",
     [] { return Mesh::Sphere(2.f, 24, 12); },
     [](Vector3) { return Vector3::zero(); },
     {-2.f, -2.f, -2.f},
     {2.f, 2.f, 2.f}},
    {"box",
     [] {
         // These are full edge lengths around the origin, so an x of 2 gives bounds from -1 to 1.
         return Mesh::Box({2.f, 4.f, 6.f});
     },
     [](Vector3) { return Vector3::zero(); },
     {-1.f, -2.f, -3.f},
     {1.f, 2.f, 3.f}},
    {"cylinder",
     [] { return Mesh::Cylinder(1.f, 3.f, 16); },
     [](Vector3) { return Vector3::zero(); },
     {-1.f, -1.5f, -1.f},
     {1.f, 1.5f, 1.f}},
    // The cue: thick at the pivot, thin at the tip, along +z from the pivot.
    {"tapered cylinder",
     [] { return Mesh::TaperedCylinder(0.3f, 0.1f, 10.f, 16); },
     [](Vector3) { return Vector3(0.f, 0.f, 5.f); },
     {-0.3f, -0.3f, 0.f},
     {0.3f, 0.3f, 10.f}},
    {"cone",
     [] { return Mesh::TaperedCylinder(1.f, 0.f, 2.f, 16); },
     [](Vector3) { return Vector3(0.f, 0.f, 0.5f); },
     {-1.f, -1.f, 0.f},
     {1.f, 1.f, 2.f}},
    // The torus is not convex: faces look away from the tube's centre line.
    {"torus",
     [] { return Mesh::Torus(2.f, 0.5f, 24, 12); },
     [](Vector3 c) { return Vector3(c.x, 0.f, c.z).normalized() * 2.f; },
     {-2.5f, -0.5f, -2.5f},
     {2.5f, 0.5f, 2.5f}},
    {"plane",
     [] { return Mesh::Plane(4.f, 2.f); },
     [](Vector3 c) { return c - Vector3::up(); },
     {-2.f, 0.f, -1.f},
     {2.f, 0.f, 1.f}},
    {"plane in cells",
     [] { return Mesh::Plane(4.f, 2.f, 0.5f); },
     [](Vector3 c) { return c - Vector3::up(); },
     {-2.f, 0.f, -1.f},
     {2.f, 0.f, 1.f}},
};

void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// Every face is wound so that its front looks outward, and every normal points out too.
TEST(MeshShapes, FacesAndNormalsLookOutwardAndBoundsFit) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        auto mesh = shape.make();
        // Fatal on purpose: the loops below index triangles in threes and read normals by vertex
        // index, so broken lists must stop the test first.
        ASSERT_TRUE(mesh->IsValid());
        ASSERT_EQ(mesh->normals.size(), mesh->vertices.size());
        ASSERT_EQ(mesh->uv.size(), mesh->vertices.size());
        int facesChecked = 0, wrongFaces = 0, wrongNormals = 0;
        for (size_t t = 0; t < mesh->triangles.size(); t += 3) {
            const Vector3 a = mesh->vertices[mesh->triangles[t]], b = mesh->vertices[mesh->triangles[t + 1]],
                          c = mesh->vertices[mesh->triangles[t + 2]];
            // With a = (0,0,0), b = (0,0,1) and c = (1,0,0) this gives (0,1,0): a triangle that is
            // clockwise seen from above has its front facing up.
            const Vector3 front = Vector3::Cross(b - a, c - a);
            if (front.sqrMagnitude() < 1e-10f) continue;  // degenerate triangles at the poles
            const Vector3 centre = (a + b + c) / 3.f;
            ++facesChecked;
            // A zero dot product, a face edge-on to the outward direction, counts as wrong too.
            // For the planes `inside` lies one unit below the point, so this simply asks for
            // front.y > 0.
            if (Vector3::Dot(front, centre - shape.inside(centre)) <= 0.f) ++wrongFaces;
        }
        for (size_t i = 0; i < mesh->vertices.size(); ++i) {
            const Vector3 n = mesh->normals[i];
            EXPECT_NEAR(n.magnitude(), 1.f, 1e-4f);
            if (Vector3::Dot(n, mesh->vertices[i] - shape.inside(mesh->vertices[i])) <= 0.f) ++wrongNormals;
        }
        // Without this, a mesh whose triangles were all skipped as degenerate would pass with zero
        // wrong faces.
        EXPECT_GT(facesChecked, 0);
        EXPECT_EQ(wrongFaces, 0);
        EXPECT_EQ(wrongNormals, 0);
        ExpectNear(mesh->boundsMin(), shape.boundsMin);
        ExpectNear(mesh->boundsMax(), shape.boundsMax);
    }
}

// An equirectangular ball texture: u = 0.5 faces +z, u = 0.25 faces -x, v runs from the bottom pole up.
TEST(MeshShapes, SphereUvWrapsEquirectangularly) {
    auto sphere = Mesh::Sphere(1.f, 32, 16);
    for (size_t i = 0; i < sphere->vertices.size(); ++i) {
        const Vector2 uv = sphere->uv[i];
        const Vector3 p = sphere->vertices[i];
        EXPECT_NEAR(p.y, -std::cos(uv.y * Mathf::PI), 1e-4f);
        // Rounding can push p.y slightly past 1, and the clamp keeps the square root from becoming
        // NaN.
        const float ring = std::sqrt(std::max(0.f, 1.f - p.y * p.y));
        if (ring < 1e-3f) continue;
        // At u = 0.25 the sine is 1 and the cosine 0, giving x = -ring and z = 0; at u = 0.5 the
        // cosine is -1, giving z = +ring.
        ExpectNear(p, {-ring * std::sin(uv.x * 2.f * Mathf::PI), p.y, -ring * std::cos(uv.x * 2.f * Mathf::PI)});
    }
}

TEST(MeshCustom, RecalculateNormalsFollowsTheWinding) {
    Mesh quad;
    quad.vertices = {{0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, {1.f, 0.f, 0.f}, {1.f, 0.f, 1.f}};
    quad.triangles = {0, 1, 2, 2, 1, 3};  // clockwise seen from above
    const uint64_t before = quad.version();
    quad.RecalculateNormals();
    for (const Vector3& n : quad.normals) ExpectNear(n, Vector3::up());
    EXPECT_GT(quad.version(), before) << "the GPU copy must follow";
    // The same two triangles with their winding reversed: the second call must replace the upward
    // normals, not blend with them.
    quad.triangles = {0, 2, 1, 2, 3, 1};
    quad.RecalculateNormals();
    for (const Vector3& n : quad.normals) ExpectNear(n, Vector3::down());
}

TEST(MeshCustom, BrokenListsAreReported) {
    LogCapture log;
    Log::SetStderr(false);
    struct Case {
        const char* what;
        std::function<void(Mesh&)> spoil;
    } cases[] = {
        {"beyond", [](Mesh& m) { m.triangles.back() = 1000; }},
        {"multiple of 3", [](Mesh& m) { m.triangles.pop_back(); }},
        {"normals", [](Mesh& m) { m.normals.pop_back(); }},
        {"UVs", [](Mesh& m) { m.uv.push_back({}); }},
    };
    // Each case spoils a fresh box in one way. The capture is not cleared in between, so each
    // `what` has to be a fragment that only its own message contains.
    for (const Case& c : cases) {
        auto mesh = Mesh::Box();
        c.spoil(*mesh);
        EXPECT_FALSE(mesh->IsValid()) << c.what;
        EXPECT_TRUE(log.Contains(c.what)) << c.what;
    }
    Log::SetStderr(true);
    // An untouched box is still valid, so the failures above came from the spoiling and did not
    // leak into later boxes.
    EXPECT_TRUE(Mesh::Box()->IsValid());
}

}  // namespace

// The bounds are kept between calls, and follow a vertex list that is marked modified or replaced.
TEST(MeshCustom, BoundsFollowEditsOfTheVertices) {
    Mesh m;
    m.vertices = {{0, 0, 0}, {1, 2, 3}};
    ExpectNear(m.boundsMax(), {1, 2, 3});
    // Overwriting an element leaves the list's size unchanged, so the edit is announced with
    // MarkModified before the bounds are read again.
    m.vertices[1] = {4, 5, 6};
    m.MarkModified();
    ExpectNear(m.boundsMax(), {4, 5, 6});
    // An appended vertex must show up without a MarkModified call.
    m.vertices.push_back({-7, 0, 9});
    ExpectNear(m.boundsMin(), {-7, 0, 0});
    ExpectNear(m.boundsMax(), {4, 5, 9});
    // No vertices means zero bounds, not the last known ones.
    m.vertices.clear();
    ExpectNear(m.boundsMin(), {});
}
