// Rays and sphere casts, the world as an engine system, and the Physics front door.
#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/world_impl.h"

namespace eng {
namespace detail {

namespace {

constexpr float kMaxQueryDistance = 1e4f;  // units; an infinite length is cut to this
// A sphere cast ignores what its start sphere is within this of (touching counts as overlapping).
constexpr float kStartTouch = 1e-4f;  // units

uint32_t LayerBit(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 1u; }

// Solid colliders of the mask's layers.
bool Admits(const btBroadphaseProxy* proxy, int layerMask) {
    const ObjectInfo* info = ObjectInfo::Of(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!info || (!info->compound && info->parts.front()->isTrigger)) return false;
    return (LayerBit(info->entry->gameObject->layer) & static_cast<uint32_t>(layerMask)) != 0;
}

Collider* HitCollider(const btCollisionObject* object, const btCollisionWorld::LocalShapeInfo* shapeInfo) {
    const ObjectInfo* info = ObjectInfo::Of(object);
    return info ? info->ColliderAt(shapeInfo ? shapeInfo->m_triangleIndex : -1) : nullptr;
}

btVector3 WorldNormal(const btCollisionObject* object, const btVector3& normal, bool inWorldSpace) {
    const btVector3 n = inWorldSpace ? normal : object->getWorldTransform().getBasis() * normal;
    return n.length2() > 0.f ? n.normalized() : n;
}

struct RayCallback : btCollisionWorld::RayResultCallback {
    explicit RayCallback(int mask) : layerMask(mask) {
        m_collisionFilterGroup = -1;  // every object's mask admits the query
        m_collisionFilterMask = -1;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override { return Admits(proxy, layerMask); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        Collider* c = HitCollider(r.m_collisionObject, r.m_localShapeInfo);
        if (!c || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        collider = c;
        normal = WorldNormal(r.m_collisionObject, r.m_hitNormalLocal, normalInWorldSpace);
        return r.m_hitFraction;
    }
    int layerMask;
    Collider* collider = nullptr;
    btVector3 normal{0, 0, 0};
};

// What a sphere touches where it stands.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    OverlapCallback(const btCollisionObject* p, int mask) : probe(p), layerMask(mask) {
        m_collisionFilterGroup = -1;
        m_collisionFilterMask = -1;
        m_closestDistanceThreshold = kStartTouch;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override { return Admits(proxy, layerMask); }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        if (cp.getDistance() > kStartTouch) return 0;
        const bool probeFirst = w0->getCollisionObject() == probe;
        const ObjectInfo* info = ObjectInfo::Of((probeFirst ? w1 : w0)->getCollisionObject());
        const Collider* c = info ? info->ColliderAt(probeFirst ? index1 : index0) : nullptr;
        if (c && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
        return 0;
    }
    const btCollisionObject* probe;
    int layerMask;
    std::vector<const Collider*> found;
};

struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    SweepCallback(int mask, const std::vector<const Collider*>& ignore) : layerMask(mask), ignored(ignore) {
        m_collisionFilterGroup = -1;
        m_collisionFilterMask = -1;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override { return Admits(proxy, layerMask); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        Collider* c = HitCollider(r.m_hitCollisionObject, r.m_localShapeInfo);
        if (!c || r.m_hitFraction >= m_closestHitFraction ||
            std::find(ignored.begin(), ignored.end(), c) != ignored.end())
            return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        collider = c;
        point = r.m_hitPointLocal;  // in world space for convex casts
        normal = WorldNormal(r.m_hitCollisionObject, r.m_hitNormalLocal, normalInWorldSpace);
        return r.m_hitFraction;
    }
    int layerMask;
    const std::vector<const Collider*>& ignored;
    Collider* collider = nullptr;
    btVector3 point{0, 0, 0}, normal{0, 0, 0};
};

// A usable direction and length, or a log line.
bool CheckCast(const char* what, Vector3 origin, Vector3 direction, float maxDistance, float& length) {
    if (!IsFinite(origin) || !IsFinite(direction) || direction.sqrMagnitude() < 1e-12f || !(maxDistance > 0.f)) {
        Log::Warning("Physics.", what, " from ", Text(origin), " along ", Text(direction), " up to ", maxDistance,
                     " refused: it finds nothing");
        return false;
    }
    length = std::min(maxDistance, kMaxQueryDistance);
    return true;
}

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
    if (!CheckCast("Raycast", origin, direction, maxDistance, length)) return false;
    Sync();
    const Vector3 unit = direction.normalized();
    const btVector3 from = ToBt(origin), to = ToBt(origin + unit * length);
    RayCallback cb(layerMask);
    world_->rayTest(from, to, cb);
    if (!cb.collider) return false;
    Fill(hit, cb.collider, FromBt(from.lerp(to, cb.m_closestHitFraction)), FromBt(cb.normal),
         cb.m_closestHitFraction * length);
    return true;
}

bool WorldImpl::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                           int layerMask) {
    float length;
    if (!CheckCast("SphereCast", origin, direction, maxDistance, length)) return false;
    if (!(radius > 0.f) || !std::isfinite(radius)) {
        Log::Warning("Physics.SphereCast with radius ", radius, " refused: it finds nothing");
        return false;
    }
    Sync();
    btSphereShape sphere(radius);
    const btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    const btTransform to(btQuaternion::getIdentity(), ToBt(origin + direction.normalized() * length));

    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(from);
    OverlapCallback overlaps(&probe, layerMask);
    world_->contactTest(&probe, overlaps);

    SweepCallback cb(layerMask, overlaps.found);
    world_->convexSweepTest(&sphere, from, to, cb);
    if (!cb.collider) return false;
    Fill(hit, cb.collider, FromBt(cb.point), FromBt(cb.normal), cb.m_closestHitFraction * length);
    return true;
}

}  // namespace detail

// ---- The world as an engine system

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), impl_(std::make_unique<detail::WorldImpl>()) {
    if (Of(engine)) Log::Warning("a second physics world for one engine: queries and new objects use the first");
    engine_.AddSystem(this);
    if (Scene* scene = engine.activeScene(); scene && scene->isLive())
        for (const auto& go : scene->objects())
            if (go->GetComponent<Rigidbody>() || go->GetComponent<Collider>()) impl_->MarkDirty(*go);
}

PhysicsWorld::~PhysicsWorld() { engine_.RemoveSystem(this); }

PhysicsWorld* PhysicsWorld::Of(const Engine& engine) {
    for (EngineSystem* s : engine.systems())
        if (auto* w = dynamic_cast<PhysicsWorld*>(s)) return w;
    return nullptr;
}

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
    return world ? world->gravity() : kDefaultGravity;
}

void Physics::setGravity(Vector3 g) {
    if (PhysicsWorld* world = WorldForQuery("gravity")) world->setGravity(g);
}

}  // namespace eng
