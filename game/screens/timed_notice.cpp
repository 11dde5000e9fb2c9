/*
 * Every enable restarts the count, and the first update that finds it run out deactivates the
 * object, which also stops further updates.
 */
#include "game/screens/timed_notice.h"

#include "engine/core/engine.h"
#include "engine/core/registry.h"

namespace feltline {

void TimedNotice::OnEnable() { shownAt_ = eng::Engine::current().realtimeSinceStartup(); }

void TimedNotice::Update() {
    if (eng::Engine::current().realtimeSinceStartup() - shownAt_ >= seconds) gameObject().SetActive(false);
}

ENG_REGISTER_TYPE(TimedNotice, eng::Behaviour) { type.Field("seconds", &TimedNotice::seconds); }

}  // namespace feltline
