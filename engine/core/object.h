// Scene objects, transforms and components.
//
// Objects are made by scene builders (there is no editor) and live as long as their scene; nothing is
// created or destroyed while a scene runs, so raw pointers between objects of one scene stay valid.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/math.h"

namespace eng {

class GameObject;
class Scene;
class Transform;
class Collision;
class Collider;
class Engine;

class Component {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view t) const;

    template <class T>
    T* GetComponent() const;
    // The registered type name of this component ("" when the type is not registered).
    std::string_view TypeName() const;

protected:
    Component() = default;

    // Engine-side notifications for non-behaviour components (colliders, renderers, ...): the object
    // became active or inactive in the hierarchy while its scene is live.
    virtual void OnObjectActivated() {}
    virtual void OnObjectDeactivated() {}

private:
    friend class GameObject;
    friend class Engine;
    GameObject* gameObject_ = nullptr;
};

// A component with messages, timers by method name and coroutines.
class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;

    // Messages. Awake runs once, at the first activation; OnEnable at every activation or enabling;
    // Start before the first Update; OnApplicationQuit once, when the program is about to end (see
    // Engine::SendApplicationQuit).
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnApplicationQuit() {}

    // Timers by method name on game time (see Engine for the exact rules).
    void Invoke(std::string_view method, float delaySeconds);
    void InvokeRepeating(std::string_view method, float firstDelaySeconds, float periodSeconds);
    void CancelInvoke(std::string_view method);
    void CancelInvoke();
    bool IsInvoking(std::string_view method) const;
    bool IsInvoking() const;  // any timer of this behaviour

    // Coroutines: the first step runs inside StartCoroutine. Returns an id for StopCoroutine (0 when the
    // routine ended in its first step).
    int StartCoroutine(std::unique_ptr<class IEnumerator> routine);
    template <class R, class = std::enable_if_t<std::is_base_of_v<IEnumerator, R>>>
    int StartCoroutine(R&& routine) {
        return StartCoroutine(std::unique_ptr<IEnumerator>(new R(std::forward<R>(routine))));
    }
    void StopCoroutine(int id);
    void StopAllCoroutines();

private:
    friend class Engine;
    friend class GameObject;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    uint64_t order_ = 0;  // registration order, for the message order
};

enum class Space { World, Self };

class Transform : public Component {
public:
    Transform() = default;

    // Hierarchy
    Transform* parent() const { return parent_; }
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    // A direct child by name, active or not; "a/b" walks down. Null when missing.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    Transform* root();
    bool IsChildOf(const Transform* other) const;

    // Local pose
    Vector3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vector3 p);
    Quaternion localRotation() const { return localRotation_; }
    void setLocalRotation(Quaternion q);
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vector3 e) { setLocalRotation(Quaternion::Euler(e)); }
    Vector3 localScale() const { return localScale_; }
    void setLocalScale(Vector3 s);

    // World pose
    Vector3 position() const;
    void setPosition(Vector3 p);
    Quaternion rotation() const;
    void setRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vector3 e) { setRotation(Quaternion::Euler(e)); }
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    void Translate(Vector3 d, Space space = Space::Self);
    void Rotate(Vector3 eulers, Space space = Space::Self);
    void LookAt(Vector3 worldPoint, Vector3 worldUp = Vector3::up());
    void LookAt(const Transform& target, Vector3 worldUp = Vector3::up()) { LookAt(target.position(), worldUp); }

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
    Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
    Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint3x4(p); }
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }
    Vector3 TransformVector(Vector3 v) const { return localToWorldMatrix().MultiplyVector(v); }

    // Counts writes to this transform's own pose; systems that mirror a pose (physics) compare it.
    uint64_t version() const { return version_; }

protected:
    virtual void OnParentChanged() {}
    void Touch() { ++version_; }

private:
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_;
    Quaternion localRotation_ = Quaternion::identity();
    Vector3 localScale_ = Vector3::one();
    uint64_t version_ = 0;
};

class GameObject {
public:
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    std::string tag = "Untagged";
    int layer = 0;
    bool CompareTag(std::string_view t) const { return tag == t; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool on);

    Transform& transform() const { return *transform_; }
    Scene* scene() const { return scene_; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* p = dynamic_cast<T*>(c.get())) return p;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* p = dynamic_cast<T*>(c.get())) out.push_back(p);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    // By registered type name (a base type's name matches too).
    Component* GetComponent(std::string_view typeName) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // The first active object with this name in the running scene, or null.
    static GameObject* Find(std::string_view name);
    // The first active object with this tag, or null.
    static GameObject* FindWithTag(std::string_view tag);

private:
    friend class Scene;
    friend class Engine;
    friend class Transform;
    GameObject(Scene* scene, std::string name, std::unique_ptr<Transform> transform);
    void Attach(std::unique_ptr<Component> c);
    void HierarchyActivationChanged(bool nowActive);

    std::string name_;
    Scene* scene_ = nullptr;
    bool activeSelf_ = true;
    Transform* transform_ = nullptr;  // also the first entry of components_
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (includeInactive || activeInHierarchy())
        if (T* p = GetComponent<T>()) return p;
    for (int i = 0; i < transform_->childCount(); ++i)
        if (T* p = transform_->GetChild(i)->gameObject().GetComponentInChildren<T>(includeInactive)) return p;
    return nullptr;
}

}  // namespace eng
