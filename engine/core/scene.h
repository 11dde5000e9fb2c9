// Scenes: a scene owns its objects. Scenes are registered by name as builder functions (there is no
// editor); loading one builds it and, once it is activated, wakes its objects.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/coroutine.h"
#include "engine/core/object.h"

namespace eng {

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    // True once the scene runs: objects get their messages.
    bool isLive() const { return live_; }

    // The scene-building interface.
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    template <class TransformType>
    GameObject& CreateObjectWith(std::string name, Transform* parent = nullptr) {
        return Create(std::move(name), parent, std::make_unique<TransformType>());
    }

    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    // Active objects only, in creation order.
    GameObject* Find(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;
    // Any object, active or not (for builders and tests).
    GameObject* FindAny(std::string_view name) const;

private:
    friend class Engine;
    GameObject& Create(std::string name, Transform* parent, std::unique_ptr<Transform> transform);
    std::string name_;
    bool live_ = false;
    std::vector<std::unique_ptr<GameObject>> objects_;
};

using SceneBuilder = std::function<void(Scene&)>;

// A scene loading in the background. While activation is held, progress never passes 0.9 and is exactly
// 0.9 once the scene is ready; allowing activation switches scenes at the start of a later frame.
class SceneLoad : public AsyncOperation {
public:
    bool isDone() const override { return done_; }
    float progress() const override { return progress_; }
    bool allowSceneActivation = true;

private:
    friend class Engine;
    std::string sceneName_;
    std::unique_ptr<Scene> scene_;
    int framesToBuild_ = 0;
    float progress_ = 0.f;
    bool done_ = false;
};

class SceneManager {
public:
    static void Register(std::string name, SceneBuilder builder);
    static bool IsRegistered(std::string_view name);
    static const SceneBuilder* Builder(std::string_view name);
    // Replaces the running scene at once (start-up, tests).
    static Scene& LoadScene(std::string_view name);
    // Loads in the background; see SceneLoad.
    static std::shared_ptr<SceneLoad> LoadSceneAsync(std::string_view name);
    static Scene* activeScene();
};

}  // namespace eng
