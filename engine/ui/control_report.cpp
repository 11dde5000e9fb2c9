/*
 * Turns each frame's reachable controls and offered points into log lines about where they settled
 * and when they went. LateFrame logs the pointer, passes what it finds to Observe, then sweeps out
 * the records Observe did not touch this frame. A record lives in seen_ under the address of its
 * object or point, and the frame number ties the two halves together.
 */
#include "engine/ui/control_report.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

namespace eng {

namespace {

// Returns a reference to the pointer, so that the constructor and destructor can assign through
// it.
ControlReport*& Current() {
    static ControlReport* current = nullptr;
    return current;
}

// The far edges are outside: on a screen 800 wide, x 799.5 counts and 800 does not.
bool OnScreen(Vector2 p) {
    return p.x >= 0.f && p.y >= 0.f && p.x < static_cast<float>(Screen::width()) &&
           p.y < static_cast<float>(Screen::height());
}

}  // namespace

ControlReport::ControlReport(Engine& engine) : engine_(engine), previous_(Current()) {
    Current() = this;
    engine_.AddSystem(this);
}

ControlReport::~ControlReport() {
    engine_.RemoveSystem(this);
    if (Current() == this) Current() = previous_;
}

ControlReport* ControlReport::current() { return Current(); }

// Replacing a point keeps its map node, and so the address Observe knows it by: a point that stays
// in place is not reported again.
void ControlReport::Track(const Component& owner, const std::string& name, Where where) {
    points_[name] = Point{owner.gameObject().scene(), &owner, std::move(where)};
}

void ControlReport::Gone(const Seen& seen) { Log::Info("control: ", seen.name, " gone"); }

void ControlReport::Observe(const void* key, const Scene* scene, const std::string& name, Vector2 centre,
                            Vector2 size) {
    // Flips y to count from the top: on a screen 600 high, a centre at y 150 becomes 450.
    const Vector2 window{std::round(centre.x), std::round(static_cast<float>(Screen::height()) - centre.y)};
    const Vector2 pixels{std::round(size.x), std::round(size.y)};
    auto [it, fresh] = seen_.try_emplace(key);
    Seen& seen = it->second;
    if (!fresh && seen.name != name) {
        // Another object at a freed one's address.
        if (seen.reported) Gone(seen);
        fresh = true;
    }
    if (fresh) seen = Seen{name, scene, window, pixels, 0, false, frame_};
    seen.lastFrame = frame_;
    // The stored centre does not follow small steps, so creep adds up: from 100, a centre at 101
    // is still, and one more pixel to 102 is a move.
    if (std::abs(window.x - seen.centre.x) > kStillPixels || std::abs(window.y - seen.centre.y) > kStillPixels) {
        // On the move: not where it was reported, and not worth a line until it stops.
        if (seen.reported) Gone(seen);
        seen.reported = false;
        seen.centre = window;
        seen.stillFrames = 0;
    }
    seen.size = pixels;
    // The first sighting and the frame of a move count as still frame 1, so with kSettleFrames at
    // 3 the line comes on the third frame. Once reported, a change of size alone logs nothing.
    if (seen.reported || ++seen.stillFrames < kSettleFrames) return;
    seen.reported = true;
    // Later moves are measured from the place that was logged.
    seen.centre = window;
    Log::Info("control: ", name, " at ", static_cast<int>(window.x), ' ', static_cast<int>(window.y), " size ",
              static_cast<int>(pixels.x), ' ', static_cast<int>(pixels.y));
}

void ControlReport::ReportPointer() {
    const Vector3 mouse = Input::mousePosition();
    const int x = static_cast<int>(std::round(mouse.x));
    const int y = static_cast<int>(std::round(static_cast<float>(Screen::height()) - mouse.y));
    const bool down = Input::GetMouseButtonDown(0), up = Input::GetMouseButtonUp(0);
    // The position is tracked with the button up too, so holding a press still logs no further
    // line. A frame logs at most one line: a press goes before a release, a release before a move.
    const bool moved = x != pointerX_ || y != pointerY_;
    pointerX_ = x;
    pointerY_ = y;
    if (down) Log::Info("pointer: down at ", x, ' ', y);
    else if (up) Log::Info("pointer: up at ", x, ' ', y);
    else if (moved && Input::GetMouseButton(0)) Log::Info("pointer: at ", x, ' ', y);
}

void ControlReport::LateFrame() {
    // Raised before anything is observed, because the sweep below takes a record with an older
    // number as gone.
    ++frame_;
    ReportPointer();
    const Scene* scene = engine_.activeScene();
    const EventSystem* events = EventSystem::current();
    // Without a scene or an event system no control is observed, and those reported earlier are
    // swept as gone.
    if (scene && events) {
        for (const auto& object : scene->objects()) {
            const GameObject& go = *object;
            if (!go.activeInHierarchy() || !EventSystem::IsControl(go)) continue;
            const RectTransform* rect = RectOf(go);
            if (!rect) continue;
            const Rect area = rect->screenRect();
            if (OnScreen(area.center()) && events->Reaches(area.center(), go))
                Observe(&go, scene, go.name(), area.center(), area.size());
        }
    }
    for (auto& [name, point] : points_) {
        // Stays empty when the point is not on offer, which leaves its record to the sweep.
        std::optional<Vector2> at;
        Engine::SafeCall(point.owner, "ControlReport point", [&] { at = point.where(); });
        if (at && OnScreen(*at)) Observe(&point, point.scene, name, *at, {});
    }
    for (auto it = seen_.begin(); it != seen_.end();) {
        if (it->second.lastFrame == frame_) {
            ++it;
            continue;
        }
        // One that never settled had no line of its own, so it leaves without one.
        if (it->second.reported) Gone(it->second);
        it = seen_.erase(it);
    }
}

// Points and records carry their scene for this: both go now, before the next frame could call a
// `where` of the unloaded scene.
void ControlReport::SceneUnloading(Scene& scene) {
    std::erase_if(points_, [&](const auto& entry) { return entry.second.scene == &scene; });
    for (auto it = seen_.begin(); it != seen_.end();) {
        if (it->second.scene != &scene) {
            ++it;
            continue;
        }
        if (it->second.reported) Gone(it->second);
        it = seen_.erase(it);
    }
}

}  // namespace eng
