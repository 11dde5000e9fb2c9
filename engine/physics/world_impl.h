// The Bullet side of the physics world. Included only by engine/physics/*.cpp.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-variable"
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <btBulletDynamicsCommon.h>
#pragma GCC diagnostic pop

#include "engine/physics/physics.h"

namespace eng::detail {

inline btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
// 0 for the frozen axes of a constraint set, 1 for the free ones; xFlag is the flag of the x axis.
inline btVector3 Factors(int constraints, int xFlag) {
    return {(constraints & xFlag) ? 0.f : 1.f, (constraints & (xFlag << 1)) ? 0.f : 1.f,
            (constraints & (xFlag << 2)) ? 0.f : 1.f};
}
bool IsFinite(Vector3 v);
std::string Text(Vector3 v);

// What a Bullet collision object stands for; its user pointer.
struct ObjectInfo {
    Entry* entry = nullptr;
    std::vector<Collider*> parts;  // the children of a compound shape in order, or the one collider
    bool compound = false;

    // The collider of a contact or hit, given Bullet's child index (ignored unless compound).
    Collider* ColliderAt(int childIndex) const {
        if (!compound) return parts.empty() ? nullptr : parts.front();
        return childIndex >= 0 && childIndex < static_cast<int>(parts.size()) ? parts[childIndex] : nullptr;
    }
    static const ObjectInfo* Of(const btCollisionObject* o) {
        return o ? static_cast<const ObjectInfo*>(o->getUserPointer()) : nullptr;
    }
};

// One collider's shape, and its own collision object when it stands alone (static, or a trigger).
// (Members are destroyed bottom up: the object before its shape, the shape before the mesh it reads.)
struct Part {
    Collider* collider = nullptr;
    btVector3 offset{0, 0, 0};  // scaled local centre
    // A mesh's data, which Bullet reads in place.
    std::vector<btVector3> meshVertices;
    std::vector<int> meshIndices;
    std::unique_ptr<btTriangleIndexVertexArray> meshArray;
    std::unique_ptr<btTriangleInfoMap> edgeInfo;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;
    ObjectInfo info;
};

// One game object in the world: its body (if it has a Rigidbody and solid colliders) and its parts.
struct Entry {
    WorldImpl* world = nullptr;
    GameObject* gameObject = nullptr;
    Rigidbody* rigidbody = nullptr;
    std::vector<std::unique_ptr<Part>> parts;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    ObjectInfo bodyInfo;
    uint64_t stamp = 0;  // pose stamp of the transform when it was last pushed or written
    btTransform lastPose = btTransform::getIdentity();
    float sweepRadius = 0.f;  // > 0: the body is one centred sphere (see CatchBallContacts)
    btVector3 subStepStart{0, 0, 0};
};

class WorldImpl {
public:
    WorldImpl();
    ~WorldImpl();
    WorldImpl(const WorldImpl&) = delete;
    WorldImpl& operator=(const WorldImpl&) = delete;

    // Lifecycle of objects.
    void MarkDirty(GameObject& go);  // joins (or is rebuilt) at the next Sync
    void Leave(Entry& e);            // out of the world at once; a body keeps its velocity
    void Forget(GameObject& go);     // its components are going away
    void RemoveScene(const Scene& scene);
    void Sync();  // joins pending objects, pushes transform writes

    void Step(float seconds);

    // Body settings, from Rigidbody.
    void Teleport(Entry& e);
    void ApplySettings(Entry& e);  // flags, mass, factors, damping, gravity from the Rigidbody

    Vector3 gravity() const { return gravity_; }
    void SetGravity(Vector3 g);

    bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask);
    bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask);

    // Sub-step hooks (Bullet's internal tick callbacks).
    void BeforeSubStep();
    void AfterSubStep();

    // The collider's body, if the collider is one of the body's solid parts.
    static Rigidbody* BodyOf(const Collider& c);

private:
    struct PendingEvent {
        bool trigger = false;
        Collider* a = nullptr;  // for a trigger event, the trigger
        Collider* b = nullptr;
        // Its contacts in the step's contact list (normals from b toward a), deepest first.
        size_t firstContact = 0, contactCount = 0;
        Vector3 velocityA, velocityB;
    };
    struct Candidate {
        uint64_t key;
        Collider* a;  // the collider of the first manifold's body 0
        Collider* b;
        float minDistance;
    };
    struct PointRef {
        size_t candidate;
        const btPersistentManifold* manifold;
        int point;
    };

    Entry* Find(const GameObject& go) const;
    void Join(GameObject& go);
    std::unique_ptr<Part> BuildPart(Collider& c, Vector3 scale);
    bool SameComponents(const Entry& e, const GameObject& go) const;
    void AddStandalone(Entry& e, Part& p);
    void PlaceStandalone(Part& p, const btTransform& pose);
    void ApplyGravity(Entry& e);
    void DropPairs(uint32_t colliderId);
    void CatchBallContacts();
    void ScanTouches();
    PendingEvent MakeEvent(const Candidate& c, size_t index, bool trigger);
    void WriteBack();
    void Deliver();
    void DeliverEach(std::vector<PendingEvent>& events, const std::vector<ContactPoint>& contacts, Collision& forA,
                     Collision& forB);
    void FillCollision(const PendingEvent& ev, const std::vector<ContactPoint>& contacts, bool forA,
                       Collision& col) const;
    bool Live(const Collider* c) const;
    template <class F>
    bool Send(GameObject& go, const char* method, const F& call);

    btSphereBoxCollisionAlgorithm::CreateFunc sphereBox_, boxSphere_;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    Vector3 gravity_ = Physics::kDefaultGravity;

    std::vector<std::unique_ptr<Entry>> entries_;  // in joining order, which Bullet's results depend on
    std::vector<GameObject*> pending_;
    uint32_t nextColliderId_ = 1;
    uint64_t epoch_ = 0;  // counts scene unloads, so a delivery stops when its scene goes

    std::vector<uint64_t> touching_, nextTouching_;  // pair keys, sorted
    std::vector<Candidate> candidates_;
    std::vector<PointRef> pointRefs_;
    std::vector<PendingEvent> events_;
    std::vector<ContactPoint> eventContacts_;  // the contacts of events_
    // What a delivery works through, kept between steps so that a step with contacts allocates nothing; a
    // delivery started from inside a message (a step taken by a handler) uses lists of its own.
    bool delivering_ = false;
    std::vector<PendingEvent> deliveringEvents_;
    std::vector<ContactPoint> deliveringContacts_;
    Collision collisionA_, collisionB_;
    std::vector<Behaviour*> sendTargets_;
};

}  // namespace eng::detail
