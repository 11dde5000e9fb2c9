// Triangle meshes: procedural shapes and custom vertex lists.
//
// Winding: a triangle is seen from its front when its corners run clockwise on screen; in world terms
// Cross(b - a, c - a) points out of the front face (what RecalculateNormals uses).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace eng {

class Mesh {
public:
    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;     // one per vertex; RecalculateNormals fills them
    std::vector<Vector2> uv;          // one per vertex, or empty (all zero)
    std::vector<uint32_t> triangles;  // three vertex indices a triangle

    // Smooth normals from the triangles (area-weighted).
    void RecalculateNormals();
    // Call after editing the lists of a mesh that has been drawn, so the GPU copy follows.
    void MarkModified() { ++version_; }
    uint64_t version() const { return version_; }
    // Axis-aligned bounds of the vertices (zero when there are none). Worked out once and kept until the
    // vertex list is replaced, resized or marked modified (drawing asks for them every frame).
    Vector3 boundsMin() const;
    Vector3 boundsMax() const;
    // Logs and returns false when an index is out of range or a list has the wrong length.
    bool IsValid() const;

    // A UV sphere centred on the origin; u runs once round the y axis (u = 0 and 1 on the -z side, 0.5 on
    // +z, 0.25 on -x), v from the bottom pole (0) to the top (1): an equirectangular texture wraps it.
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int longitudeSegments = 32, int latitudeSegments = 16);
    // A box centred on the origin, one UV square a face.
    static std::shared_ptr<Mesh> Box(Vector3 size = Vector3::one());
    // A capped cylinder along y, centred on the origin.
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1.f, int segments = 24);
    // A capped, possibly tapered cylinder along +z from the pivot (z = 0, radius startRadius) to
    // z = length (radius endRadius). An end radius of 0 makes a cone. Suits a cue, and the aim guide's
    // pieces whose local z scale is their length.
    static std::shared_ptr<Mesh> TaperedCylinder(float startRadius, float endRadius, float length = 1.f,
                                                 int segments = 24);
    // A flat rectangle in the xz plane facing +y, centred on the origin; UV (0,0) at (-x, -z). Cut into a
    // grid of cells no larger than maxCell on a side when maxCell > 0 (for light at the vertices).
    static std::shared_ptr<Mesh> Plane(float width = 10.f, float depth = 10.f, float maxCell = 0.f);
    // A ring round the y axis: majorRadius to the tube's centre line, minorRadius the tube's radius.
    static std::shared_ptr<Mesh> Torus(float majorRadius = 0.5f, float minorRadius = 0.1f, int segments = 32,
                                       int sides = 12);

    // The drawing side's record of the uploaded copy.
    struct GpuHandle {
        uint32_t vertexArray = 0, vertexBuffer = 0, indexBuffer = 0;
        uint64_t context = 0, version = 0;
        int indexCount = 0;
    };
    GpuHandle& gpu() const { return gpu_; }

    Mesh() = default;
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

private:
    uint64_t version_ = 1;
    mutable GpuHandle gpu_;
    struct Bounds {
        uint64_t version = 0;  // 0: not worked out yet
        const Vector3* data = nullptr;
        size_t count = 0;
        Vector3 min, max;
    };
    mutable Bounds bounds_;
    const Bounds& CachedBounds() const;
};

}  // namespace eng
