/*
 * Creates and searches a scene's objects and keeps the table of scene builders by name. Both ways
 * of making an object end in Create, which adds it to the scene, parents it and, in a live scene,
 * reports it to the engine. SceneManager leaves loading to the current Engine.
 */
#include "engine/core/scene.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace eng {

Scene::~Scene() {
    // Children hold raw pointers to their parents: drop the components before the objects go.
    for (auto it = objects_.rbegin(); it != objects_.rend(); ++it) (*it)->components_.clear();
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    return Create(std::move(name), parent, std::make_unique<Transform>());
}

GameObject& Scene::Create(std::string name, Transform* parent, std::unique_ptr<Transform> transform) {
    // Uses new because the constructor is private and make_unique cannot reach it. The vector may
    // move its pointers as it grows, but the object stays put, so go remains valid.
    objects_.push_back(std::unique_ptr<GameObject>(new GameObject(this, std::move(name), std::move(transform))));
    GameObject& go = *objects_.back();
    // Parenting comes before the activation check below, which asks about the whole hierarchy.
    if (parent) go.transform().SetParent(parent, false);
    if (live_ && Engine::exists() && go.activeInHierarchy()) Engine::current().OnActivated(go);
    return go;
}

GameObject* Scene::Find(std::string_view name) const {
    // Creation order decides between equal names. With two objects named "Door" and the first
    // inactive, this returns the second, while FindAny returns the first.
    for (const auto& o : objects_)
        if (o->name() == name && o->activeInHierarchy()) return o.get();
    return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    for (const auto& o : objects_)
        if (o->tag == tag && o->activeInHierarchy()) return o.get();
    return nullptr;
}

GameObject* Scene::FindAny(std::string_view name) const {
    for (const auto& o : objects_)
        if (o->name() == name) return o.get();
    return nullptr;
}

namespace {
std::map<std::string, SceneBuilder, std::less<>>& Builders() {
    static std::map<std::string, SceneBuilder, std::less<>> b;
    return b;
}
}  // namespace

void SceneManager::Register(std::string name, SceneBuilder builder) {
    Builders()[std::move(name)] = std::move(builder);
}

bool SceneManager::IsRegistered(std::string_view name) { return Builders().count(name) > 0; }

const SceneBuilder* SceneManager::Builder(std::string_view name) {
    // The pointer stays valid while other names are registered, since std::map nodes do not move;
    // registering the same name again replaces the builder behind it.
    auto it = Builders().find(name);
    return it == Builders().end() ? nullptr : &it->second;
}

Scene& SceneManager::LoadScene(std::string_view name) { return Engine::current().LoadScene(name); }

std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(std::string_view name) {
    return Engine::current().LoadSceneAsync(name);
}

Scene* SceneManager::activeScene() { return Engine::exists() ? Engine::current().activeScene() : nullptr; }

}  // namespace eng
