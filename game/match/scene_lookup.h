// Finding the scene's objects by name at start-up: a missing object is logged and left empty, and the first
// use of it ends that call.
#pragma once

#include <string_view>

namespace eng {
class GameObject;
}

namespace feltline {

eng::GameObject* FindSceneObject(std::string_view name);

}  // namespace feltline
