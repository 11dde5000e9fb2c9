// Every live instance of a component type, in creation order, so the drawing pass needs no walk over the
// scene. A type adds itself in its constructor and leaves in its destructor; whether an instance counts
// this frame is asked at use.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace eng {

template <class T>
class InstanceList {
public:
    void Add(T* p) { list_.push_back(p); }
    void Remove(T* p) { list_.erase(std::remove(list_.begin(), list_.end(), p), list_.end()); }
    const std::vector<T*>& all() const { return list_; }

private:
    std::vector<T*> list_;
};

// The list of a type; never destroyed, since components may outlive static data at exit.
template <class T>
InstanceList<T>& InstancesOf() {
    static auto* list = new InstanceList<T>;
    return *list;
}

// In the running scene and active in the hierarchy: a scene still loading in the background is not drawn.
inline bool InLiveScene(const Component& c) {
    const GameObject& go = c.gameObject();
    return go.scene() && go.scene()->isLive() && go.activeInHierarchy();
}

}  // namespace eng
