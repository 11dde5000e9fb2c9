/*
 * Plays back prepared input frames through the same InputBackend interface a real device uses.
 * Frame() or Idle() appends frames to a queue, the chained FrameScript calls fill a frame with
 * events in call order, and each Poll hands over the front frame and removes it. The events pass
 * through Input::Update like others, so a press and release scripted in one frame are seen in two.
 */
#include "engine/input/scripted_input.h"

#include <utility>

namespace eng {

using EventType = InputEvent::Type;

// Every builder method ends here; returning the same frame is what allows chaining.
ScriptedInput::FrameScript& ScriptedInput::FrameScript::Add(InputEvent e) {
    events_.push_back(std::move(e));
    return *this;
}

ScriptedInput::FrameScript& ScriptedInput::FrameScript::TouchDown(int finger, Vector2 position) {
    return Add(InputEvent::At(EventType::FingerDown, finger, position));
}
ScriptedInput::FrameScript& ScriptedInput::FrameScript::TouchMove(int finger, Vector2 position) {
    return Add(InputEvent::At(EventType::FingerMove, finger, position));
}
ScriptedInput::FrameScript& ScriptedInput::FrameScript::TouchUp(int finger, Vector2 position) {
    return Add(InputEvent::At(EventType::FingerUp, finger, position));
}
ScriptedInput::FrameScript& ScriptedInput::FrameScript::TouchCancel(int finger) {
    // Input takes the position from a cancel as well, so a touch cancelled after its first frame
    // ends at the default Vector2.
    return Add(InputEvent::At(EventType::FingerCancel, finger, Vector2()));
}
ScriptedInput::FrameScript& ScriptedInput::FrameScript::MouseMove(Vector2 position) {
    return Add(InputEvent::At(EventType::MouseMove, 0, position));
}
ScriptedInput::FrameScript& ScriptedInput::FrameScript::MouseDown(int button, Vector2 position) {
    return Add(InputEvent::At(EventType::MouseDown, button, position));
}
ScriptedInput::FrameScript& ScriptedInput::FrameScript::MouseUp(int button, Vector2 position) {
    return Add(InputEvent::At(EventType::MouseUp, button, position));
}
ScriptedInput::FrameScript& ScriptedInput::FrameScript::KeyDown(KeyCode key) {
    return Add(InputEvent::OfKey(EventType::KeyDown, key));
}
ScriptedInput::FrameScript& ScriptedInput::FrameScript::KeyUp(KeyCode key) {
    return Add(InputEvent::OfKey(EventType::KeyUp, key));
}
ScriptedInput::FrameScript& ScriptedInput::FrameScript::Type(std::string utf8) {
    return Add(InputEvent::OfText(std::move(utf8)));
}
ScriptedInput::FrameScript& ScriptedInput::FrameScript::Scroll(Vector2 amount) {
    return Add(InputEvent::OfScroll(amount));
}

// Growing a deque at the end keeps references to its elements valid, so the returned frame can be
// filled further until it is polled.
ScriptedInput::FrameScript& ScriptedInput::Frame() { return frames_.emplace_back(); }

void ScriptedInput::Idle(int count) {
    // A zero or negative count adds nothing.
    for (int i = 0; i < count; ++i) frames_.emplace_back();
}

void ScriptedInput::Poll(std::vector<InputEvent>& out) {
    if (frames_.empty()) return;
    auto& events = frames_.front().events_;
    // `events` refers into the front frame, so the copy must come before pop_front.
    out.insert(out.end(), events.begin(), events.end());
    frames_.pop_front();
}

}  // namespace eng
