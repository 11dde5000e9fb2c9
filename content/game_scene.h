// The scenes of the game: the loading scene and the game scene, built in code and registered by name.
#pragma once

#ifndef FELTLINE_SCENE_BUILDERS_VISIBLE
#error "a scene builder's header: only the program, the tests and the benchmarks include it"
#endif

#include <array>

#include "engine/core/scene.h"
#include "engine/physics/physics.h"

namespace feltline::content {

// The 3D objects of the game scene that other builders and the game's hooks take up.
struct GameWorld {
    eng::GameObject* cueBall = nullptr;
    std::array<eng::GameObject*, 15> balls{};  // ball number n at index n - 1
    eng::GameObject* camera = nullptr;
    eng::GameObject* music = nullptr;
    eng::GameObject* cushionSound = nullptr;
    // Per pocket: the reporting sensor (also the cue ball's scratch trigger), the sound-only sensor (also
    // the cue ball's pocket sound) and the pull.
    std::array<eng::GameObject*, 6> pocketSensors{};
    std::array<eng::GameObject*, 6> pocketSoundSensors{};
    std::array<eng::GameObject*, 6> pocketPulls{};
};

// Physics materials of the table, chosen for play that feels like pool on top of the game's own damping.
namespace physic_materials {
// Ball on ball: nearly elastic, little grip.
inline constexpr eng::PhysicMaterial kBall{0.93f, 0.05f, 0.05f, eng::PhysicMaterialCombine::Average,
                                           eng::PhysicMaterialCombine::Average};
// Cushions and jaws: a lively but lossy rebound (the lower bounce wins against a ball).
inline constexpr eng::PhysicMaterial kCushion{0.78f, 0.15f, 0.15f, eng::PhysicMaterialCombine::Average,
                                              eng::PhysicMaterialCombine::Minimum};
// Cloth and rails: a ball that falls on them hardly bounces.
inline constexpr eng::PhysicMaterial kCloth{0.2f, 0.3f, 0.3f, eng::PhysicMaterialCombine::Average,
                                            eng::PhysicMaterialCombine::Minimum};
// The backs of the pockets and the rails' inner sides: dead, so a ball thrown into a pocket drops there
// instead of springing back out over the hole.
inline constexpr eng::PhysicMaterial kPocketBack{0.f, 0.4f, 0.4f, eng::PhysicMaterialCombine::Average,
                                                 eng::PhysicMaterialCombine::Minimum};
// The pockets' catch: dead and grippy, so a dropped ball settles at once.
inline constexpr eng::PhysicMaterial kPocket{0.1f, 0.9f, 0.9f, eng::PhysicMaterialCombine::Maximum,
                                             eng::PhysicMaterialCombine::Minimum};
}  // namespace physic_materials

inline constexpr float kBallMass = 0.17f;  // kilograms, a pool ball

// Builds the table and every 3D object of the game scene into `scene`: balls, cue rig, camera and its
// anchors, the aim guide, markers, the room, lights and sound sources. The screens are built separately
// into the same scene.
GameWorld BuildGameWorld(eng::Scene& scene);

// The game scene: its 3D part, then its screens.
void BuildGameScene(eng::Scene& scene);
// The loading scene: logo, spinner, progress bar and the canvas group that fades them.
void BuildLoadingScene(eng::Scene& scene);

// Both scenes are registered with the scene manager under their names when the library loads.

}  // namespace feltline::content
