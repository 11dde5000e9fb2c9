// Rigid bodies, colliders, contact and trigger messages, and casts, on Bullet (no Bullet type shows here).
//
// Units: lengths in table units, where a ball is one unit across (1 unit = 57.15 mm, a pool ball), time in
// seconds, mass in kilograms. Gravity is 9.81 m/s^2 in those units: (0, -171.65, 0), settable.
//
// The step (PhysicsWorld::FixedStep, after every FixedUpdate of a fixed step of 0.02 s):
//   1. objects activated since the last step join the world; a transform written since then (its own pose or
//      a parent's) teleports its body or collider there and wakes it, keeping the velocity;
//   2. Bullet runs four sub-steps of 0.005 s (sub-steps, not CCD: CCD loses rebound speed). Two balls that
//      met between two sub-steps are put back where they first touched, so that a thin cut at speed neither
//      passes through nor takes a skewed normal;
//   3. moving bodies' poses are written to their transforms;
//   4. the step's enter messages go out, in the order the touches began: OnCollisionEnter and OnTriggerEnter
//      to the enabled behaviours of both objects, each through Engine::SafeCall.
// Handlers may teleport bodies, write velocities, switch kinematic or deactivate objects: it is safe, and
// takes effect before the next step; an object deactivated by a handler gets no further messages.
//
// Touching: a pair starts touching when a contact point is at distance <= 0 and stops only when none is
// within kTouchReleaseDistance, so a ball resting on a floor or rolling along a cushion enters once.
// Messages: collisions between two solid colliders of which at least one belongs to a moving (dynamic)
// body; trigger enters between a trigger and a collider of a body (dynamic or kinematic). A static collider
// and a trigger, two triggers, or two colliders of one object never touch. A touch is followed whatever its
// bodies are, so holding touching balls kinematic and releasing them is not a new touch.
//
// Inactive objects take part in nothing: they leave the world when deactivated (a body keeps its last
// velocity for when it comes back) and rejoin at the next step or query after activation.
//
// Collider fields (shape, centre, trigger flag) and the object's scale are read when the object joins the
// world; a material's values are read at every new contact. Colliders of a body are those on the body's own
// object; a collider without a Rigidbody on its object is static (it follows its transform when moved).
//
// Layers: GameObject::layer, 0-31; a layer mask has bit n for layer n. Bullet's collision groups carry the
// kind of object (body, static, trigger) so that static parts never test against each other; layers filter
// the queries only, in the queries' own test (every object's Bullet mask admits the query group).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {

namespace detail {
struct Entry;
class WorldImpl;
}  // namespace detail

class Rigidbody;

// Flags for Rigidbody::constraints, or-ed together. Frozen axes are world axes.
struct RigidbodyConstraints {
    static constexpr int None = 0;
    static constexpr int FreezePositionX = 2;
    static constexpr int FreezePositionY = 4;
    static constexpr int FreezePositionZ = 8;
    static constexpr int FreezeRotationX = 16;
    static constexpr int FreezeRotationY = 32;
    static constexpr int FreezeRotationZ = 64;
    static constexpr int FreezePosition = 14;
    static constexpr int FreezeRotation = 112;
    static constexpr int FreezeAll = 126;
};

// How two materials' values combine at a contact. When the two colliders ask for different rules, the one
// listed later wins (Maximum over Multiply over Minimum over Average).
enum class PhysicMaterialCombine { Average = 0, Minimum = 1, Multiply = 2, Maximum = 3 };

struct PhysicMaterial {
    float bounciness = 0.f;  // 0 (no bounce) to 1 (elastic)
    float dynamicFriction = 0.6f;
    // Bullet has a single friction coefficient: the combined dynamic friction. Kept for the scenes' sake.
    float staticFriction = 0.6f;
    PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;
};

class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger = false;
    PhysicMaterial material;

    // The Rigidbody on this collider's object, or null for a static collider.
    Rigidbody* attachedRigidbody() const;

protected:
    Collider() = default;
    void OnObjectActivated() override;
    void OnObjectDeactivated() override;

private:
    friend class detail::WorldImpl;
    detail::Entry* entry_ = nullptr;  // set while the object is in a world
    uint32_t id_ = 0;                 // the world's number for it, for a stable order of pairs
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;  // scaled by the largest axis of the object's scale
    Vector3 center;       // local
};

class BoxCollider : public Collider {
public:
    Vector3 size = Vector3::one();  // local, scaled by the object's scale
    Vector3 center;
};

// A static triangle mesh (the cloth with its pocket holes), two-sided. Only on objects without a Rigidbody.
// Contacts on the edges between its triangles are corrected to the faces' normals, so a ball runs smoothly
// across the seams.
class MeshCollider : public Collider {
public:
    // Local vertices (scaled by the object's scale) and three indices per triangle.
    void SetMesh(std::vector<Vector3> vertices, std::vector<int> indices);
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }

private:
    std::vector<Vector3> vertices_;
    std::vector<int> indices_;
};

class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    // Units per second. A frozen axis reads and stays 0 whatever is written. A kinematic body keeps the
    // velocity written to it without moving by it, and starts from it when made dynamic again.
    Vector3 velocity() const;
    void setVelocity(Vector3 v);
    // Radians per second, world axes.
    Vector3 angularVelocity() const;
    void setAngularVelocity(Vector3 w);

    // The pose is the transform's: these teleport the body at once, with no sweep, and wake it.
    Vector3 position() const;
    void setPosition(Vector3 p);
    Quaternion rotation() const;
    void setRotation(Quaternion q);

    float mass() const { return mass_; }
    void setMass(float kilograms);
    // Velocity decays as e^(-drag * t); 0 (the default) leaves the damping to the game.
    float drag() const { return drag_; }
    void setDrag(float perSecond);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float perSecond);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool on);
    // A kinematic body is moved only by its transform and pushes dynamic bodies as a wall would. Switching
    // either way keeps the pose exactly.
    bool isKinematic() const { return isKinematic_; }
    void setIsKinematic(bool on);
    int constraints() const { return constraints_; }
    void setConstraints(int flags);

    // Bullet puts a body that has been nearly still for 2 s to sleep; any write wakes it.
    bool IsSleeping() const;

protected:
    void OnObjectActivated() override;
    void OnObjectDeactivated() override;

private:
    friend class detail::WorldImpl;
    detail::Entry* entry_ = nullptr;  // set while the object is in a world
    // The body's state while it is out of the world, and the settings it joins with.
    Vector3 velocity_;
    Vector3 angularVelocity_;
    float mass_ = 1.f;
    float drag_ = 0.f;
    float angularDrag_ = 0.f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    int constraints_ = RigidbodyConstraints::None;
};

struct ContactPoint {
    Vector3 point;           // midway between the two surfaces
    Vector3 normal;          // unit, from the other collider toward the receiving one
    float separation = 0.f;  // negative while the two overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// What OnCollisionEnter receives. Velocities are the bodies' as the step left them (after the solver), taken
// before any handler of the step ran; a static collider's velocity is zero.
class Collision {
public:
    Collider* collider = nullptr;  // the other collider
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    Rigidbody* rigidbody = nullptr;      // the other collider's body, or null
    std::vector<ContactPoint> contacts;  // at least one, deepest first
    Vector3 relativeVelocity;            // otherVelocity - thisVelocity
    Vector3 thisVelocity;
    Vector3 otherVelocity;
};

struct RaycastHit {
    Vector3 point;       // on the surface of the collider hit
    Vector3 normal;      // unit, out of the collider hit
    float distance = 0;  // how far the ray's origin (a sphere cast's centre) travelled to the hit
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the collider's body, or null
    Transform* transform = nullptr;  // the collider's object's transform
};

// Queries against the current engine's world. They see solid colliders only, never triggers (the game's
// casts look for things the cue ball would strike), of the layers in the mask. The nearest hit is reported.
// A ray ignores every collider that contains its origin; a sphere cast ignores every collider that its
// sphere touches or overlaps where it starts (so the cue ball never finds itself, nor a ball frozen against
// it, nor a surface it rests on). Hits on sphere colliders are solved exactly (Bullet's own are good to about
// 1e-3 of the distance, which a thin cut magnifies). A zero or non-finite direction, radius or length is
// refused with a log line; an endless length is cut to 10000 units.
class Physics {
public:
    static constexpr int AllLayers = -1;
    static constexpr Vector3 kDefaultGravity{0.f, -171.65f, 0.f};  // 9.81 m/s^2 in units of 57.15 mm

    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        int layerMask = AllLayers);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        int layerMask = AllLayers);
    static bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                           float maxDistance = Mathf::Infinity, int layerMask = AllLayers);

    static Vector3 gravity();
    static void setGravity(Vector3 g);
};

// The physics of one engine: an EngineSystem that registers itself with the engine it is made for and must
// not outlive it. The engine's scene may already be running: its active objects join at the next step.
class PhysicsWorld final : public EngineSystem {
public:
    static constexpr float kSubStep = 0.005f;               // seconds per Bullet sub-step
    static constexpr float kTouchReleaseDistance = 0.005f;  // units; see "Touching" above

    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of an engine, or null.
    static PhysicsWorld* Of(const Engine& engine);
    // The world of the current engine, or null.
    static PhysicsWorld* Current();

    Vector3 gravity() const;
    void setGravity(Vector3 g);

    bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask);
    bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask);

    void FixedStep(float stepSeconds) override;
    void SceneUnloading(Scene& scene) override;

private:
    friend class Collider;
    friend class Rigidbody;
    Engine& engine_;
    std::unique_ptr<detail::WorldImpl> impl_;
};

}  // namespace eng
