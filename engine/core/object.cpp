/*
 * Carries the behaviour of scene objects: the link from a component to its owner, the transform
 * hierarchy, and the tracking of which objects are active. A transform stores only its local
 * position, rotation and scale, and world values are worked out on request by walking up the
 * parents. Timers, coroutines and activation callbacks are handed to the current Engine.
 * Activation changes reach it only while the scene is live, so before that the setters merely
 * store flags.
 */
#include "engine/core/object.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/core/scene.h"

namespace eng {

// ---- Component

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }
const std::string& Component::tag() const { return gameObject_->tag; }
bool Component::CompareTag(std::string_view t) const { return gameObject_->tag == t; }

// Empty when the registry has no type information for this component.
std::string_view Component::TypeName() const {
    const TypeInfo* info = TypeRegistry::Of(*this);
    return info ? std::string_view(info->name()) : std::string_view();
}

// ---- Behaviour

void Behaviour::setEnabled(bool on) {
    // Setting the same value again stops here, so the engine is told only of real changes.
    if (enabled_ == on) return;
    enabled_ = on;
    GameObject& go = gameObject();
    if (Engine::exists() && go.scene() && go.scene()->isLive() && go.activeInHierarchy())
        Engine::current().OnBehaviourEnabled(*this, on);
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && gameObject().activeInHierarchy(); }

void Behaviour::Invoke(std::string_view method, float delaySeconds) {
    Engine::current().AddTimer(*this, std::string(method), delaySeconds, 0.f, false);
}

void Behaviour::InvokeRepeating(std::string_view method, float firstDelaySeconds, float periodSeconds) {
    Engine::current().AddTimer(*this, std::string(method), firstDelaySeconds, periodSeconds, true);
}

void Behaviour::CancelInvoke(std::string_view method) { Engine::current().CancelTimers(*this, method, false); }
void Behaviour::CancelInvoke() { Engine::current().CancelTimers(*this, {}, true); }
bool Behaviour::IsInvoking(std::string_view method) const { return Engine::current().HasTimer(*this, method); }
bool Behaviour::IsInvoking() const { return Engine::current().HasAnyTimer(*this); }

int Behaviour::StartCoroutine(std::unique_ptr<IEnumerator> routine) {
    // Ownership of the routine passes to the engine; the returned id is what StopCoroutine takes.
    return Engine::current().StartCoroutine(*this, std::move(routine));
}
void Behaviour::StopCoroutine(int id) { Engine::current().StopCoroutine(*this, id); }
void Behaviour::StopAllCoroutines() { Engine::current().StopCoroutines(*this); }

// ---- Transform

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // The walk starts at the new parent itself, so parenting to oneself throws too. It runs before
    // anything is changed, so a throw leaves the hierarchy as it was.
    for (Transform* p = newParent; p; p = p->parent_)
        if (p == this) throw std::invalid_argument("a transform cannot become its own descendant");
    // These four values are computed through parent_, so they must be read before the relinking
    // below.
    const bool wasActive = gameObject().activeInHierarchy();
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        setPosition(worldPos);
        setRotation(worldRot);
        const Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
        // Dividing by the new parent's scale keeps the world scale: world 3 under a parent of 2
        // gives local 1.5. An axis on which the parent's scale is 0 gets 0 instead of a division
        // by zero.
        localScale_ = {ps.x != 0.f ? worldScale.x / ps.x : 0.f, ps.y != 0.f ? worldScale.y / ps.y : 0.f,
                       ps.z != 0.f ? worldScale.z / ps.z : 0.f};
    }
    // The scale above is written without its setter, and no setter runs at all when
    // worldPositionStays is false, so Touch is called here for both cases.
    Touch();
    OnParentChanged();
    const bool nowActive = gameObject().activeInHierarchy();
    // An object whose own flag is off is inactive under either parent, so it never gets here.
    if (wasActive != nowActive) gameObject().HierarchyActivationChanged(nowActive);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) throw std::out_of_range("child index out of range");
    return children_[index];
}

// Matches one path segment per level: "a/b" looks for a direct child "a", then for "b" below it.
// If several children are named "a", the next one is tried when the first has no "b".
Transform* Transform::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* c : children_) {
        if (c->gameObject().name() != head) continue;
        if (slash == std::string_view::npos) return c;
        if (Transform* deeper = c->Find(path.substr(slash + 1))) return deeper;
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    // Removed first, so the index counts among the remaining siblings: moving A to 1 in [A, B, C]
    // gives [B, A, C].
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    // The count still includes this transform, so it is one too high after the removal; the clamp
    // in SetSiblingIndex brings it down to the end.
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

void Transform::setLocalPosition(Vector3 p) {
    localPosition_ = p;
    Touch();
}

void Transform::setLocalRotation(Quaternion q) {
    // Rotate multiplies onto the stored value, so normalising here keeps rounding errors from
    // building up over many calls.
    localRotation_ = q.normalized();
    Touch();
}

void Transform::setLocalScale(Vector3 s) {
    localScale_ = s;
    Touch();
}

Matrix4x4 Transform::localToWorldMatrix() const {
    const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    // Vectors are columns, so the local matrix on the right applies first. The recursion runs up
    // to the root on each call, and its cost grows with depth.
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Vector3 Transform::position() const {
    return parent_ ? parent_->localToWorldMatrix().MultiplyPoint3x4(localPosition_) : localPosition_;
}

void Transform::setPosition(Vector3 p) {
    localPosition_ = parent_ ? parent_->worldToLocalMatrix().MultiplyPoint3x4(p) : p;
    Touch();
}

Quaternion Transform::rotation() const {
    return parent_ ? (parent_->rotation() * localRotation_).normalized() : localRotation_;
}

void Transform::setRotation(Quaternion q) {
    // Solves world = parent * local for local. Inverse only negates x, y and z, which is a true
    // inverse for unit quaternions only.
    localRotation_ = parent_ ? (Quaternion::Inverse(parent_->rotation()) * q).normalized() : q.normalized();
    Touch();
}

Vector3 Transform::lossyScale() const {
    // Scales multiply axis by axis and rotations are ignored: a child of scale 1 turned 90 degrees
    // about z under a parent of (2, 1, 1) still reports (2, 1, 1).
    const Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
    return Vector3::Scale(ps, localScale_);
}

void Transform::Translate(Vector3 d, Space space) {
    setPosition(position() + (space == Space::Self ? TransformDirection(d) : d));
}

void Transform::Rotate(Vector3 eulers, Space space) {
    const Quaternion r = Quaternion::Euler(eulers);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self) setLocalRotation(localRotation_ * r);
    else setRotation(r * rotation());
}

void Transform::LookAt(Vector3 worldPoint, Vector3 worldUp) {
    const Vector3 d = worldPoint - position();
    // Within a millionth of a unit there is no usable direction, so the rotation stays as it is.
    if (d.sqrMagnitude() < 1e-12f) return;
    setRotation(Quaternion::LookRotation(d, worldUp));
}

// ---- GameObject

GameObject::GameObject(Scene* scene, std::string name, std::unique_ptr<Transform> transform)
    : name_(std::move(name)), scene_(scene) {
    // The raw pointer is taken before the move; components_ owns the transform, as its first
    // entry.
    transform_ = transform.get();
    transform_->gameObject_ = this;
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (!t->gameObject().activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    // Under an inactive parent only the flag changes, since the effective state stays inactive
    // either way.
    const bool parentActive = !transform_->parent() || transform_->parent()->gameObject().activeInHierarchy();
    activeSelf_ = on;
    if (parentActive) HierarchyActivationChanged(on);
}

// The activation state of this object's subtree changed to nowActive (for objects whose own flag is set).
void GameObject::HierarchyActivationChanged(bool nowActive) {
    if (!scene_ || !scene_->isLive() || !Engine::exists()) return;
    // The list is completed before any callback runs, so handlers that alter the hierarchy cannot
    // disturb the walk.
    std::vector<GameObject*> affected;
    std::vector<Transform*> stack{transform_};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        // A descendant switched off by its own flag stays inactive either way, so its subtree is
        // skipped. The starting object is exempt because SetActive(false) has already cleared its
        // flag.
        if (t != transform_ && !t->gameObject().activeSelf_) continue;
        affected.push_back(&t->gameObject());
        // Pushed in reverse so that children are popped in sibling order, each parent ahead of its
        // children.
        for (int i = t->childCount() - 1; i >= 0; --i) stack.push_back(t->GetChild(i));
    }
    Engine& engine = Engine::current();
    for (GameObject* go : affected) {
        // A handler may have switched something off again meanwhile.
        if (go->activeInHierarchy() != nowActive) continue;
        if (nowActive) engine.OnActivated(*go);
        else engine.OnDeactivated(*go);
    }
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    // The owner is set before the engine hears of the component, so gameObject_ is valid during
    // that call.
    c->gameObject_ = this;
    Component& ref = *c;
    components_.push_back(std::move(c));
    if (scene_ && scene_->isLive() && Engine::exists()) Engine::current().OnComponentAdded(ref);
}

// Returns the first match in the order of attachment; components without type information are
// passed over.
Component* GameObject::GetComponent(std::string_view typeName) const {
    for (const auto& c : components_) {
        const TypeInfo* info = TypeRegistry::Of(*c);
        if (info && info->IsA(typeName)) return c.get();
    }
    return nullptr;
}

GameObject* GameObject::Find(std::string_view name) {
    if (!Engine::exists()) return nullptr;
    Scene* s = Engine::current().activeScene();
    return s ? s->Find(name) : nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    if (!Engine::exists()) return nullptr;
    Scene* s = Engine::current().activeScene();
    return s ? s->FindWithTag(tag) : nullptr;
}

}  // namespace eng
