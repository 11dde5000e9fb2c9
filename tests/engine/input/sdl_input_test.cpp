/*
 * Drives SdlInput with hand-built SDL events and checks what the game then reads from Input. Each
 * test hands events to HandleEvent, runs a frame through the engine, and only then looks at
 * touches, buttons, keys and text. The number of frames matters, because phases such as Began and
 * Ended, and the down and up queries, belong to a single frame. Input and Screen are global, so
 * the fixture sets them to a known state before each test.
 */
#include "engine/input/sdl_input.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/engine.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"

namespace {

using namespace eng;

// The member order matters: the input system is built from the engine and the SDL source, so both
// must be declared before it and outlive it.
struct SdlFixture : ::testing::Test {
    Engine engine;
    SdlInput sdl;
    InputSystem system{engine, &sdl};
    void SetUp() override {
        Screen::SetSize(1136, 640);
        Input::Reset();
        Input::SetTextEntry(false);
    }
    void TearDown() override { Input::SetTextEntry(false); }
    // Events sent since the last call are read together after this one, so several presses can
    // fall in the same frame.
    void Frame() { engine.Tick(1.f / 60.f); }

    // The device id tells a real mouse from the copies SDL makes of touches, which carry
    // SDL_TOUCH_MOUSEID.
    void MouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        e.button.which = which;
        sdl.HandleEvent(e);
    }
    // Like SDL, with the movement since the last motion (the first one moves from the window's corner).
    void MouseMotion(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        // The difference must be taken before lastMotion_ is overwritten, or every movement would
        // read as zero.
        e.motion.xrel = x - lastMotion_[0];
        e.motion.yrel = y - lastMotion_[1];
        lastMotion_[0] = x;
        lastMotion_[1] = y;
        sdl.HandleEvent(e);
    }
    int lastMotion_[2] = {0, 0};
    // Finger positions are fractions of the window with y running down, not pixels: (1, 0) is the
    // top right corner.
    void Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 1) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = device;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        sdl.HandleEvent(e);
    }
    void Key(bool down, SDL_Keycode key, bool repeat = false, Uint16 modifiers = KMOD_NONE) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = key;
        e.key.keysym.mod = modifiers;
        e.key.repeat = repeat ? 1 : 0;
        sdl.HandleEvent(e);
    }
    void Wheel(int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = y;
        sdl.HandleEvent(e);
    }
    // Needs two touches to be present; callers check touchCount first.
    static float Spread() {
        Vector2 a = Input::GetTouch(0).position, b = Input::GetTouch(1).position;
        return Vector2::Distance(a, b);
    }
};

// The window's y runs down; the game's runs up.
TEST_F(SdlFixture, MousePressIsTheFirstTouchAndThePrimaryButton) {
    // SDL's motion as the window appears moves nothing and comes from no pointer: no mouse is there yet.
    SDL_Event appeared{};
    appeared.type = SDL_MOUSEMOTION;
    appeared.motion.x = 568;
    appeared.motion.y = 320;
    sdl.HandleEvent(appeared);
    Frame();
    EXPECT_FALSE(Input::mousePresent());
    MouseButton(true, 100, 40);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // The y is flipped within a height of 640: 640 - 40 = 600.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(100.f, 600.f));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(100.f, 600.f, 0.f));
    MouseMotion(130, 60);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // Moving down by 20 in the window is -20 in the game: 580 - 600.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(30.f, -20.f));
    EXPECT_TRUE(Input::GetMouseButton(0));
    MouseButton(false, 130, 60);
    Frame();
    // A lifted touch stays listed for one frame as Ended and is gone in the next.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    MouseMotion(10, 630);  // hovering moves the mouse without a touch
    MouseButton(true, 10, 630, SDL_BUTTON_RIGHT);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::mousePosition(), Vector3(10.f, 10.f, 0.f));
    // The button numbers differ: SDL's right button is index 1 here.
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(SdlFixture, RealTouchesAreTouchesAndSdlsCopiesAreIgnored) {
    Finger(SDL_FINGERDOWN, 77, 0.25f, 0.5f);
    MouseButton(true, 284, 320, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);  // SDL's mouse copy of the finger
    Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f, SDL_MOUSE_TOUCHID);         // SDL's touch copy of a mouse
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    // 0.25 of 1136 is 284 and half of 640 is 320, the same spot as the mouse copy, so only the
    // count of one above shows that the copy was dropped.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(284.f, 320.f));
    Finger(SDL_FINGERDOWN, 78, 1.f, 0.f);
    Finger(SDL_FINGERMOTION, 77, 0.3f, 0.5f);
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // SDL's ids 77 and 78 need not survive; the game's ids only have to tell the fingers apart.
    EXPECT_NE(Input::GetTouch(0).fingerId, Input::GetTouch(1).fingerId);
    EXPECT_EQ(Input::GetTouch(1).position, Vector2(1136.f, 640.f));
    Finger(SDL_FINGERUP, 77, 0.3f, 0.5f);
    Finger(SDL_FINGERUP, 78, 1.f, 0.f);
    // The first frame reports the fingers as Ended, the second removes them.
    Frame();
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

// The wheel pinches two made-up fingers about the centre; they press nothing.
TEST_F(SdlFixture, WheelAndPageKeysPinchAboutTheCentre) {
    Wheel(1);
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Vector2 mid = (Input::GetTouch(0).position + Input::GetTouch(1).position) * 0.5f;
    EXPECT_EQ(mid, Vector2(568.f, 320.f));
    EXPECT_TRUE(Input::GetTouch(0).emulated);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0.f, 1.f));
    // Measured in the Began frame, before the notch has moved the fingers; the spread shows up one
    // frame later as Moved.
    float start = Spread();
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_NEAR(Spread(), start + SdlInput::kWheelPinchPixels, 1e-3f);  // spread: the view comes closer

    Key(true, SDLK_PAGEDOWN);
    Frame();
    Frame();
    // A held key works on each frame rather than once, so two frames narrow the spread by two
    // steps.
    EXPECT_NEAR(Spread(), start + SdlInput::kWheelPinchPixels - 2.f * SdlInput::kKeyPinchPixelsPerFrame, 1e-3f);
    EXPECT_TRUE(Input::GetKey(KeyCode::PageDown));
    Key(false, SDLK_PAGEDOWN);
    // Releasing the key does not end the pinch at once. The fingers lift only after
    // kPinchIdleFrames frames without wheel or key, and the last of these shows them as Ended.
    for (int i = 0; i < SdlInput::kPinchIdleFrames; ++i) Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(sdl.pinching());
}

TEST_F(SdlFixture, BackspaceIsTheBackKeyOutsideATextField) {
    struct Case {
        bool textEntry;
        SDL_Keycode key;
        KeyCode seen;
        const char* text;
    } cases[] = {
        {false, SDLK_ESCAPE, KeyCode::Escape, ""},  {false, SDLK_BACKSPACE, KeyCode::Escape, ""},
        {true, SDLK_ESCAPE, KeyCode::Escape, ""},   {true, SDLK_BACKSPACE, KeyCode::Backspace, "\b"},
        {true, SDLK_RETURN, KeyCode::Return, "\n"}, {false, SDLK_RETURN, KeyCode::Return, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.key));
        Input::SetTextEntry(c.textEntry);
        Key(true, c.key);
        Frame();
        EXPECT_TRUE(Input::GetKeyDown(c.seen));
        EXPECT_EQ(Input::inputString(), c.text);
        // The meaning has to be fixed at the press. If Backspace were looked up again on release,
        // a press seen as Escape would end as Backspace and leave Escape held.
        Input::SetTextEntry(!c.textEntry);  // the release matches the press whatever happens between
        Key(false, c.key);
        Frame();
        EXPECT_TRUE(Input::GetKeyUp(c.seen));
    }
    // Held Backspace repeats inside a field; typed text arrives as it is.
    Input::SetTextEntry(true);
    Key(true, SDLK_BACKSPACE);
    Key(true, SDLK_BACKSPACE, true);
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    // The event was zeroed and the copy stops one byte short, so the text stays terminated.
    std::strncpy(typed.text.text, "\xC3\xA9t\xC3\xA9", sizeof(typed.text.text) - 1);
    sdl.HandleEvent(typed);
    Frame();
    // One "\b" comes from the press and one from the repeat, then the typed bytes follow unchanged
    // and in order.
    EXPECT_EQ(Input::inputString(), "\b\b\xC3\xA9t\xC3\xA9");

    // A held arrow or Delete repeats in a field as editing commands; its first press is only the key, and
    // outside a field a repeat is nothing.
    Key(false, SDLK_BACKSPACE);
    Frame();
    struct Held {
        SDL_Keycode key;
        KeyCode seen;
        char command;
    } held[] = {{SDLK_LEFT, KeyCode::LeftArrow, Input::kTextLeft},
                {SDLK_RIGHT, KeyCode::RightArrow, Input::kTextRight},
                {SDLK_DELETE, KeyCode::Delete, Input::kTextDeleteForward}};
    for (const Held& h : held) {
        SCOPED_TRACE(static_cast<int>(h.key));
        Input::SetTextEntry(true);
        Key(true, h.key);
        Frame();
        EXPECT_TRUE(Input::GetKeyDown(h.seen));
        EXPECT_EQ(Input::inputString(), "");
        // Two repeats in one frame must give two commands, not one merged into a flag, while the
        // key itself stays held without a new press.
        Key(true, h.key, true);
        Key(true, h.key, true);
        Frame();
        EXPECT_FALSE(Input::GetKeyDown(h.seen));
        EXPECT_TRUE(Input::GetKey(h.seen));
        EXPECT_EQ(Input::inputString(), std::string(2, h.command));
        Input::SetTextEntry(false);
        // Leaving the field silences the repeats but does not release the key, so its key-up is
        // still seen below.
        Key(true, h.key, true);
        Frame();
        EXPECT_EQ(Input::inputString(), "");
        Key(false, h.key);
        Frame();
        EXPECT_TRUE(Input::GetKeyUp(h.seen));
    }
    Input::SetTextEntry(true);

    // Ctrl+A selects all in a field, however quickly it is pressed; a plain A is only a key.
    Key(true, SDLK_a, false, KMOD_LCTRL);
    Key(false, SDLK_a);
    Key(true, SDLK_a);
    Frame();
    EXPECT_EQ(Input::inputString(), "\x01");
    Input::SetTextEntry(false);
    Key(true, SDLK_a, false, KMOD_LCTRL);
    Frame();
    EXPECT_EQ(Input::inputString(), "");
}

}  // namespace
