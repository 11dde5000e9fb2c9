/*
 * Turns each frame's touches or mouse button into pointer events, focus changes and typing for the
 * canvas controls. Events gathers the input and passes it pointer by pointer to Handle, which
 * finds the control under a press, remembers it in pointers_ until the release, and sends events
 * through Dispatch to the selectables and event triggers on that object. Once the pointers are
 * handled, the pressed and hovered controls are worked out for StateOf, and a focused input field
 * gets its typing. Handlers run in the middle of this and may change the pointers or the
 * selection, so state is copied or updated before they are called.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace eng {

namespace {

// Returns a reference to the pointer itself, so the constructor and destructor can assign through
// it; it is null until a system has been built.
EventSystem*& Current() {
    static EventSystem* current = nullptr;
    return current;
}

// Looks at enabled components only and ignores interactable. A greyed-out button therefore still
// counts as the control under the pointer and takes the press, instead of letting it through to a
// control further up.
bool IsControl(const GameObject& go) {
    for (Selectable* s : go.GetComponents<Selectable>())
        if (s->enabled()) return true;
    for (EventTrigger* t : go.GetComponents<EventTrigger>())
        if (t->enabled()) return true;
    return false;
}

// Starts at the graphic's own object and climbs through the parents, so the nearest control wins:
// a press on a label inside a button finds the button.
GameObject* ControlOf(const Graphic& g) {
    for (Transform* t = &g.transform(); t; t = t->parent())
        if (IsControl(t->gameObject())) return &t->gameObject();
    return nullptr;
}

// Reacts to the pointer: active, every selectable on it interactable, no canvas group above blocking.
bool Live(const GameObject& control) {
    if (!control.activeInHierarchy() || !GroupState::Of(control).interactable) return false;
    // Disabled selectables have no say here, and an object that carries only event triggers
    // depends on its activity and canvas groups alone.
    for (Selectable* s : control.GetComponents<Selectable>())
        if (s->enabled() && !s->interactable) return false;
    return true;
}

// Decides whether a press may take the focus; an object with event triggers but no enabled
// selectable never becomes the selected one through a press.
bool HasSelectable(const GameObject& go) {
    for (Selectable* s : go.GetComponents<Selectable>())
        if (s->enabled()) return true;
    return false;
}

bool DragsAtOnce(const GameObject& control) {
    for (Selectable* s : control.GetComponents<Selectable>())
        if (s->enabled() && s->DragsAtOnce()) return true;
    return false;
}

// Gives the handler's name that Dispatch passes to Engine::SafeCall along with the call.
const char* HandlerName(PointerEventType type) {
    switch (type) {
        case PointerEventType::PointerDown:
            return "OnPointerDown";
        case PointerEventType::PointerUp:
            return "OnPointerUp";
        case PointerEventType::PointerClick:
            return "OnPointerClick";
        case PointerEventType::BeginDrag:
            return "OnBeginDrag";
        case PointerEventType::Drag:
            return "OnDrag";
        case PointerEventType::EndDrag:
            return "OnEndDrag";
    }
    return "?";
}

void Deliver(Selectable& s, PointerEventType type, const PointerEventData& d) {
    switch (type) {
        case PointerEventType::PointerDown:
            s.OnPointerDown(d);
            break;
        case PointerEventType::PointerUp:
            s.OnPointerUp(d);
            break;
        case PointerEventType::PointerClick:
            s.OnPointerClick(d);
            break;
        case PointerEventType::BeginDrag:
            s.OnBeginDrag(d);
            break;
        case PointerEventType::Drag:
            s.OnDrag(d);
            break;
        case PointerEventType::EndDrag:
            s.OnEndDrag(d);
            break;
    }
}

}  // namespace

EventSystem::EventSystem(Engine& engine) : engine_(engine), previous_(Current()) {
    // The system that was current is kept in previous_, and the destructor puts it back if this
    // one is still current by then.
    Current() = this;
    engine_.AddSystem(this);
}

EventSystem::~EventSystem() {
    engine_.RemoveSystem(this);
    if (Current() == this) Current() = previous_;
}

EventSystem* EventSystem::current() { return Current(); }

void EventSystem::SetSelectedGameObject(GameObject* go) {
    if (go == selected_) return;
    GameObject* old = selected_;
    // Assigned before the callbacks run, so a handler that asks for the selection sees the new
    // object, and one that selects the same object again returns at the check above.
    selected_ = go;
    if (old)
        for (Selectable* s : old->GetComponents<Selectable>())
            Engine::SafeCall(s, "OnDeselect", [s] { s->OnDeselect(); });
    if (go)
        for (Selectable* s : go->GetComponents<Selectable>()) Engine::SafeCall(s, "OnSelect", [s] { s->OnSelect(); });
}

std::vector<Graphic*> EventSystem::RaycastAll(Vector2 screen) const {
    std::vector<Graphic*> hits;
    for (Canvas* canvas : Canvas::InScene(engine_.activeScene())) {
        canvas->VisitGraphics([&](const Canvas::GraphicVisit& v) {
            if (!v.graphic->raycastTarget || !v.group.blocksRaycasts) return;
            Vector2 local;
            // The point is tested in the graphic's own space, so rotated and scaled graphics are
            // hit by their real shape rather than by a box on the screen.
            if (ScreenToLocal(v.localToScreen, screen, local) && v.rect.Contains(local)) hits.push_back(v.graphic);
        });
    }
    // Graphics are collected in visiting order, which ends with the front-most; callers rely on
    // the first entry being the front one.
    std::reverse(hits.begin(), hits.end());
    return hits;
}

GameObject* EventSystem::ControlAt(Vector2 screen) const {
    std::vector<Graphic*> hits = RaycastAll(screen);
    // Only the front graphic counts. If it has no control on it or above it, the result is null
    // even when a button lies behind it, so a plain panel that takes hits shields what it covers.
    return hits.empty() ? nullptr : ControlOf(*hits.front());
}

bool EventSystem::Reaches(Vector2 screen, const GameObject& control) const {
    return ControlAt(screen) == &control && Live(control);
}

bool EventSystem::IsControl(const GameObject& go) { return eng::IsControl(go); }

bool EventSystem::TakesDrag(const GameObject& control) {
    for (Selectable* s : control.GetComponents<Selectable>())
        if (s->enabled() && s->HandlesDrag()) return true;
    for (EventTrigger* t : control.GetComponents<EventTrigger>())
        if (t->enabled() && t->HandlesDrag()) return true;
    return false;
}

void EventSystem::Dispatch(GameObject* control, PointerEventType type, const PointerEventData& data) {
    // Checked anew for each event, so a control that stops being interactable in the middle of a
    // press gets none of the events that follow, the release included.
    if (!control || !Live(*control)) return;
    // Components in their order on the object, as they were added.
    for (size_t i = 0; i < control->components().size(); ++i) {
        // The list is indexed afresh and its size read again on each pass, because a handler may
        // add components to the object while it is being walked.
        Component* c = control->components()[i].get();
        if (auto* s = dynamic_cast<Selectable*>(c); s && s->enabled())
            Engine::SafeCall(s, HandlerName(type), [&] { Deliver(*s, type, data); });
        else if (auto* t = dynamic_cast<EventTrigger*>(c); t && t->enabled()) t->Get(type).Invoke(t);
    }
}

void EventSystem::Handle(const PointerInput& in) {
    auto it = std::find_if(pointers_.begin(), pointers_.end(), [&](const Pointer& p) { return p.id == in.id; });
    if (in.phase == TouchPhase::Began) {
        // A new press with an id still on record replaces the old pointer, and the old control
        // gets no release for it.
        if (it != pointers_.end()) pointers_.erase(it);
        Pointer p;
        p.id = in.id;
        p.data = {in.id, in.position, Vector2(), in.position};
        p.pressed = ControlAt(in.position);
        bool selectable = p.pressed && HasSelectable(*p.pressed) && Live(*p.pressed);
        // The focus moves before PointerDown is sent, so an input field has had OnSelect by the
        // time it places its caret. Pressing empty space or a control that does not react clears
        // the focus.
        SetSelectedGameObject(selectable ? p.pressed : nullptr);
        pointers_.push_back(p);
        Dispatch(p.pressed, PointerEventType::PointerDown, p.data);
        return;
    }
    // Moves and releases of a pointer whose press was not seen here are ignored.
    if (it == pointers_.end()) return;
    it->data.delta = in.position - it->data.position;
    it->data.position = in.position;
    if (in.phase == TouchPhase::Moved || in.phase == TouchPhase::Stationary) {
        Pointer p = *it;  // a listener may press or release other pointers
        if (!p.pressed || !TakesDrag(*p.pressed)) return;
        if (!p.dragging) {
            float moved = (p.data.position - p.data.pressPosition).magnitude();
            // A press at (100, 100) that has moved to (106, 108) has gone sqrt(36 + 64) = 10
            // pixels, which just starts a drag; a control that drags at once starts with any
            // movement. The distance is measured from the press, so slow movement adds up.
            if ((DragsAtOnce(*p.pressed) && moved > 0.f) || moved >= kDragThresholdPixels) {
                it->dragging = p.dragging = true;
                Dispatch(p.pressed, PointerEventType::BeginDrag, p.data);
            }
        }
        // The movement that starts the drag also arrives as its first Drag, right after BeginDrag.
        // A finger at rest sends none.
        if (p.dragging && p.data.delta != Vector2()) Dispatch(p.pressed, PointerEventType::Drag, p.data);
        return;
    }
    Pointer done = *it;
    // Removed before any handler runs, since a handler may change pointers_ and invalidate the
    // iterator; the copy carries the rest of the release.
    pointers_.erase(it);
    Dispatch(done.pressed, PointerEventType::PointerUp, done.data);
    // The control under the pointer is looked up again after PointerUp, so a handler that hides or
    // covers the control prevents the click. A cancelled pointer gets PointerUp but no click.
    if (in.phase == TouchPhase::Ended && done.pressed && ControlAt(in.position) == done.pressed)
        Dispatch(done.pressed, PointerEventType::PointerClick, done.data);
    // EndDrag comes last, after PointerUp and a possible click; a drag released over its own
    // control is still a click.
    if (done.dragging) Dispatch(done.pressed, PointerEventType::EndDrag, done.data);
}

void EventSystem::Events() {
    std::vector<PointerInput> inputs;
    for (const Touch& t : Input::touches())
        if (!t.emulated) inputs.push_back({t.fingerId, t.phase, t.position});
    // The mouse counts only while there is no such touch. A touch that arrives while the button is
    // held leaves the mouse pointer out of the inputs, so it is cancelled below.
    if (inputs.empty()) {
        constexpr int kMousePointer = -1;
        Vector2 m(Input::mousePosition());
        if (Input::GetMouseButtonDown(0)) inputs.push_back({kMousePointer, TouchPhase::Began, m});
        else if (Input::GetMouseButtonUp(0)) inputs.push_back({kMousePointer, TouchPhase::Ended, m});
        else if (Input::GetMouseButton(0)) inputs.push_back({kMousePointer, TouchPhase::Moved, m});
    }
    // A pointer that vanished without a release (input was reset) is cancelled.
    std::vector<Pointer> gone;
    for (const Pointer& p : pointers_)
        if (std::none_of(inputs.begin(), inputs.end(), [&](const PointerInput& in) { return in.id == p.id; }))
            gone.push_back(p);
    // Collected in a separate list first, because Handle erases from pointers_.
    for (const Pointer& p : gone) Handle({p.id, TouchPhase::Canceled, p.data.position});
    for (const PointerInput& in : inputs) Handle(in);

    TrackPointerLooks();
    // Done before the typing below, so a field hidden by this frame's handlers loses the focus and
    // gets no more text.
    if (selected_ && !selected_->activeInHierarchy()) SetSelectedGameObject(nullptr);
    if (selected_)
        if (auto* field = selected_->GetComponent<InputField>(); field && field->enabled())
            Engine::SafeCall(field, "ProcessTyping", [field] { field->ProcessTyping(); });
}

void EventSystem::TrackPointerLooks() {
    // A control counts as pressed only while its pointer is over it: sliding off ends the pressed
    // look, and sliding back restores it, since the pointer keeps its control.
    pressedOver_.clear();
    for (const Pointer& p : pointers_)
        if (p.pressed && ControlAt(p.data.position) == p.pressed) pressedOver_.push_back(p.pressed);
    // The mouse highlights what it hovers, unless it holds a press elsewhere; a touch screen has no hover.
    hovered_ = nullptr;
    if (Input::mousePresent() && Input::touches().empty() && (pointers_.empty() || !pressedOver_.empty()))
        hovered_ = ControlAt(Vector2(Input::mousePosition()));
}

SelectionState EventSystem::StateOf(const GameObject& control) const {
    // Pressed is tested first because the mouse also hovers the control it is pressing.
    if (std::find(pressedOver_.begin(), pressedOver_.end(), &control) != pressedOver_.end())
        return SelectionState::Pressed;
    return hovered_ == &control ? SelectionState::Highlighted : SelectionState::Normal;
}

void EventSystem::LateFrame() { Canvas::UpdateLayouts(engine_.activeScene()); }

void EventSystem::SceneUnloading(Scene& scene) {
    hovered_ = nullptr;
    pressedOver_.clear();
    // Pointers into the scene are dropped without a release, so that no later event follows a
    // pointer to a destroyed object. Those that pressed nothing stay until they are released.
    std::erase_if(pointers_, [&](const Pointer& p) { return p.pressed && p.pressed->scene() == &scene; });
    if (selected_ && selected_->scene() == &scene) {
        // The objects are about to go: no end-of-edit calls into them.
        if (auto* field = selected_->GetComponent<InputField>(); field && field->isFocused())
            Input::SetTextEntry(false);
        selected_ = nullptr;
    }
}

}  // namespace eng
