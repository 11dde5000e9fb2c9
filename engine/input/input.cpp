/*
 * Turns each frame's raw events into a snapshot of touches, mouse, keys and text that the static
 * getters read until the next update. InputSystem polls its backend in BeginFrame and passes the
 * events to Input::Update, which clears the one-frame values, applies the held-back events and
 * then the new ones, and finally derives touch times, the primary button and the published touch
 * list. Apply changes the shared InputState for one event, or refuses it so that it is retried
 * next frame. All state sits in one static object, so every caller sees the same input.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/core/log.h"

namespace eng {

namespace {

constexpr int kMouseButtons = 3;

// What the game sees of a touch, plus the bookkeeping needed to compute its deltas.
struct TouchState {
    Touch touch;
    Vector2 framePosition;  // position at the start of this frame
    // Time of the last phase other than Stationary; deltaTime is measured from here.
    double lastChange = 0.0;
};

struct InputState {
    std::vector<TouchState> touches;
    // Copies of the touches without bookkeeping, rebuilt at the end of Update; touches() hands out
    // a reference to this vector, so its content changes with every update.
    std::vector<Touch> published;
    // Events refused this frame, in arrival order, to be tried first in the next one.
    std::vector<InputEvent> deferred;

    Vector2 mouse;
    bool mouseSeen = false;
    // Buttons as the mouse events report them; Down and Up are set for one frame only.
    std::array<bool, kMouseButtons> rawHeld{}, rawDown{}, rawUp{};
    // Button 0 as the game reads it: the raw left button merged with real touches.
    bool primaryHeld = false, primaryDown = false, primaryUp = false;
    Vector2 scroll;

    std::set<KeyCode> keys, keysDown, keysUp;
    std::string text;
    bool textEntry = false;
};

InputState& State() {
    static InputState s;
    return s;
}

bool Finished(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }

TouchState* FindTouch(int fingerId) {
    // The pointer goes into the vector, so adding or erasing a touch invalidates it.
    for (auto& t : State().touches)
        if (t.touch.fingerId == fingerId) return &t;
    return nullptr;
}

bool ValidButton(int button) { return button >= 0 && button < kMouseButtons; }

// A press and a release of the same finger, button or key within one frame are shown in two frames,
// so a quick tap is never lost: the second event (and all later ones for the same source) waits.
struct Source {
    // Keeps finger 0, mouse button 0 and key codes apart when their numbers coincide.
    int kind;
    int id;
    // Supplies the ordering that std::set needs.
    auto operator<=>(const Source&) const = default;
};

Source SourceOf(const InputEvent& e) {
    using T = InputEvent::Type;
    switch (e.type) {
        case T::FingerDown:
        case T::FingerMove:
        case T::FingerUp:
        case T::FingerCancel:
            return {0, e.id};
        case T::MouseDown:
        case T::MouseUp:
            return {1, e.id};
        case T::KeyDown:
        case T::KeyUp:
            return {2, static_cast<int>(e.key)};
        default:
            // Mouse moves, text and scrolling share one source; Apply accepts them every time, so
            // they never wait.
            return {3, 0};
    }
}

// Applies one event; false when it has to wait for the next frame.
bool Apply(const InputEvent& e, double now) {
    InputState& s = State();
    using T = InputEvent::Type;
    switch (e.type) {
        case T::FingerDown: {
            TouchState* t = FindTouch(e.id);
            // The earlier touch with this id ended in this frame and must stay visible; the next
            // Update erases it, and then the new press can land.
            if (t && Finished(t->touch.phase)) return false;
            if (t) {  // a second press of a finger that is down: a move
                InputEvent move = e;
                move.type = T::FingerMove;
                return Apply(move, now);
            }
            TouchState n;
            n.touch.fingerId = e.id;
            n.touch.position = e.position;
            n.touch.phase = TouchPhase::Began;
            n.touch.emulated = e.emulated;
            n.framePosition = e.position;
            n.lastChange = now;
            s.touches.push_back(n);
            return true;
        }
        case T::FingerMove:
        case T::FingerUp:
        case T::FingerCancel: {
            TouchState* t = FindTouch(e.id);
            // Returning true drops the event; false would retry it every frame.
            if (!t) return true;  // a finger we never saw go down
            if (Finished(t->touch.phase)) return false;
            bool ending = e.type != T::FingerMove;
            // A touch that began this frame is shown as Began first, and its end follows in the
            // next frame.
            if (ending && t->touch.phase == TouchPhase::Began) return false;
            t->touch.position = e.position;
            // A move in the frame of the press only updates the position; the phase stays Began
            // and the delta stays zero.
            if (t->touch.phase != TouchPhase::Began) {
                // Measured from the start of the frame, so several moves add up: from x 100 to 110
                // and then 130 gives 30, not 20.
                t->touch.deltaPosition = e.position - t->framePosition;
                t->touch.phase = e.type == T::FingerMove ? TouchPhase::Moved
                                 : e.type == T::FingerUp ? TouchPhase::Ended
                                                         : TouchPhase::Canceled;
            }
            return true;
        }
        case T::MouseMove:
            s.mouse = e.position;
            s.mouseSeen = true;
            return true;
        case T::MouseDown:
            if (!ValidButton(e.id)) return true;
            if (s.rawUp[e.id]) return false;
            s.mouse = e.position;
            s.mouseSeen = true;
            // A repeated press of a held button reports no second Down.
            if (!s.rawHeld[e.id]) s.rawHeld[e.id] = s.rawDown[e.id] = true;
            return true;
        case T::MouseUp:
            if (!ValidButton(e.id)) return true;
            if (s.rawDown[e.id]) return false;
            s.mouse = e.position;
            // A release without a known press updates the position but reports no Up.
            if (s.rawHeld[e.id]) {
                s.rawHeld[e.id] = false;
                s.rawUp[e.id] = true;
            }
            return true;
        case T::KeyDown:
            if (s.keysUp.count(e.key)) return false;
            // insert reports whether the key was new, so a repeated KeyDown for a held key does
            // not raise keysDown again.
            if (s.keys.insert(e.key).second) s.keysDown.insert(e.key);
            return true;
        case T::KeyUp:
            if (s.keysDown.count(e.key)) return false;
            if (s.keys.erase(e.key)) s.keysUp.insert(e.key);
            return true;
        case T::Text:
            s.text += e.text;
            return true;
        case T::Scroll:
            s.scroll += e.position;
            return true;
    }
    return true;
}

}  // namespace

InputEvent InputEvent::At(Type type, int id, Vector2 position, bool emulated) {
    InputEvent e;
    e.type = type;
    e.id = id;
    e.position = position;
    e.emulated = emulated;
    return e;
}

InputEvent InputEvent::OfKey(Type type, KeyCode key) {
    InputEvent e;
    e.type = type;
    e.key = key;
    return e;
}

InputEvent InputEvent::OfText(std::string utf8) {
    InputEvent e;
    e.type = Type::Text;
    e.text = std::move(utf8);
    return e;
}

InputEvent InputEvent::OfScroll(Vector2 amount) {
    InputEvent e;
    e.type = Type::Scroll;
    e.position = amount;
    return e;
}

void Input::Update(const std::vector<InputEvent>& events, double now) {
    InputState& s = State();
    // Ended touches were readable for one full frame and go now, before events are applied, so
    // that their ids can be pressed again.
    std::erase_if(s.touches, [](const TouchState& t) { return Finished(t.touch.phase); });
    for (auto& t : s.touches) {
        t.touch.phase = TouchPhase::Stationary;
        t.touch.deltaPosition = Vector2();
        t.framePosition = t.touch.position;
    }
    s.rawDown.fill(false);
    s.rawUp.fill(false);
    s.keysDown.clear();
    s.keysUp.clear();
    s.text.clear();
    s.scroll = Vector2();

    std::vector<InputEvent> pending = std::move(s.deferred);
    s.deferred.clear();
    // Older held-back events go ahead of the new ones to keep each source in order.
    pending.insert(pending.end(), events.begin(), events.end());
    std::set<Source> waiting;
    for (const InputEvent& e : pending) {
        Source src = SourceOf(e);
        // Once one event of a source waits, its later ones wait too, without being tried. A key's
        // down, up, down in one frame is thus spread over three: down, then up, then down.
        if (waiting.count(src) || !Apply(e, now)) {
            waiting.insert(src);
            s.deferred.push_back(e);
        }
    }

    bool touchHeld = false;
    const Touch* first = nullptr;
    for (auto& t : s.touches) {
        if (t.touch.phase == TouchPhase::Began) {
            t.touch.deltaTime = 0.f;
        } else {
            // For a still finger this grows: began at 1.0 s, it reads 0.1 at 1.1 s and 0.2 at 1.2
            // s. A move or an end restarts the count after being reported.
            t.touch.deltaTime = static_cast<float>(now - t.lastChange);
            if (t.touch.phase != TouchPhase::Stationary) t.lastChange = now;
        }
        if (t.touch.emulated) continue;
        // The oldest real touch, even one that ended this frame, so a release still reports where
        // the finger was.
        if (!first) first = &t.touch;
        if (!Finished(t.touch.phase)) touchHeld = true;
    }
    // Overrides mouse events of the same frame while a real touch is listed.
    if (first) s.mouse = first->position;
    bool held = s.rawHeld[0] || touchHeld;
    // Edges compare with last frame's primaryHeld, so that is overwritten last. A second finger
    // landing while the first is down causes no new press.
    s.primaryDown = held && !s.primaryHeld;
    s.primaryUp = !held && s.primaryHeld;
    s.primaryHeld = held;

    s.published.clear();
    for (const auto& t : s.touches) s.published.push_back(t.touch);
}

// Also drops held-back events; a button held until now vanishes without an Up.
void Input::Reset() { State() = InputState(); }

int Input::touchCount() { return static_cast<int>(State().published.size()); }

Touch Input::GetTouch(int index) {
    const auto& t = State().published;
    if (index < 0 || index >= static_cast<int>(t.size())) {
        Log::Error("Input.GetTouch: index ", index, " is out of range (", t.size(), " touches)");
        return Touch();
    }
    return t[index];
}

const std::vector<Touch>& Input::touches() { return State().published; }

Vector3 Input::mousePosition() { return Vector3(State().mouse); }

bool Input::mousePresent() { return State().mouseSeen; }

bool Input::GetMouseButton(int button) {
    if (button == 0) return State().primaryHeld;
    // The range check comes first, so an invalid button reads as false instead of indexing outside
    // the array.
    return ValidButton(button) && State().rawHeld[button];
}

bool Input::GetMouseButtonDown(int button) {
    if (button == 0) return State().primaryDown;
    return ValidButton(button) && State().rawDown[button];
}

bool Input::GetMouseButtonUp(int button) {
    if (button == 0) return State().primaryUp;
    return ValidButton(button) && State().rawUp[button];
}

Vector2 Input::mouseScrollDelta() { return State().scroll; }

bool Input::GetKey(KeyCode key) { return State().keys.count(key) > 0; }
bool Input::GetKeyDown(KeyCode key) { return State().keysDown.count(key) > 0; }
bool Input::GetKeyUp(KeyCode key) { return State().keysUp.count(key) > 0; }
bool Input::anyKeyDown() { return !State().keysDown.empty(); }
const std::string& Input::inputString() { return State().text; }

bool Input::textEntry() { return State().textEntry; }
void Input::SetTextEntry(bool on) { State().textEntry = on; }

InputSystem::InputSystem(Engine& engine, InputBackend* backend) : engine_(engine), backend_(backend) {
    engine_.AddSystem(this);
}

// The destructor uses the engine, so the engine must outlive this system.
InputSystem::~InputSystem() { engine_.RemoveSystem(this); }

void InputSystem::BeginFrame() {
    // Poll appends, so last frame's events must be cleared first.
    events_.clear();
    if (backend_) backend_->Poll(events_);
    // Runs even without a backend, so one-frame values still expire and held-back events still
    // arrive.
    Input::Update(events_, engine_.realtimeSinceStartup());
}

}  // namespace eng
