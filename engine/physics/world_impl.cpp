// The physics world on Bullet: objects joining and leaving, the step, the enter scan and the messages.
#include "engine/physics/world_impl.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace eng::detail {

namespace {

// Bullet collision groups: the kind of object. Static parts never test against each other or triggers.
constexpr int kGroupBody = 1;
constexpr int kGroupStatic = 2;
constexpr int kGroupTrigger = 4;
constexpr int kMaskBody = -1;
// Bullet tests a pair only if each side's mask holds the other's group. Bodies accept everything
// (-1 has all bits set), while static parts and triggers accept only bodies, so static-trigger and
// trigger-trigger pairs drop out in the broadphase.
constexpr int kMaskFixed = kGroupBody;

// Below these a body counts as still and may fall asleep after 2 s (Bullet's defaults, 0.8 u/s, would put
// a slow ball to sleep long before the game's own stop at 0.1 u/s).
constexpr float kSleepLinear = 0.05f;   // units per second
constexpr float kSleepAngular = 0.05f;  // radians per second
constexpr float kBoxMargin = 0.04f;     // units; Bullet's default, made smaller for thin boxes
// A ball pair that met within a sub-step is moved back to where it overlapped by this much.
constexpr float kCatchOverlap = 1e-4f;  // units

uint64_t PairKey(uint32_t a, uint32_t b) { return a < b ? (uint64_t(a) << 32) | b : (uint64_t(b) << 32) | a; }
bool KeyHas(uint64_t key, uint32_t id) { return uint32_t(key >> 32) == id || uint32_t(key) == id; }

// Changes whenever the transform's pose or a parent's is written.
uint64_t Stamp(const Transform& t) {
    uint64_t s = 0;
    for (const Transform* p = &t; p; p = p->parent()) s += p->version();
    return s;
}

float Combine(float a, float b, PhysicMaterialCombine ma, PhysicMaterialCombine mb) {
    float v;
    switch (std::max(ma, mb)) {
        case PhysicMaterialCombine::Minimum:
            v = std::min(a, b);
            break;
        case PhysicMaterialCombine::Multiply:
            v = a * b;
            break;
        case PhysicMaterialCombine::Maximum:
            v = std::max(a, b);
            break;
        default:
            v = (a + b) * 0.5f;
            break;
    }
    return v > 0.f ? v : 0.f;  // also turns NaN into 0
}

// Every new or refreshed contact point: the materials' combined values, and meshes' inner edges smoothed.
// Bullet puts a mesh on side 1 of a convex-mesh manifold.
bool ContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                  const btCollisionObjectWrapper* w1, int partId1, int index1) {
    btAdjustInternalEdgeContacts(cp, w1, w0, partId1, index1);
    const ObjectInfo* i0 = ObjectInfo::Of(w0->getCollisionObject());
    const ObjectInfo* i1 = ObjectInfo::Of(w1->getCollisionObject());
    const Collider* c0 = i0 ? i0->ColliderAt(index0) : nullptr;
    const Collider* c1 = i1 ? i1->ColliderAt(index1) : nullptr;
    if (!c0 || !c1) return false;
    const PhysicMaterial& m0 = c0->material;
    const PhysicMaterial& m1 = c1->material;
    cp.m_combinedFriction = Combine(m0.dynamicFriction, m1.dynamicFriction, m0.frictionCombine, m1.frictionCombine);
    cp.m_combinedRestitution = std::min(1.f, Combine(m0.bounciness, m1.bounciness, m0.bounceCombine, m1.bounceCombine));
    return true;
}

// Bullet's callbacks are plain functions; the world's user info is the WorldImpl pointer that the
// constructor handed to setInternalTickCallback.
void PreTick(btDynamicsWorld* world, btScalar) { static_cast<WorldImpl*>(world->getWorldUserInfo())->BeforeSubStep(); }
void PostTick(btDynamicsWorld* world, btScalar) { static_cast<WorldImpl*>(world->getWorldUserInfo())->AfterSubStep(); }

}  // namespace

// Null for a trigger, for a collider outside the world, and for one whose object has no Bullet
// body. Event filtering and the velocities in Deliver depend on this.
Rigidbody* WorldImpl::BodyOf(const Collider& c) {
    return c.entry_ && c.entry_->body && !c.isTrigger ? c.entry_->rigidbody : nullptr;
}

bool IsFinite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

std::string Text(Vector3 v) {
    std::ostringstream out;
    out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return out.str();
}

// Bullet's pools start at 4096 contact manifolds and algorithms (about 4 MiB); a table needs a few hundred,
// and past the pool Bullet allocates one at a time.
static btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 512;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return info;
}

WorldImpl::WorldImpl()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>(PoolSizes())),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get())) {
    gContactAddedCallback = &ContactAdded;
    // By default Bullet meets spheres and boxes with its general convex test, which loses its way against a
    // long box (a ball driven into a cushion came out along the cushion): use the exact sphere-box test.
    boxSphere_.m_swapped = true;
    for (auto reg : {&btCollisionDispatcher::registerCollisionCreateFunc,
                     &btCollisionDispatcher::registerClosestPointsCreateFunc}) {
        (dispatcher_.get()->*reg)(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereBox_);
        (dispatcher_.get()->*reg)(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxSphere_);
    }
    world_->setGravity(ToBt(gravity_));
    // Poses are read from the bodies themselves: motion states would be interpolated a sub-step behind.
    world_->setLatencyMotionStateInterpolation(false);
    // Only moving bodies need new bounds each sub-step; teleports update their own.
    world_->setForceUpdateAllAabbs(false);
    // Position errors are worked off by split impulses only, so that they never add to a rebound.
    world_->getSolverInfo().m_splitImpulsePenetrationThreshold = 0.f;
    world_->setInternalTickCallback(&PreTick, this, true);
    world_->setInternalTickCallback(&PostTick, this, false);
}

// Leave takes the objects out of the Bullet world while it still exists and clears the components'
// entry_ pointers. It reads the components, so they must still be alive here.
WorldImpl::~WorldImpl() {
    while (!entries_.empty()) Leave(*entries_.back());
}

// ---- Objects joining and leaving

Entry* WorldImpl::Find(const GameObject& go) const {
    for (const auto& e : entries_)
        if (e->gameObject == &go) return e.get();
    return nullptr;
}

// Only notes the object, at most once; the actual joining, leaving or rebuilding waits for the
// next Sync.
void WorldImpl::MarkDirty(GameObject& go) {
    if (std::find(pending_.begin(), pending_.end(), &go) == pending_.end()) pending_.push_back(&go);
}

// First settles the marked objects, then moves those whose transform was written from outside. An
// object that has just joined carries a current stamp, so the second part passes over it.
void WorldImpl::Sync() {
    if (!pending_.empty()) {
        // Works on a swapped-out list, so a mark made while objects join or leave lands in the
        // fresh pending_ and does not disturb this loop.
        std::vector<GameObject*> pending;
        pending.swap(pending_);
        for (GameObject* go : pending) {
            Entry* e = Find(*go);
            const bool wanted = go->scene() && go->scene()->isLive() && go->activeInHierarchy() &&
                                (go->GetComponent<Rigidbody>() || go->GetComponent<Collider>());
            // An unchanged object stays as it is. Rebuilding it would give its colliders new ids
            // and drop their touching pairs, so a ball at rest on a cushion would send a second
            // enter message.
            if (e && wanted && SameComponents(*e, *go)) continue;
            if (e) Leave(*e);
            if (wanted) Join(*go);
        }
    }
    // WriteBack renews the stamp after its own writes, so a difference here means that something
    // else moved the object or a parent.
    for (auto& e : entries_)
        if (Stamp(e->gameObject->transform()) != e->stamp) Teleport(*e);
}

// A collider that Join left out does not point to this entry, so its object counts as changed at
// each mark and is built again.
bool WorldImpl::SameComponents(const Entry& e, const GameObject& go) const {
    if (e.rigidbody != go.GetComponent<Rigidbody>()) return false;
    for (Collider* c : go.GetComponents<Collider>())
        if (c->entry_ != &e) return false;
    return true;
}

// `scale` holds absolute values and serves for sizes, which must be positive. The signed scale
// serves for centres and mesh vertices, so that a mirrored object gets mirrored geometry. Returns
// null, after logging, for a shape that cannot be used.
std::unique_ptr<Part> WorldImpl::BuildPart(Collider& c, Vector3 scale) {
    auto p = std::make_unique<Part>();
    p->collider = &c;
    const Vector3 signedScale = c.transform().lossyScale();
    const std::string& name = c.gameObject().name();
    if (auto* s = dynamic_cast<SphereCollider*>(&c)) {
        // A sphere cannot be stretched, so the largest axis counts: radius 0.5 at scale (1, 2, 3)
        // becomes 1.5.
        const float r = s->radius * std::max({scale.x, scale.y, scale.z});
        // Written as !(r > 0) rather than r <= 0 so that NaN is refused too.
        if (!(r > 0.f) || !std::isfinite(r) || !IsFinite(s->center)) {
            Log::Error("SphereCollider on '", name, "': radius ", r, " or centre ", Text(s->center),
                       " is unusable; the collider takes no part");
            return nullptr;
        }
        p->shape = std::make_unique<btSphereShape>(r);
        p->offset = ToBt(Vector3::Scale(s->center, signedScale));
    } else if (auto* b = dynamic_cast<BoxCollider*>(&c)) {
        // Bullet takes half extents: size (2, 1, 1) at scale (3, 1, 1) gives (3, 0.5, 0.5).
        const Vector3 half = Vector3::Scale(b->size, scale) * 0.5f;
        const float smallest = std::min({half.x, half.y, half.z});
        if (!(smallest > 0.f) || !IsFinite(half) || !IsFinite(b->center)) {
            Log::Error("BoxCollider on '", name, "': size ", Text(b->size), " or centre ", Text(b->center),
                       " is unusable; the collider takes no part");
            return nullptr;
        }
        auto box = std::make_unique<btBoxShape>(ToBt(half));
        // The margin must stay inside the box: a smallest half extent of 0.05 gives 0.025, while
        // one of 0.5 keeps the full 0.04.
        box->setMargin(std::min(kBoxMargin, smallest * 0.5f));
        p->shape = std::move(box);
        p->offset = ToBt(Vector3::Scale(b->center, signedScale));
    } else if (auto* m = dynamic_cast<MeshCollider*>(&c)) {
        const auto& vertices = m->vertices();
        const auto& indices = m->indices();
        // Bullet reads the indices unchecked, so the count must be a multiple of three and each
        // index must lie within the vertices before any shape is built.
        bool ok = !vertices.empty() && !indices.empty() && indices.size() % 3 == 0;
        for (int i : indices) ok = ok && i >= 0 && i < static_cast<int>(vertices.size());
        for (const Vector3& v : vertices) ok = ok && IsFinite(v);
        if (!ok) {
            Log::Error("MeshCollider on '", name, "': ", vertices.size(), " vertices and ", indices.size(),
                       " indices do not make triangles; the collider takes no part");
            return nullptr;
        }
        // Bullet's mesh array stores pointers, not copies. The scaled vertices and the indices
        // therefore live in the Part, and neither vector may be resized once its data() has been
        // passed on below.
        for (const Vector3& v : vertices) p->meshVertices.push_back(ToBt(Vector3::Scale(v, signedScale)));
        p->meshIndices = indices;
        btIndexedMesh mesh;
        mesh.m_numTriangles = static_cast<int>(indices.size() / 3);
        mesh.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(p->meshIndices.data());
        mesh.m_triangleIndexStride = 3 * sizeof(int);
        mesh.m_numVertices = static_cast<int>(p->meshVertices.size());
        mesh.m_vertexBase = reinterpret_cast<const unsigned char*>(p->meshVertices.data());
        // The stride is that of btVector3, which has a fourth float after x, y and z.
        mesh.m_vertexStride = sizeof(btVector3);
        mesh.m_indexType = PHY_INTEGER;
        mesh.m_vertexType = PHY_FLOAT;
        p->meshArray = std::make_unique<btTriangleIndexVertexArray>();
        p->meshArray->addIndexedMesh(mesh, PHY_INTEGER);
        auto shape = std::make_unique<btBvhTriangleMeshShape>(p->meshArray.get(), true);
        p->edgeInfo = std::make_unique<btTriangleInfoMap>();
        // Records how neighbouring triangles meet. btAdjustInternalEdgeContacts uses it in
        // ContactAdded, so that a ball rolling over a seam between triangles is not kicked by the
        // edge. The shape keeps a raw pointer to the map.
        btGenerateInternalEdgeInfo(shape.get(), p->edgeInfo.get());
        p->shape = std::move(shape);
    } else {
        Log::Error("collider on '", name, "' has a shape the physics does not know; it takes no part");
        return nullptr;
    }
    return p;
}

// With a Rigidbody, the solid colliders together form one Bullet body, while each trigger becomes
// an object of its own. Without one, every usable collider stands alone as a static object or
// trigger. An entry is kept even if no part could be built.
void WorldImpl::Join(GameObject& go) {
    auto owned = std::make_unique<Entry>();
    Entry& e = *owned;
    e.world = this;
    e.gameObject = &go;
    Transform& t = go.transform();
    if (go.layer < 0 || go.layer > 31)
        Log::Warning("'", go.name(), "' has layer ", go.layer, ", outside 0-31: queries treat it as layer 0");
    const Vector3 s = t.lossyScale();
    const Vector3 scale(std::fabs(s.x), std::fabs(s.y), std::fabs(s.z));
    Rigidbody* rb = go.GetComponent<Rigidbody>();
    for (Collider* c : go.GetComponents<Collider>()) {
        // Only solid meshes are refused here; a trigger mesh on a Rigidbody still becomes a
        // standalone part.
        if (rb && !c->isTrigger && dynamic_cast<MeshCollider*>(c)) {
            Log::Error("MeshCollider on '", go.name(), "': a mesh cannot be part of a Rigidbody; it takes no part");
            continue;
        }
        auto part = BuildPart(*c, scale);
        if (!part) continue;
        c->entry_ = &e;
        // Each join hands out a new id, so a pair key from an earlier stay in the world cannot
        // match this collider.
        c->id_ = nextColliderId_++;
        e.parts.push_back(std::move(part));
    }

    Vector3 position = t.position();
    Quaternion rotation = t.rotation();
    if (!IsFinite(position)) {
        Log::Warning("'", go.name(), "' has position ", Text(position), ": its physics starts at the origin");
        position = Vector3::zero();
    }
    const btTransform pose(ToBt(rotation), ToBt(position));
    // Must be set before AddStandalone, which places its object from lastPose. The stamp is taken
    // from the real transform even if the origin was substituted, so Sync leaves the object alone
    // until someone writes the transform.
    e.lastPose = pose;
    e.stamp = Stamp(t);

    if (rb) {
        e.rigidbody = rb;
        rb->entry_ = &e;
        std::vector<Part*> solids;
        for (auto& p : e.parts)
            if (!p->collider->isTrigger) solids.push_back(p.get());
        if (solids.empty()) {
            Log::Warning("Rigidbody on '", go.name(), "' has no solid collider: it does not move");
        } else {
            btCollisionShape* shape = solids.front()->shape.get();
            e.bodyInfo.entry = &e;
            // The same order as the addChildShape calls below: position k in bodyInfo.parts and
            // child k of the compound are the same collider.
            for (Part* p : solids) e.bodyInfo.parts.push_back(p->collider);
            // A body's origin is also its centre of mass, and it is kept at the object's own
            // origin. A single collider that sits off that origin therefore needs a compound as
            // well, to carry its offset.
            if (solids.size() > 1 || !solids.front()->offset.isZero()) {
                e.compound = std::make_unique<btCompoundShape>(false, static_cast<int>(solids.size()));
                for (Part* p : solids)
                    e.compound->addChildShape(btTransform(btQuaternion::getIdentity(), p->offset), p->shape.get());
                e.bodyInfo.compound = true;
                shape = e.compound.get();
            } else if (auto* sphere = dynamic_cast<btSphereShape*>(shape)) {
                // Set only for a lone, centred sphere, whose centre is then the body's origin.
                // CatchBallContacts relies on that and skips entries where the radius is not above
                // zero.
                e.sweepRadius = sphere->getRadius();
            }
            btVector3 inertia(0, 0, 0);
            shape->calculateLocalInertia(rb->mass_, inertia);
            // The motion state is null, so the starting pose has to be given through
            // m_startWorldTransform.
            btRigidBody::btRigidBodyConstructionInfo info(rb->mass_, nullptr, shape, inertia);
            info.m_startWorldTransform = pose;
            info.m_linearSleepingThreshold = kSleepLinear;
            info.m_angularSleepingThreshold = kSleepAngular;
            e.body = std::make_unique<btRigidBody>(info);
            e.body->setUserPointer(&e.bodyInfo);
            // The solver works only on contacts that touch (distance <= 0), never on Bullet's points a
            // little apart: those would stop a ball short of a cushion, bounce it with a speed off by up to
            // gap / sub-step, and never count as a touch. The same for static parts.
            e.body->setContactProcessingThreshold(0.f);
            // Gravity is set per body; no gyroscopic term (it would also turn a frozen rotation axis).
            e.body->setFlags(BT_DISABLE_WORLD_GRAVITY);
            e.body->setCollisionFlags(e.body->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
            // Comes before addRigidBody, because Bullet looks at the static flag when a body is
            // added to decide whether it belongs to the moving ones.
            ApplySettings(e);
            // These are the velocities stored in the component, among them those that Leave saved,
            // so a body that is rebuilt goes on moving.
            if (!rb->isKinematic_) {
                e.body->setLinearVelocity(ToBt(rb->velocity_));
                e.body->setAngularVelocity(ToBt(rb->angularVelocity_));
            }
            world_->addRigidBody(e.body.get(), kGroupBody, kMaskBody);
        }
    }
    for (auto& p : e.parts)
        if (!rb || p->collider->isTrigger) AddStandalone(e, *p);
    // Bounds can only be refreshed once AddStandalone has put the object into the broadphase.
    for (auto& p : e.parts)
        if (p->object) PlaceStandalone(*p, pose);
    // ObjectInfo and the components hold plain pointers to the Entry. It sits behind a unique_ptr,
    // so growth of the vector does not move it.
    entries_.push_back(std::move(owned));
}

void WorldImpl::AddStandalone(Entry& e, Part& p) {
    p.info.entry = &e;
    p.info.parts = {p.collider};
    p.object = std::make_unique<btCollisionObject>();
    p.object->setCollisionShape(p.shape.get());
    p.object->setUserPointer(&p.info);
    p.object->setContactProcessingThreshold(0.f);
    int flags = btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    // Bullet still produces contact points for such an object, which ScanTouches needs, but the
    // solver does not push anything away from it.
    if (p.collider->isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    p.object->setCollisionFlags(flags);
    p.object->setWorldTransform(e.lastPose * btTransform(btQuaternion::getIdentity(), p.offset));
    world_->addCollisionObject(p.object.get(), p.collider->isTrigger ? kGroupTrigger : kGroupStatic, kMaskFixed);
    // As Bullet does with static bodies: only moving things test against them.
    p.object->setActivationState(ISLAND_SLEEPING);
}

// The offset turns with the object: offset (1, 0, 0) on a pose at (5, 0, 0) turned 90 degrees
// about z ends up at (5, 1, 0).
void WorldImpl::PlaceStandalone(Part& p, const btTransform& pose) {
    const btTransform placed = pose * btTransform(btQuaternion::getIdentity(), p.offset);
    p.object->setWorldTransform(placed);
    p.object->setInterpolationWorldTransform(placed);
    // The world refreshes bounds only for active objects, and these are set to sleep, so without
    // this call the broadphase would go on using the old place.
    world_->updateSingleAabb(p.object.get());
}

// Takes the entry out of Bullet, clears the components' links and then destroys it; `e` must not
// be used after the call.
void WorldImpl::Leave(Entry& e) {
    if (e.body) {
        // Saves the motion in the component, from where Join takes it if the object comes back. A
        // kinematic body has none of its own to save.
        if (Rigidbody* rb = e.rigidbody; rb && !rb->isKinematic_) {
            rb->velocity_ = FromBt(e.body->getLinearVelocity());
            rb->angularVelocity_ = FromBt(e.body->getAngularVelocity());
        }
        world_->removeRigidBody(e.body.get());
    }
    for (auto& p : e.parts) {
        if (p->object) world_->removeCollisionObject(p->object.get());
        // Forgets what the collider was touching, so contact after a return counts as a new touch.
        DropPairs(p->collider->id_);
        p->collider->entry_ = nullptr;
    }
    if (e.rigidbody) e.rigidbody->entry_ = nullptr;
    entries_.erase(std::find_if(entries_.begin(), entries_.end(), [&](const auto& x) { return x.get() == &e; }));
}

void WorldImpl::Forget(GameObject& go) {
    // The object is being destroyed: compare its address only.
    pending_.erase(std::remove(pending_.begin(), pending_.end(), &go), pending_.end());
    // The object is already off the pending list at this point, so a later Sync cannot follow a
    // pointer to it.
    if (Entry* e = Find(go)) Leave(*e);
}

void WorldImpl::RemoveScene(const Scene& scene) {
    ++epoch_;
    events_.clear();
    eventContacts_.clear();
    for (size_t i = entries_.size(); i-- > 0;)
        if (entries_[i]->gameObject->scene() == &scene) Leave(*entries_[i]);
    pending_.erase(
        std::remove_if(pending_.begin(), pending_.end(), [&](GameObject* go) { return go->scene() == &scene; }),
        pending_.end());
}

void WorldImpl::DropPairs(uint32_t colliderId) {
    touching_.erase(
        std::remove_if(touching_.begin(), touching_.end(), [&](uint64_t k) { return KeyHas(k, colliderId); }),
        touching_.end());
}

// ---- Body settings

void WorldImpl::Teleport(Entry& e) {
    Transform& t = e.gameObject->transform();
    // Renewed before the check below, so a position that is refused logs one warning per write and
    // not one per Sync.
    e.stamp = Stamp(t);
    const Vector3 position = t.position();
    if (!IsFinite(position)) {
        Log::Warning("'", e.gameObject->name(), "' was moved to ", Text(position), ": its physics stays where it was");
        return;
    }
    const btTransform pose(ToBt(t.rotation()), ToBt(position));
    // Lets WriteBack see the new place as the starting point, so the teleport itself is not
    // written back to the transform.
    e.lastPose = pose;
    if (e.body) {
        e.body->setWorldTransform(pose);
        // Bullet derives a kinematic body's velocity from the difference between these two poses.
        // Setting both makes the jump a change of place without speed. A dynamic body keeps the
        // velocity it had.
        e.body->setInterpolationWorldTransform(pose);
        if (e.body->getBroadphaseHandle()) world_->updateSingleAabb(e.body.get());
        e.body->activate(true);
    }
    for (auto& p : e.parts)
        if (p->object) PlaceStandalone(*p, pose);
}

void WorldImpl::ApplySettings(Entry& e) {
    btRigidBody* body = e.body.get();
    if (!body) return;
    const Rigidbody& rb = *e.rigidbody;
    const int flags =
        body->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (rb.isKinematic_) {
        // setMassProps(0) marks the body static, which would take it out of Bullet's moving bodies: undo it.
        body->setMassProps(0.f, btVector3(0, 0, 0));
        body->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body->setInterpolationWorldTransform(body->getWorldTransform());
        body->setInterpolationLinearVelocity(btVector3(0, 0, 0));
        body->setInterpolationAngularVelocity(btVector3(0, 0, 0));
        body->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        btVector3 inertia(0, 0, 0);
        body->getCollisionShape()->calculateLocalInertia(rb.mass_, inertia);
        body->setCollisionFlags(flags);
        body->setMassProps(rb.mass_, inertia);
        body->updateInertiaTensor();
        if (body->getActivationState() == DISABLE_DEACTIVATION) body->forceActivationState(ACTIVE_TAG);
        body->activate(true);
    }
    body->setLinearFactor(Factors(rb.constraints_, RigidbodyConstraints::FreezePositionX));
    body->setAngularFactor(Factors(rb.constraints_, RigidbodyConstraints::FreezeRotationX));
    body->setDamping(1.f - std::exp(-rb.drag_), 1.f - std::exp(-rb.angularDrag_));
    ApplyGravity(e);
}

// Bodies are flagged to ignore the world's gravity, so this call is what gives each of them its
// pull, or zero.
void WorldImpl::ApplyGravity(Entry& e) {
    if (!e.body) return;
    const Rigidbody& rb = *e.rigidbody;
    e.body->setGravity(rb.useGravity_ && !rb.isKinematic_ ? ToBt(gravity_) : btVector3(0, 0, 0));
}

void WorldImpl::SetGravity(Vector3 g) {
    gravity_ = g;
    world_->setGravity(ToBt(g));
    for (auto& e : entries_) {
        ApplyGravity(*e);
        // A sleeping body is not integrated, so it has to be woken to feel the change.
        if (e->body) e->body->activate(true);
    }
}

// ---- The step

void WorldImpl::Step(float seconds) {
    // Runs even if no time passes, so that queries see objects that have just joined or moved. The
    // check after it also turns NaN away.
    Sync();
    if (!(seconds > 0.f)) return;
    // Rounds to the nearest count, so a time just short of four sub-steps still allows four;
    // Bullet drops time beyond the limit. At least 1, because 0 would switch Bullet to a variable
    // step.
    const int subSteps = std::max(1, static_cast<int>(std::lround(seconds / PhysicsWorld::kSubStep)));
    world_->stepSimulation(seconds, subSteps, PhysicsWorld::kSubStep);
    world_->updateAabbs();  // Bullet's bounds trail the last sub-step; queries need them where the bodies are
    // Transforms are written before any message goes out, so handlers see the poses at the end of
    // the step. Delivery comes last because handlers may change the world.
    WriteBack();
    Deliver();
}

void WorldImpl::BeforeSubStep() {
    // Join sets sweepRadius only where it also makes a body, so the body needs no check of its
    // own.
    for (auto& e : entries_)
        if (e->sweepRadius > 0.f) e->subStepStart = e->body->getWorldTransform().getOrigin();
}

void WorldImpl::AfterSubStep() {
    // Moving a ball does not update Bullet's manifolds. The scan still sees the contacts found
    // before this sub-step's motion, and a pair moved back here shows up after the next one.
    CatchBallContacts();
    ScanTouches();
}

// Sub-steps sample the balls' paths 0.5-0.8 units apart at the game's speeds: a thin cut can fall between two
// samples and pass through, and a contact first seen deep in overlap has a skewed normal. So a pair of balls
// that came within touching distance during this sub-step is moved back along the sub-step's motion to
// where it first overlapped (by kCatchOverlap), and the next sub-step makes the contact where it happened.
void WorldImpl::CatchBallContacts() {
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        Entry& a = *entries_[i];
        if (a.sweepRadius <= 0.f) continue;
        for (size_t j = i + 1; j < n; ++j) {
            Entry& b = *entries_[j];
            if (b.sweepRadius <= 0.f || (a.rigidbody->isKinematic_ && b.rigidbody->isKinematic_)) continue;
            // Worked out again for each pair, so a ball that an earlier pair moved back is swept
            // only as far as its new place.
            const btVector3 moveA = a.body->getWorldTransform().getOrigin() - a.subStepStart;
            const btVector3 moveB = b.body->getWorldTransform().getOrigin() - b.subStepStart;
            // From here B counts as fixed: the offset between the centres at fraction t of the
            // sub-step is p0 + d * t. Example: both radii 0.5, p0 = (-2, 0, 0), d = (1.2, 0, 0),
            // so reach = 1, approach = -2.4 and dd = 1.44.
            const btVector3 p0 = a.subStepStart - b.subStepStart;
            const btVector3 d = moveA - moveB;
            const btScalar reach = a.sweepRadius + b.sweepRadius;
            const btScalar approach = p0.dot(d);  // negative while closing in
            const btScalar dd = d.dot(d);
            // Skips pairs that move apart or already touched at the start, which Bullet's own
            // contacts handle. It also catches d = 0, so the divisions by dd below are sound.
            if (approach >= 0.f || p0.length2() <= reach * reach) continue;
            // The distance is smallest at -approach / dd, or at the end of the sub-step if that
            // comes later. In the example 2.4 / 1.44 is above 1, so it is 1, where the centres are
            // 0.8 apart and the pair has met.
            const btScalar nearest = std::min(btScalar(1), -approach / dd);  // fraction of the sub-step
            if ((p0 + d * nearest).length2() >= reach * reach) continue;
            const btScalar inner = reach - kCatchOverlap;
            // Solves |p0 + d * t| = inner for t and takes the earlier root. In the example the
            // result is (2 - 0.9999) / 1.2, about 0.833. A graze that comes within reach but not
            // within inner has no root, and then the nearest point serves.
            const btScalar disc = approach * approach - dd * (p0.length2() - inner * inner);
            const btScalar first = disc > 0.f ? std::min(nearest, (-approach - std::sqrt(disc)) / dd) : nearest;
            // In single precision the chosen place must really overlap, or the next sub-step would find
            // the pair apart and closing, and move it back again.
            for (const btScalar t : {first, nearest}) {
                const btVector3 atA = a.subStepStart + moveA * t, atB = b.subStepStart + moveB * t;
                if ((atA - atB).length2() >= reach * reach) continue;
                for (Entry* e : {&a, &b}) {
                    if (e->rigidbody->isKinematic_) continue;
                    // Only the origin changes. Rotation and velocity stay, so the next sub-step
                    // solves the contact with the speed the ball arrived with.
                    btTransform pose = e->body->getWorldTransform();
                    pose.setOrigin(e == &a ? atA : atB);
                    e->body->setWorldTransform(pose);
                    e->body->setInterpolationWorldTransform(pose);
                }
                break;
            }
        }
    }
}

// Runs every sub-step: it keeps its lists between calls and allocates nothing once they have grown.
void WorldImpl::ScanTouches() {
    candidates_.clear();
    pointRefs_.clear();
    const int manifolds = dispatcher_->getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(m);
        const ObjectInfo* i0 = ObjectInfo::Of(manifold->getBody0());
        const ObjectInfo* i1 = ObjectInfo::Of(manifold->getBody1());
        if (!i0 || !i1 || i0->entry == i1->entry) continue;
        const size_t manifoldStart = candidates_.size();
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& pt = manifold->getContactPoint(p);
            Collider* c0 = i0->ColliderAt(pt.m_index0);
            Collider* c1 = i1->ColliderAt(pt.m_index1);
            if (!c0 || !c1) continue;
            const uint64_t key = PairKey(c0->id_, c1->id_);
            // A pair's points are nearly always in one manifold (a compound's may be spread over a few):
            // look in this manifold's candidates first.
            size_t index = manifoldStart;
            while (index < candidates_.size() && candidates_[index].key != key) ++index;
            if (index == candidates_.size()) {
                index = 0;
                while (index < manifoldStart && candidates_[index].key != key) ++index;
                if (index == manifoldStart) index = candidates_.size();
            }
            if (index == candidates_.size()) candidates_.push_back({key, c0, c1, pt.getDistance()});
            else candidates_[index].minDistance = std::min(candidates_[index].minDistance, pt.getDistance());
            pointRefs_.push_back({index, manifold, p});
        }
    }
    nextTouching_.clear();
    for (size_t i = 0; i < candidates_.size(); ++i) {
        const Candidate& c = candidates_[i];
        const bool was = std::binary_search(touching_.begin(), touching_.end(), c.key);
        if (!(c.minDistance <= 0.f || (was && c.minDistance <= PhysicsWorld::kTouchReleaseDistance))) continue;
        nextTouching_.push_back(c.key);
        if (was) continue;
        // Pairs are tracked whatever they are, so that a switch to kinematic and back is not a new touch;
        // only these send messages.
        if (c.a->isTrigger != c.b->isTrigger) {
            if (BodyOf(c.a->isTrigger ? *c.b : *c.a)) events_.push_back(MakeEvent(c, i, true));
        } else if (!c.a->isTrigger) {
            const Rigidbody* ra = BodyOf(*c.a);
            const Rigidbody* rb = BodyOf(*c.b);
            if ((ra && !ra->isKinematic_) || (rb && !rb->isKinematic_)) events_.push_back(MakeEvent(c, i, false));
        }
    }
    std::sort(nextTouching_.begin(), nextTouching_.end());
    touching_.swap(nextTouching_);
}

WorldImpl::PendingEvent WorldImpl::MakeEvent(const Candidate& c, size_t index, bool trigger) {
    PendingEvent ev;
    ev.trigger = trigger;
    if (trigger) {
        ev.a = c.a->isTrigger ? c.a : c.b;
        ev.b = c.a->isTrigger ? c.b : c.a;
        return ev;
    }
    ev.a = c.a;
    ev.b = c.b;
    ev.firstContact = eventContacts_.size();
    for (const PointRef& ref : pointRefs_) {
        if (ref.candidate != index) continue;
        const btManifoldPoint& pt = ref.manifold->getContactPoint(ref.point);
        if (pt.getDistance() > PhysicsWorld::kTouchReleaseDistance) continue;
        // m_normalWorldOnB points from body 1 toward body 0.
        const bool aIsBody0 = ObjectInfo::Of(ref.manifold->getBody0())->ColliderAt(pt.m_index0) == c.a;
        ContactPoint cp;
        cp.point = FromBt((pt.m_positionWorldOnA + pt.m_positionWorldOnB) * 0.5f);
        cp.normal = FromBt(aIsBody0 ? pt.m_normalWorldOnB : -pt.m_normalWorldOnB);
        cp.separation = pt.getDistance();
        cp.thisCollider = c.a;
        cp.otherCollider = c.b;
        eventContacts_.push_back(cp);
    }
    ev.contactCount = eventContacts_.size() - ev.firstContact;
    // Deepest first, ties in the order found: an insertion sort, as a pair has a few points and a stable
    // sort would take a buffer from the heap.
    for (size_t i = ev.firstContact + 1; i < eventContacts_.size(); ++i)
        for (size_t j = i; j > ev.firstContact && eventContacts_[j].separation < eventContacts_[j - 1].separation; --j)
            std::swap(eventContacts_[j], eventContacts_[j - 1]);
    return ev;
}

void WorldImpl::WriteBack() {
    for (auto& e : entries_) {
        // A kinematic body takes its pose from the transform, so nothing flows back.
        if (!e->body || e->rigidbody->isKinematic_) continue;
        const btTransform& pose = e->body->getWorldTransform();
        // An exact comparison, against the pose last exchanged: a body at rest writes nothing and
        // its transform's version stays put. Position and rotation are checked separately, so a
        // sliding body does not have its rotation rewritten through a conversion.
        const bool moved = !(pose.getOrigin() == e->lastPose.getOrigin());
        const bool turned = !(pose.getBasis() == e->lastPose.getBasis());
        if (!moved && !turned) continue;
        Transform& t = e->gameObject->transform();
        if (moved) t.setPosition(FromBt(pose.getOrigin()));
        if (turned) t.setRotation(FromBt(pose.getRotation()));
        e->lastPose = pose;
        // Taken after both writes; otherwise the next Sync would take them for a teleport and wake
        // the body.
        e->stamp = Stamp(t);
        // Triggers on a moving body follow here, once per step and not in every sub-step.
        for (auto& p : e->parts)
            if (p->object) PlaceStandalone(*p, pose);
    }
}

// ---- Messages

bool WorldImpl::Live(const Collider* c) const { return c->entry_ && c->gameObject().activeInHierarchy(); }

template <class F>
bool WorldImpl::Send(GameObject& go, const char* method, const F& call) {
    const uint64_t epoch = epoch_;
    // The behaviours as the message starts (a handler may add or remove components); the list is kept so
    // that a message allocates nothing. Handlers never deliver messages themselves, so it is not re-entered.
    std::vector<Behaviour*>& targets = sendTargets_;
    targets.clear();
    for (const auto& c : go.components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) targets.push_back(b);
    for (Behaviour* b : targets) {
        if (epoch_ != epoch) return false;  // the scene is gone, and go with it
        if (!go.activeInHierarchy()) break;
        if (b->enabled()) Engine::SafeCall(b, method, [&] { call(*b); });
    }
    return epoch_ == epoch;
}

void WorldImpl::FillCollision(const PendingEvent& ev, const std::vector<ContactPoint>& contacts, bool forA,
                              Collision& col) const {
    Collider* other = forA ? ev.b : ev.a;
    col.collider = other;
    col.gameObject = &other->gameObject();
    col.transform = &other->transform();
    col.rigidbody = other->attachedRigidbody();
    const auto first = contacts.begin() + static_cast<std::ptrdiff_t>(ev.firstContact);
    col.contacts.assign(first, first + static_cast<std::ptrdiff_t>(ev.contactCount));
    if (!forA)
        for (ContactPoint& cp : col.contacts) {
            cp.normal = -cp.normal;
            std::swap(cp.thisCollider, cp.otherCollider);
        }
    col.thisVelocity = forA ? ev.velocityA : ev.velocityB;
    col.otherVelocity = forA ? ev.velocityB : ev.velocityA;
    col.relativeVelocity = col.otherVelocity - col.thisVelocity;
}

void WorldImpl::Deliver() {
    if (delivering_) {
        std::vector<PendingEvent> events;
        std::vector<ContactPoint> contacts;
        events.swap(events_);
        contacts.swap(eventContacts_);
        Collision forA, forB;
        DeliverEach(events, contacts, forA, forB);
        return;
    }
    delivering_ = true;
    deliveringEvents_.swap(events_);
    deliveringContacts_.swap(eventContacts_);
    DeliverEach(deliveringEvents_, deliveringContacts_, collisionA_, collisionB_);
    deliveringEvents_.clear();
    deliveringContacts_.clear();
    delivering_ = false;
}

void WorldImpl::DeliverEach(std::vector<PendingEvent>& events, const std::vector<ContactPoint>& contacts,
                            Collision& forA, Collision& forB) {
    for (PendingEvent& ev : events) {
        const Rigidbody* ra = BodyOf(*ev.a);
        const Rigidbody* rb = BodyOf(*ev.b);
        ev.velocityA = ra ? ra->velocity() : Vector3::zero();
        ev.velocityB = rb ? rb->velocity() : Vector3::zero();
    }
    for (const PendingEvent& ev : events) {
        if (!Live(ev.a) || !Live(ev.b)) continue;
        if (ev.trigger) {
            if (!Send(ev.a->gameObject(), "OnTriggerEnter", [&](Behaviour& b) { b.OnTriggerEnter(*ev.b); })) return;
            if (!Live(ev.a) || !Live(ev.b)) continue;
            if (!Send(ev.b->gameObject(), "OnTriggerEnter", [&](Behaviour& b) { b.OnTriggerEnter(*ev.a); })) return;
        } else {
            FillCollision(ev, contacts, true, forA);
            if (!Send(ev.a->gameObject(), "OnCollisionEnter", [&](Behaviour& b) { b.OnCollisionEnter(forA); })) return;
            if (!Live(ev.a) || !Live(ev.b)) continue;
            FillCollision(ev, contacts, false, forB);
            if (!Send(ev.b->gameObject(), "OnCollisionEnter", [&](Behaviour& b) { b.OnCollisionEnter(forB); })) return;
        }
    }
}

}  // namespace eng::detail
