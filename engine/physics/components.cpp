// Rigidbody and the colliders: their settings, and how their writes reach a body in the world.
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/physics/world_impl.h"

namespace eng {

ENG_REGISTER_TYPE(Collider, Component) {}
ENG_REGISTER_TYPE(SphereCollider, Collider) {}
ENG_REGISTER_TYPE(BoxCollider, Collider) {}
ENG_REGISTER_TYPE(MeshCollider, Collider) {}
ENG_REGISTER_TYPE(Rigidbody, Component) {}

namespace {

// The current engine's world, which an activated object joins.
PhysicsWorld* WorldFor(const GameObject& go) {
    PhysicsWorld* world = PhysicsWorld::Current();
    static bool warned = false;
    // One warning covers the whole run: the flag is shared by every object and is not reset, so
    // later objects activated without a world are left out silently.
    if (!world && !warned) {
        Log::Warning("no physics world: '", go.name(), "' and other objects take no part in physics");
        warned = true;
    }
    return world;
}

// xFlag picks the group of axes: FreezePositionX for linear values, FreezeRotationX for angular
// ones. With constraints 4 (FreezePositionY), a velocity of (3, 5, 1) becomes (3, 0, 1).
Vector3 Masked(Vector3 v, int constraints, int xFlag) {
    return detail::FromBt(detail::ToBt(v) * detail::Factors(constraints, xFlag));
}

// A setting must be a finite number above 0 (or 0 itself where allowed); anything else is refused.
bool Accept(const Component& body, const char* what, float value, float current, bool zeroAllowed) {
    if (std::isfinite(value) && (value > 0.f || (zeroAllowed && value == 0.f))) return true;
    Log::Warning("Rigidbody on '", body.name(), "': ", what, " ", value, " refused; it stays ", current);
    return false;
}

}  // namespace

// ---- Colliders

Collider::~Collider() {
    // Forget removes the object's whole entry, its body and other colliders included, and clears
    // entry_ in each of them, so their own destructors then skip this.
    if (entry_) entry_->world->Forget(gameObject());
}

Rigidbody* Collider::attachedRigidbody() const { return GetComponent<Rigidbody>(); }

void Collider::OnObjectActivated() {
    // This only queues the object. Sync builds the entry later, and MarkDirty ignores repeats, so
    // an object with several components is queued once.
    if (PhysicsWorld* world = WorldFor(gameObject())) world->impl_->MarkDirty(gameObject());
}

void Collider::OnObjectDeactivated() {
    if (entry_) entry_->world->Leave(*entry_);
}

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> indices) {
    // BuildPart copies the mesh when the object joins, so a call made while it is in the world
    // shows only after it has left and joined again.
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
}

// ---- Rigidbody

Rigidbody::~Rigidbody() {
    // Leave writes the velocities and entry_ back into this component, so this must run while its
    // fields still exist.
    if (entry_) entry_->world->Forget(gameObject());
}

void Rigidbody::OnObjectActivated() {
    if (PhysicsWorld* world = WorldFor(gameObject())) world->impl_->MarkDirty(gameObject());
}

void Rigidbody::OnObjectDeactivated() {
    if (entry_) entry_->world->Leave(*entry_);
}

Vector3 Rigidbody::velocity() const {
    // Bullet holds the live velocity of a dynamic body. A kinematic one is kept at zero there, so
    // velocity_ answers for it, as it does without a body.
    if (entry_ && entry_->body && !isKinematic_) return detail::FromBt(entry_->body->getLinearVelocity());
    return velocity_;
}

void Rigidbody::setVelocity(Vector3 v) {
    if (!detail::IsFinite(v)) {
        Log::Warning("Rigidbody on '", name(), "': velocity ", detail::Text(v), " refused");
        return;
    }
    velocity_ = Masked(v, constraints_, RigidbodyConstraints::FreezePositionX);
    if (entry_ && entry_->body) {
        if (!isKinematic_) entry_->body->setLinearVelocity(detail::ToBt(velocity_));
        // Bullet does not wake a sleeping body when its velocity is set, so without this the write
        // would have no visible effect.
        entry_->body->activate(true);
    }
}

Vector3 Rigidbody::angularVelocity() const {
    if (entry_ && entry_->body && !isKinematic_) return detail::FromBt(entry_->body->getAngularVelocity());
    return angularVelocity_;
}

void Rigidbody::setAngularVelocity(Vector3 w) {
    if (!detail::IsFinite(w)) {
        Log::Warning("Rigidbody on '", name(), "': angular velocity ", detail::Text(w), " refused");
        return;
    }
    angularVelocity_ = Masked(w, constraints_, RigidbodyConstraints::FreezeRotationX);
    if (entry_ && entry_->body) {
        if (!isKinematic_) entry_->body->setAngularVelocity(detail::ToBt(angularVelocity_));
        entry_->body->activate(true);
    }
}

Vector3 Rigidbody::position() const { return transform().position(); }

void Rigidbody::setPosition(Vector3 p) {
    if (!detail::IsFinite(p)) {
        Log::Warning("Rigidbody on '", name(), "': position ", detail::Text(p), " refused");
        return;
    }
    transform().setPosition(p);
    // Teleporting here also refreshes the entry's stamp, so the next Sync does not take this write
    // for a new move.
    if (entry_) entry_->world->Teleport(*entry_);
}

Quaternion Rigidbody::rotation() const { return transform().rotation(); }

void Rigidbody::setRotation(Quaternion q) {
    // The finite test is needed separately, since a NaN dot product would pass the length test.
    // The limit refuses quaternions shorter than 1e-6, which give no usable direction.
    if (!(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w)) ||
        Quaternion::Dot(q, q) < 1e-12f) {
        Log::Warning("Rigidbody on '", name(), "': rotation refused");
        return;
    }
    transform().setRotation(q);
    if (entry_) entry_->world->Teleport(*entry_);
}

void Rigidbody::setMass(float kilograms) {
    // Zero is refused because Bullet takes a mass of 0 to mean an immovable body.
    if (!Accept(*this, "mass", kilograms, mass_, false)) return;
    mass_ = kilograms;
    if (entry_) entry_->world->ApplySettings(*entry_);
}

void Rigidbody::setDrag(float perSecond) {
    if (!Accept(*this, "drag", perSecond, drag_, true)) return;
    drag_ = perSecond;
    // ApplySettings turns the drag into Bullet's damping, the share of speed lost per second: a
    // drag of 2 gives 1 - e^-2, about 0.865.
    if (entry_) entry_->world->ApplySettings(*entry_);
}

void Rigidbody::setAngularDrag(float perSecond) {
    if (!Accept(*this, "angular drag", perSecond, angularDrag_, true)) return;
    angularDrag_ = perSecond;
    if (entry_) entry_->world->ApplySettings(*entry_);
}

void Rigidbody::setUseGravity(bool on) {
    useGravity_ = on;
    if (entry_) entry_->world->ApplySettings(*entry_);
}

void Rigidbody::setIsKinematic(bool on) {
    // Without this return, writing false to a body already dynamic would replace its live velocity
    // with velocity_, which may be older.
    if (on == isKinematic_) return;
    if (on) {
        // The velocity it had is what it starts from when released, unless something is written meanwhile.
        velocity_ = velocity();
        angularVelocity_ = angularVelocity();
    }
    // The flag changes only after the reads above, because the getters stop asking Bullet once it
    // is set.
    isKinematic_ = on;
    if (entry_ && entry_->body) {
        entry_->world->ApplySettings(*entry_);
        btRigidBody& body = *entry_->body;
        const btVector3 zero(0, 0, 0);
        // A body moving at (3, 0, 0) gets zero in Bullet when made kinematic, while velocity()
        // still reads (3, 0, 0); releasing it hands that value back.
        body.setLinearVelocity(on ? zero : detail::ToBt(velocity_));
        body.setAngularVelocity(on ? zero : detail::ToBt(angularVelocity_));
    }
}

void Rigidbody::setConstraints(int flags) {
    if (flags & ~RigidbodyConstraints::FreezeAll)
        Log::Warning("Rigidbody on '", name(), "': constraint flags ", flags,
                     " include unknown bits; they are ignored");
    // Flags of 5, for example, become 4.
    flags &= RigidbodyConstraints::FreezeAll;
    const Vector3 v = velocity(), w = angularVelocity();
    constraints_ = flags;
    // Bullet's axis factors scale forces and impulses, not speed already present, so motion along
    // a newly frozen axis has to be removed here. Unfreezing does not bring it back.
    velocity_ = Masked(v, flags, RigidbodyConstraints::FreezePositionX);
    angularVelocity_ = Masked(w, flags, RigidbodyConstraints::FreezeRotationX);
    if (entry_ && entry_->body) {
        entry_->world->ApplySettings(*entry_);
        if (!isKinematic_) {
            entry_->body->setLinearVelocity(detail::ToBt(velocity_));
            entry_->body->setAngularVelocity(detail::ToBt(angularVelocity_));
        }
    }
}

bool Rigidbody::IsSleeping() const {
    // A kinematic body never reads as asleep, as ApplySettings puts it in DISABLE_DEACTIVATION.
    return entry_ && entry_->body && entry_->body->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace eng
