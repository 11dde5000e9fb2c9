// The frame hooks of the services (preferences, web requests, sound, the game service, the screen saver).
// Each service has an EngineSystem; using any service adds all of them to the running engine, so the app
// and the tests need no set-up step, and a service first used inside another service's hook cannot change
// the engine's list of systems while the engine walks it.
#pragma once

#include "engine/core/engine.h"

namespace eng {

// Called at start-up (static initialisation) by each service.
void RegisterServiceSystem(EngineSystem& system);
// Adds every registered service system to the running engine if it is not there yet; no-op without one.
void AttachServiceSystems();

}  // namespace eng
