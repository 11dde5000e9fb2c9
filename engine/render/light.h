// Lights and the scene's ambient light.
#pragma once

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"

namespace eng {

enum class LightType { Directional, Point };

class Light : public Behaviour {
public:
    // The drawing pass uses the first kMaxLights lights that are on, in creation order.
    static constexpr int kMaxLights = 2;

    Light();
    ~Light() override;
    static const std::vector<Light*>& all();

    LightType type = LightType::Directional;  // a directional light shines along its forward
    Color color = Color::white();
    float intensity = 1.f;
    float range = 10.f;  // a point light's reach in world units; it fades to nothing there
};

// Ambient light from three directions: from above (sky), the sides (equator) and below (ground), blended
// by the surface's normal.
struct RenderSettings {
    static inline Color ambientSkyColor = Color(0.45f, 0.47f, 0.5f, 1.f);
    static inline Color ambientEquatorColor = Color(0.35f, 0.35f, 0.35f, 1.f);
    static inline Color ambientGroundColor = Color(0.1f, 0.1f, 0.1f, 1.f);
};

}  // namespace eng
