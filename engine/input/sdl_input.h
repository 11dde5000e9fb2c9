// The desktop translation of SDL's events into the phone's input:
// - the left mouse button is a finger (the first one, unless real fingers are down already); the right
//   and middle buttons and the mouse position are the mouse's own;
// - real touch events are touches;
// - the mouse wheel, and PageUp / PageDown held, pinch two made-up fingers about the screen centre
//   (PageUp and the wheel turned away from the player spread them);
// - Escape is the back key, and so is Backspace while no text field has the focus;
// - typed text goes to inputString (the focused text field reads it), with '\b' for Backspace and '\n'
//   for Enter while a field has the focus; held arrows and Delete repeat there as editing commands.
// The desktop program passes every SDL event to HandleEvent; the InputSystem polls once per frame.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "engine/input/input.h"

union SDL_Event;

namespace eng {

class SdlInput : public InputBackend {
public:
    static constexpr float kWheelPinchPixels = 30.f;       // finger spread per wheel notch
    static constexpr float kKeyPinchPixelsPerFrame = 8.f;  // finger spread per frame while a pinch key is held
    static constexpr float kPinchStartFraction = 0.2f;     // half the finger distance, of the smaller screen side
    static constexpr float kPinchMinRadius = 10.f;         // pixels
    static constexpr int kPinchIdleFrames = 6;             // frames without pinching before the fingers lift

    void HandleEvent(const SDL_Event& event);
    void Poll(std::vector<InputEvent>& out) override;

    bool pinching() const { return pinchActive_; }

private:
    int AllocateFinger();
    void Finger(InputEvent::Type type, int id, Vector2 position, bool emulated = false);
    void Key(InputEvent::Type type, KeyCode key);
    void PinchStep(std::vector<InputEvent>& out);

    std::vector<InputEvent> pending_;
    std::set<int> fingersInUse_;
    std::map<int64_t, int> sdlFingers_;  // SDL's finger id -> ours
    int mouseFinger_ = -1;
    std::map<int32_t, KeyCode> pressedAs_;  // SDL key -> the key code its press was sent as

    int pinchKeyDirection_ = 0;  // +1 PageUp held, -1 PageDown held
    float pinchPending_ = 0.f;   // pixels of finger distance still to apply
    bool pinchActive_ = false;
    int pinchIdle_ = 0;
    float pinchRadius_ = 0.f;
    int pinchFingers_[2] = {-1, -1};
};

}  // namespace eng
