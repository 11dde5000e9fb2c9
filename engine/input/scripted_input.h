// A scripted input queue for tests: the events of each coming frame, written ahead.
//
//     ScriptedInput script;
//     script.Frame().TouchDown(0, {100, 200});
//     script.Frame().TouchMove(0, {130, 200});
//     script.Frame().TouchUp(0, {130, 200});
//
// Each poll delivers the oldest scripted frame; with the queue empty a frame has no events (fingers and
// keys that are down stay down).
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/input/input.h"

namespace eng {

class ScriptedInput : public InputBackend {
public:
    class FrameScript {
    public:
        FrameScript& TouchDown(int finger, Vector2 position);
        FrameScript& TouchMove(int finger, Vector2 position);
        FrameScript& TouchUp(int finger, Vector2 position);
        FrameScript& TouchCancel(int finger);
        FrameScript& MouseMove(Vector2 position);
        FrameScript& MouseDown(int button, Vector2 position);
        FrameScript& MouseUp(int button, Vector2 position);
        FrameScript& KeyDown(KeyCode key);
        FrameScript& KeyUp(KeyCode key);
        FrameScript& Type(std::string utf8);
        FrameScript& Scroll(Vector2 amount);

    private:
        friend class ScriptedInput;
        FrameScript& Add(InputEvent e);
        std::vector<InputEvent> events_;
    };

    // Appends a frame to the script.
    FrameScript& Frame();
    // Appends `count` frames without events (a finger held still, time passing).
    void Idle(int count);
    bool empty() const { return frames_.empty(); }
    int pendingFrames() const { return static_cast<int>(frames_.size()); }

    void Poll(std::vector<InputEvent>& out) override;

private:
    std::deque<FrameScript> frames_;
};

}  // namespace eng
