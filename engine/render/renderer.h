// Mesh renderers and their meshes.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace eng {

// Something drawn with a material. A renderer starts with a shared material; material() gives it its
// own copy the first time it is asked, so a change then shows on this renderer alone, while a change
// through sharedMaterial() shows on every renderer that shares it.
class Renderer : public Component {
public:
    bool enabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }

    Material* sharedMaterial() const { return shared_.get(); }
    void setSharedMaterial(std::shared_ptr<Material> m);
    // This renderer's own material, copied from the shared one on first access (a new white material when
    // there is none).
    Material* material();

private:
    bool enabled_ = true;
    bool ownCopy_ = false;
    std::shared_ptr<Material> shared_;
};

class MeshFilter : public Component {
public:
    std::shared_ptr<Mesh> mesh;
};

class MeshRenderer : public Renderer {
public:
    MeshRenderer();
    ~MeshRenderer() override;
    static const std::vector<MeshRenderer*>& all();

    // A soft dark disc on the ground under the mesh's lowest point, as wide as the mesh (for balls).
    bool contactShadow = false;

    // Coarser meshes for when the object is drawn small: the first level whose `belowPixels` is above the
    // object's radius on screen (half the largest extent of its mesh's bounds, in pixels) is drawn in place
    // of the filter's mesh. List them from the coarsest (smallest `belowPixels`) up.
    struct Lod {
        std::shared_ptr<Mesh> mesh;
        float belowPixels = 0.f;
    };
    std::vector<Lod> lods;

    // The mesh of this object's MeshFilter, or null.
    Mesh* mesh() const;
    // Enabled, in the running scene, active, with a material and a mesh.
    bool isVisible() const;

private:
    mutable MeshFilter* filter_ = nullptr;
};

}  // namespace eng
