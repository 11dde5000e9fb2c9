// Rays and sphere casts, the world as an engine system, and the Physics front door.
#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/world_impl.h"

namespace eng {
namespace detail {

namespace {

// Answers ray and sphere casts, and ties the physics world to its engine. A cast checks its input,
// syncs the world, runs Bullet's test with a callback that filters by layer and keeps the nearest
// hit, then fills the RaycastHit. Hits on spheres are solved again exactly inside the callback,
// before they are compared. A sphere cast first collects what its start sphere touches, and the
// sweep skips those colliders. The static Physics functions look up the current engine's world,
// which forwards to WorldImpl; without a world, casts find nothing.
constexpr float kMaxQueryDistance = 1e4f;  // units; an infinite length is cut to this
// A sphere cast ignores what its start sphere is within this of (touching counts as overlapping).
constexpr float kStartTouch = 1e-4f;  // units

// A layer outside 0-31 counts as layer 0, since shifting by 32 or more, or by a negative number,
// is undefined. Layer 3 gives 8, layer 40 gives 1.
uint32_t LayerBit(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 1u; }

// Solid colliders of the mask's layers.
bool Admits(const btBroadphaseProxy* proxy, int layerMask) {
    const ObjectInfo* info = ObjectInfo::Of(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    // A plain object is judged by its single part; a compound passes here without a look at its
    // parts.
    if (!info || (!info->compound && info->parts.front()->isTrigger)) return false;
    // The layer is read from the object at query time, so a change of layer counts at once. The
    // cast turns AllLayers (-1) into all 32 bits; a mask of 5 admits layers 0 and 2.
    return (LayerBit(info->entry->gameObject->layer) & static_cast<uint32_t>(layerMask)) != 0;
}

Collider* HitCollider(const btCollisionObject* object, const btCollisionWorld::LocalShapeInfo* shapeInfo) {
    const ObjectInfo* info = ObjectInfo::Of(object);
    // For a compound, Bullet passes the child's index in m_triangleIndex; -1 stands for no shape
    // info.
    return info ? info->ColliderAt(shapeInfo ? shapeInfo->m_triangleIndex : -1) : nullptr;
}

btVector3 WorldNormal(const btCollisionObject* object, const btVector3& normal, bool inWorldSpace) {
    const btVector3 n = inWorldSpace ? normal : object->getWorldTransform().getBasis() * normal;
    // A zero normal is returned as it is, because normalizing it would divide by zero.
    return n.length2() > 0.f ? n.normalized() : n;
}

// Bullet's casts against spheres converge to about 1e-3 of the distance, which a thin cut magnifies; the
// game measures cut angles and ghost balls from these hits, so a sphere hit is solved exactly instead.
struct Sweep {
    // unit must have length 1: the solver below reads its results along it as distances.
    btVector3 from, unit;
    btScalar length, radius;  // radius 0 for a ray
};

// False when the swept sphere misses the sphere collider after all; otherwise the exact hit.
bool SolveSphereHit(const Sweep& sweep, const btCollisionObject* object, int childIndex, btScalar& fraction,
                    btVector3& point, btVector3& normal) {
    // Returning true with the outputs untouched means "keep Bullet's own hit". That is the answer
    // for shapes other than spheres and for a child index out of range.
    const btCollisionShape* shape = object->getCollisionShape();
    btTransform pose = object->getWorldTransform();
    if (shape->isCompound()) {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return true;
        pose = pose * compound->getChildTransform(childIndex);
        shape = compound->getChildShape(childIndex);
    }
    if (shape->getShapeType() != SPHERE_SHAPE_PROXYTYPE) return true;
    const btScalar ballRadius = static_cast<const btSphereShape*>(shape)->getRadius();
    // A sphere swept against a ball is the same as a ray against a ball of the summed radius. Take
    // both radii 0.5, a sweep from the origin along +X with length 10, and a ball at (5, 0.6, 0):
    // reach is 1, along -5, disc 1 - 0.36 = 0.64, t = 5 - 0.8 = 4.2 and fraction 0.42. The normal
    // is (-0.8, -0.6, 0) and the point (4.6, 0.3, 0).
    const btScalar reach = ballRadius + sweep.radius;
    const btVector3 rel = sweep.from - pose.getOrigin();
    const btScalar along = rel.dot(sweep.unit);
    // The textbook form subtracts two squares that grow with the distance, and in floats their
    // difference loses the digits a thin cut depends on. Here only numbers about the size of reach
    // are subtracted.
    const btVector3 across = rel - sweep.unit * along;  // the sideways offset, without cancellation
    const btScalar disc = reach * reach - across.length2();
    if (disc < 0.f) return false;
    const btScalar t = -along - std::sqrt(disc);
    // t is the nearer root, so a start inside the ball gives a negative t and counts as a miss, as
    // does a ball behind the start.
    if (t < 0.f || t > sweep.length) return false;
    fraction = t / sweep.length;
    // At t the centres are exactly reach apart, so the division yields a unit vector.
    normal = (sweep.from + sweep.unit * t - pose.getOrigin()) / reach;
    point = pose.getOrigin() + normal * ballRadius;
    return true;
}

// Keeps the nearest admitted hit of a ray. Bullet calls addSingleResult for each candidate and
// uses the returned fraction as the limit for the rest of the search, so a rejected candidate must
// return the old limit unchanged.
struct RayCallback : btCollisionWorld::RayResultCallback {
    RayCallback(int mask, const Sweep& s) : layerMask(mask), sweep(s) {
        m_collisionFilterGroup = -1;  // every object's mask admits the query
        m_collisionFilterMask = -1;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override { return Admits(proxy, layerMask); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        Collider* c = HitCollider(r.m_collisionObject, r.m_localShapeInfo);
        btScalar fraction = r.m_hitFraction;
        btVector3 n = WorldNormal(r.m_collisionObject, r.m_hitNormalLocal, normalInWorldSpace);
        btVector3 point = sweep.from + sweep.unit * (fraction * sweep.length);
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        // The order matters: the exact solve may change the fraction, so the comparison comes
        // after it. It writes only to locals, so a rejected candidate leaves the stored hit alone.
        // The limit starts at 1, so a hit exactly at the end of the ray is not reported.
        if (!c || !SolveSphereHit(sweep, r.m_collisionObject, child, fraction, point, n) ||
            fraction >= m_closestHitFraction)
            return m_closestHitFraction;
        m_closestHitFraction = fraction;
        m_collisionObject = r.m_collisionObject;
        collider = c;
        hitPoint = point;
        normal = n;
        return fraction;
    }
    int layerMask;
    Sweep sweep;
    Collider* collider = nullptr;
    btVector3 hitPoint{0, 0, 0}, normal{0, 0, 0};
};

// What a sphere touches where it stands.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    OverlapCallback(const btCollisionObject* p, int mask) : probe(p), layerMask(mask) {
        m_collisionFilterGroup = -1;
        m_collisionFilterMask = -1;
        // Has Bullet report pairs with a small gap too, so that a ball just touching is found and
        // not only one that overlaps.
        m_closestDistanceThreshold = kStartTouch;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override { return Admits(proxy, layerMask); }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        if (cp.getDistance() > kStartTouch) return 0;
        // Bullet may hand over the pair in either order, so the probe has to be recognised before
        // the other side's index is used.
        const bool probeFirst = w0->getCollisionObject() == probe;
        const ObjectInfo* info = ObjectInfo::Of((probeFirst ? w1 : w0)->getCollisionObject());
        const Collider* c = info ? info->ColliderAt(probeFirst ? index1 : index0) : nullptr;
        // One collider can give several contact points, for instance one for each triangle of a
        // mesh; it is listed once.
        if (c && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
        return 0;
    }
    const btCollisionObject* probe;
    int layerMask;
    std::vector<const Collider*> found;
};

struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    // The ignore list is held by reference, so it must outlive this callback and be complete
    // before the sweep starts.
    SweepCallback(int mask, const Sweep& s, const std::vector<const Collider*>& ignore)
        : layerMask(mask), sweep(s), ignored(ignore) {
        m_collisionFilterGroup = -1;
        m_collisionFilterMask = -1;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override { return Admits(proxy, layerMask); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        Collider* c = HitCollider(r.m_hitCollisionObject, r.m_localShapeInfo);
        // The test is by collider, not by object: when the start sphere touches one part of a
        // compound, its other parts can still be hit.
        if (!c || std::find(ignored.begin(), ignored.end(), c) != ignored.end()) return m_closestHitFraction;
        btScalar fraction = r.m_hitFraction;
        btVector3 p = r.m_hitPointLocal;  // in world space for convex casts
        btVector3 n = WorldNormal(r.m_hitCollisionObject, r.m_hitNormalLocal, normalInWorldSpace);
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        // Same order as for rays: solve exactly first, then compare.
        if (!SolveSphereHit(sweep, r.m_hitCollisionObject, child, fraction, p, n) || fraction >= m_closestHitFraction)
            return m_closestHitFraction;
        m_closestHitFraction = fraction;
        collider = c;
        point = p;
        normal = n;
        return fraction;
    }
    int layerMask;
    Sweep sweep;
    const std::vector<const Collider*>& ignored;
    Collider* collider = nullptr;
    btVector3 point{0, 0, 0}, normal{0, 0, 0};
};

// A usable direction and length, or a log line.
bool CheckCast(const char* what, Vector3 origin, Vector3 direction, float maxDistance, float& length) {
    // Writing !(maxDistance > 0) also catches NaN, while infinity passes and is cut below. A
    // direction shorter than 1e-6 is refused because it cannot be normalized reliably.
    if (!IsFinite(origin) || !IsFinite(direction) || direction.sqrMagnitude() < 1e-12f || !(maxDistance > 0.f)) {
        Log::Warning("Physics.", what, " from ", Text(origin), " along ", Text(direction), " up to ", maxDistance,
                     " refused: it finds nothing");
        return false;
    }
    length = std::min(maxDistance, kMaxQueryDistance);
    return true;
}

// c must not be null; the casts call this only once a callback has stored a collider.
void Fill(RaycastHit& hit, Collider* c, Vector3 point, Vector3 normal, float distance) {
    hit.point = point;
    hit.normal = normal;
    hit.distance = distance;
    hit.collider = c;
    hit.rigidbody = c->attachedRigidbody();
    hit.transform = &c->transform();
}

}  // namespace

bool WorldImpl::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask) {
    float length;
    // length is set only when the check succeeds. On every path that returns false, hit keeps what
    // the caller had in it.
    if (!CheckCast("Raycast", origin, direction, maxDistance, length)) return false;
    // Brings in objects activated or moved since the last step, so the query does not answer from
    // old poses.
    Sync();
    const Sweep sweep{ToBt(origin), ToBt(direction.normalized()), length, 0.f};
    RayCallback cb(layerMask, sweep);
    world_->rayTest(sweep.from, sweep.from + sweep.unit * length, cb);
    if (!cb.collider) return false;
    // The fraction is of the whole length, so 0.42 of a 10 unit cast is a distance of 4.2.
    Fill(hit, cb.collider, FromBt(cb.hitPoint), FromBt(cb.normal), cb.m_closestHitFraction * length);
    return true;
}

bool WorldImpl::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                           int layerMask) {
    float length;
    if (!CheckCast("SphereCast", origin, direction, maxDistance, length)) return false;
    // Written so that a NaN radius fails too.
    if (!(radius > 0.f) || !std::isfinite(radius)) {
        Log::Warning("Physics.SphereCast with radius ", radius, " refused: it finds nothing");
        return false;
    }
    Sync();
    const Sweep sweep{ToBt(origin), ToBt(direction.normalized()), length, radius};
    btSphereShape sphere(radius);
    const btTransform from(btQuaternion::getIdentity(), sweep.from);
    const btTransform to(btQuaternion::getIdentity(), sweep.from + sweep.unit * length);

    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(from);
    OverlapCallback overlaps(&probe, layerMask);
    // Must come before the sweep. Otherwise the cloth under a resting ball, or the ball's own
    // collider, could be reported as a hit at the very start.
    world_->contactTest(&probe, overlaps);

    SweepCallback cb(layerMask, sweep, overlaps.found);
    world_->convexSweepTest(&sphere, from, to, cb);
    if (!cb.collider) return false;
    // The distance is how far the sphere's centre travelled, not how far away the contact point
    // is.
    Fill(hit, cb.collider, FromBt(cb.point), FromBt(cb.normal), cb.m_closestHitFraction * length);
    return true;
}

}  // namespace detail

// ---- The world as an engine system

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), impl_(std::make_unique<detail::WorldImpl>()) {
    // Asked before AddSystem, as afterwards the search would find this world itself.
    if (Of(engine)) Log::Warning("a second physics world for one engine: queries and new objects use the first");
    engine_.AddSystem(this);
    // Objects activated before this world existed had no world to be marked in, so those of a live
    // scene are marked now.
    if (Scene* scene = engine.activeScene(); scene && scene->isLive())
        for (const auto& go : scene->objects())
            if (go->GetComponent<Rigidbody>() || go->GetComponent<Collider>()) impl_->MarkDirty(*go);
}

// Runs before impl_ is destroyed, so the engine no longer lists the system when its insides go.
// The engine must still exist here.
PhysicsWorld::~PhysicsWorld() { engine_.RemoveSystem(this); }

PhysicsWorld* PhysicsWorld::Of(const Engine& engine) {
    // The first match in the engine's order wins, which is why a second world gets no queries
    // through Physics.
    for (EngineSystem* s : engine.systems())
        if (auto* w = dynamic_cast<PhysicsWorld*>(s)) return w;
    return nullptr;
}

// Null both when no engine exists and when the current one has no physics world.
PhysicsWorld* PhysicsWorld::Current() { return Engine::exists() ? Of(Engine::current()) : nullptr; }

Vector3 PhysicsWorld::gravity() const { return impl_->gravity(); }

void PhysicsWorld::setGravity(Vector3 g) {
    if (!detail::IsFinite(g)) {
        Log::Warning("gravity ", detail::Text(g), " refused; it stays ", detail::Text(impl_->gravity()));
        return;
    }
    impl_->SetGravity(g);
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask) {
    return impl_->Raycast(origin, direction, hit, maxDistance, layerMask);
}

bool PhysicsWorld::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                              int layerMask) {
    return impl_->SphereCast(origin, radius, direction, hit, maxDistance, layerMask);
}

void PhysicsWorld::FixedStep(float stepSeconds) { impl_->Step(stepSeconds); }

void PhysicsWorld::SceneUnloading(Scene& scene) { impl_->RemoveScene(scene); }

// ---- Physics

namespace {
PhysicsWorld* WorldForQuery(const char* what) {
    PhysicsWorld* world = PhysicsWorld::Current();
    // One flag shared by all queries: only the first that fails is named in the log.
    static bool warned = false;
    if (!world && !warned) {
        Log::Error("Physics.", what, ": there is no physics world; queries find nothing");
        warned = true;
    }
    return world;
}
}  // namespace

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask) {
    PhysicsWorld* world = WorldForQuery("Raycast");
    // Without a world this gives false and leaves hit untouched.
    return world && world->Raycast(origin, direction, hit, maxDistance, layerMask);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask);
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                         int layerMask) {
    PhysicsWorld* world = WorldForQuery("SphereCast");
    return world && world->SphereCast(origin, radius, direction, hit, maxDistance, layerMask);
}

Vector3 Physics::gravity() {
    const PhysicsWorld* world = PhysicsWorld::Current();
    // Reading without a world falls back to the default and logs nothing.
    return world ? world->gravity() : kDefaultGravity;
}

void Physics::setGravity(Vector3 g) {
    // Without a world the value is dropped, not kept for a world made later.
    if (PhysicsWorld* world = WorldForQuery("gravity")) world->setGravity(g);
}

}  // namespace eng
