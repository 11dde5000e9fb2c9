// Pointer events and focus for the canvas (one per engine).
//
// Every touch is a pointer (the desktop's mouse arrives as a touch); with no touch down, the mouse's
// primary button is one. A press goes to the control under the pointer: the front-most graphic that
// takes hits (raycast target, active, enabled, not under a canvas group that lets hits through), then the
// nearest control on it or above it. A control that is not interactable (its own flag, or a canvas
// group's) takes the press but does nothing with it. The release goes to the pressed control; a release
// over that same control is a click. Drags go to the pressed control if it takes them. Input is only
// read: the game sees every touch as well.
//
// Focus: a press selects the pressed control (or nothing); an input field with the focus gets the typing.
#pragma once

#include <vector>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/controls.h"

namespace eng {

class Graphic;

class EventSystem : public EngineSystem {
public:
    static constexpr float kDragThresholdPixels = 10.f;  // movement before a drag begins

    // Adds itself to the engine and becomes current.
    explicit EventSystem(Engine& engine);
    ~EventSystem() override;
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    static EventSystem* current();

    GameObject* currentSelectedGameObject() const { return selected_; }
    // Deselects the old control and selects the new one (null: nothing).
    void SetSelectedGameObject(GameObject* go);

    // Whether a click at this point would reach the control and make it react.
    bool Reaches(Vector2 screen, const GameObject& control) const;
    // Whether the object takes pointer events (an enabled selectable or event trigger on it).
    static bool IsControl(const GameObject& go);
    // Graphics under a screen point that take pointer hits, front-most first.
    std::vector<Graphic*> RaycastAll(Vector2 screen) const;
    // The control a press at this point goes to, or null.
    GameObject* ControlAt(Vector2 screen) const;
    // Pressed, highlighted or normal, as the pointers left it at this frame's events (not whether it
    // is interactable: the control itself knows that).
    SelectionState StateOf(const GameObject& control) const;

    void Events() override;
    void LateFrame() override;
    void SceneUnloading(Scene& scene) override;

private:
    struct Pointer {
        int id = 0;
        GameObject* pressed = nullptr;
        bool dragging = false;
        PointerEventData data;
    };
    struct PointerInput {
        int id;
        TouchPhase phase;
        Vector2 position;
    };

    void Handle(const PointerInput& in);
    void Dispatch(GameObject* control, PointerEventType type, const PointerEventData& data);
    static bool TakesDrag(const GameObject& control);

    Engine& engine_;
    EventSystem* previous_ = nullptr;
    void TrackPointerLooks();

    std::vector<Pointer> pointers_;
    GameObject* selected_ = nullptr;
    // Compared only, never followed: both are worked out again every frame.
    const GameObject* hovered_ = nullptr;
    std::vector<const GameObject*> pressedOver_;
};

}  // namespace eng
