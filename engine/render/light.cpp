/*
 * A light joins the shared list on construction and leaves it on destruction; all() exposes that
 * list read-only.
 */
#include "engine/render/light.h"

#include "engine/core/registry.h"
#include "engine/render/instances.h"

namespace eng {

ENG_REGISTER_TYPE(Light, Behaviour) {}

Light::Light() { InstancesOf<Light>().Add(this); }
Light::~Light() { InstancesOf<Light>().Remove(this); }
const std::vector<Light*>& Light::all() { return InstancesOf<Light>().all(); }

}  // namespace eng
