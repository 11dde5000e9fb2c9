/*
 * Lets renderers share a material until one asks for its own, and finds the mesh to draw through
 * the MeshFilter beside it. MeshRenderers join an instance list in their constructor and leave it
 * in their destructor.
 */
#include "engine/render/renderer.h"

#include "engine/core/registry.h"
#include "engine/render/instances.h"

namespace eng {

ENG_REGISTER_TYPE(Renderer, Component) {}
ENG_REGISTER_TYPE(MeshFilter, Component) {}
ENG_REGISTER_TYPE(MeshRenderer, Renderer) {}

void Renderer::setSharedMaterial(std::shared_ptr<Material> m) {
    shared_ = std::move(m);
    // Clearing the flag makes the next material() call copy the newly set material.
    ownCopy_ = false;
}

Material* Renderer::material() {
    if (!ownCopy_) {
        shared_ = shared_ ? std::make_shared<Material>(*shared_) : std::make_shared<Material>();
        ownCopy_ = true;
    }
    return shared_.get();
}

MeshRenderer::MeshRenderer() { InstancesOf<MeshRenderer>().Add(this); }
MeshRenderer::~MeshRenderer() { InstancesOf<MeshRenderer>().Remove(this); }
const std::vector<MeshRenderer*>& MeshRenderer::all() { return InstancesOf<MeshRenderer>().all(); }

Mesh* MeshRenderer::mesh() const {
    // Only a found filter is remembered; a null result is looked up again.
    if (!filter_) filter_ = GetComponent<MeshFilter>();
    return filter_ ? filter_->mesh.get() : nullptr;
}

bool MeshRenderer::isVisible() const { return enabled() && sharedMaterial() && mesh() && InLiveScene(*this); }

}  // namespace eng
