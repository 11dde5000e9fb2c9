// Finding the scene's objects by name at start-up: a missing object is logged and left empty, and the first
// use of it ends that call.
#pragma once

#include <string_view>

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace feltline {

eng::GameObject* FindSceneObject(std::string_view name);
// Puts a marker under the named option, keeping its local placement, drawn behind the option's other parts.
void MoveMarkerUnder(eng::Transform& marker, std::string_view optionName);

}  // namespace feltline
