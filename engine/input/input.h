// Touches, mouse and keys as the game reads them, once per frame.
//
// Screen coordinates are pixels with the origin at the bottom left and y up; touches and the mouse share
// them. The first touch drives mouse button 0 and the mouse position, as a phone reports a tap. Whatever
// produces the raw events (the desktop translation, a scripted queue in tests) is an InputBackend, polled
// by the InputSystem at the start of every frame.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;       // pixels
    Vector2 deltaPosition;  // movement since the last frame, pixels
    float deltaTime = 0.f;  // seconds since this touch last changed (0 when it began this frame)
    TouchPhase phase = TouchPhase::Began;
    // Made up by the desktop translation (the wheel's pinch): it neither drives the mouse nor presses
    // canvas controls.
    bool emulated = false;
};

// Key codes; the back key is Escape.
enum class KeyCode {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Alpha0 = 48,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A = 97,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Delete = 127,
    UpArrow = 273,
    DownArrow,
    RightArrow,
    LeftArrow,
    Home = 278,
    End,
    PageUp,
    PageDown,
};

// One raw event from a backend.
struct InputEvent {
    enum class Type {
        FingerDown,
        FingerMove,
        FingerUp,
        FingerCancel,
        MouseMove,
        MouseDown,
        MouseUp,
        KeyDown,
        KeyUp,
        Text,
        Scroll
    };
    Type type = Type::MouseMove;
    int id = 0;        // finger id, or mouse button 0..2
    Vector2 position;  // fingers and mouse; the scroll amount for Scroll
    KeyCode key = KeyCode::None;
    std::string text;  // UTF-8; '\b' deletes and '\n' ends an edit in a focused input field
    bool emulated = false;

    // A finger, mouse-button or mouse-move event.
    static InputEvent At(Type type, int id, Vector2 position, bool emulated = false);
    static InputEvent OfKey(Type type, KeyCode key);
    static InputEvent OfText(std::string utf8);
    static InputEvent OfScroll(Vector2 amount);
};

class InputBackend {
public:
    virtual ~InputBackend() = default;
    // Appends the events of the frame that is starting.
    virtual void Poll(std::vector<InputEvent>& out) = 0;
};

class Input {
public:
    static int touchCount();
    // Touches in the order they began; an out-of-range index logs and returns a default touch.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    static Vector3 mousePosition();
    // Whether a mouse has moved or pressed since the last reset (a touch screen has no pointer to hover).
    static bool mousePresent();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mouseScrollDelta();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKeyDown();
    // Text typed this frame, UTF-8, with the editing commands below while a text field has the focus.
    static const std::string& inputString();
    // Editing commands in inputString. A held arrow or Delete key repeats through these; its first press
    // is the key itself.
    static constexpr char kTextBackspace = '\b', kTextEnter = '\n', kTextSelectAll = '\x01', kTextLeft = '\x02',
                          kTextDeleteForward = '\x04', kTextRight = '\x06';

    // A text field has the focus: the desktop translation then sends Backspace to it instead of making
    // it the back key. Set by the canvas's input fields.
    static bool textEntry();
    static void SetTextEntry(bool on);

    // Applies one frame of events at `nowSeconds` of real time. The InputSystem calls it every frame;
    // tests may call it directly.
    static void Update(const std::vector<InputEvent>& events, double nowSeconds);
    // Forgets every touch, button, key and the text-entry state (a new run, a test).
    static void Reset();
};

// Polls a backend at the start of every frame (the engine's BeginFrame).
class InputSystem : public EngineSystem {
public:
    // Adds itself to the engine; the backend may be null (no input) and must outlive this system.
    InputSystem(Engine& engine, InputBackend* backend);
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    void SetBackend(InputBackend* backend) { backend_ = backend; }
    void BeginFrame() override;

private:
    Engine& engine_;
    InputBackend* backend_;
    std::vector<InputEvent> events_;
};

}  // namespace eng
