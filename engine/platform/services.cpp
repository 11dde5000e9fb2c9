/*
 * Lists the service systems and adds those missing to the current engine, so repeated calls attach
 * nothing twice.
 */
#include "engine/platform/services.h"

#include <algorithm>
#include <vector>

namespace eng {

namespace {
std::vector<EngineSystem*>& Registered() {
    // Built on first use, so static initialisers can register in any order, and never destroyed.
    static std::vector<EngineSystem*>* systems = new std::vector<EngineSystem*>;
    return *systems;
}
}  // namespace

void RegisterServiceSystem(EngineSystem& system) { Registered().push_back(&system); }

void AttachServiceSystems() {
    if (!Engine::exists()) return;
    Engine& engine = Engine::current();
    for (EngineSystem* system : Registered()) {
        const auto& present = engine.systems();
        if (std::find(present.begin(), present.end(), system) == present.end()) engine.AddSystem(system);
    }
}

}  // namespace eng
