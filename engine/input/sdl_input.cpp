/*
 * Translates SDL events into the engine's raw input events and makes up a two-finger pinch from
 * the wheel and the page keys. HandleEvent queues translated events in pending_ as they arrive;
 * Poll then delivers the queue once per frame and lets PinchStep add its own events. The left
 * mouse button is sent as a finger, so mouse and touch screen share one path. Mouse, real fingers
 * and pinch draw their ids from the same pool, fingersInUse_, which keeps them distinct.
 */
#include "engine/input/sdl_input.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/screen.h"

namespace eng {

namespace {

using EventType = InputEvent::Type;

KeyCode Translate(SDL_Keycode k) {
    // Letters and digits have the same values in both enums (SDLK_a and KeyCode::A are both 97),
    // so a cast is enough.
    if ((k >= SDLK_a && k <= SDLK_z) || (k >= SDLK_0 && k <= SDLK_9)) return static_cast<KeyCode>(k);
    switch (k) {
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_ESCAPE:
        // The system back key and Escape both act as the back key.
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_PAGEUP:
            return KeyCode::PageUp;
        case SDLK_PAGEDOWN:
            return KeyCode::PageDown;
        default:
            // None tells HandleEvent to ignore the key.
            return KeyCode::None;
    }
}

// SDL's window coordinates have y down.
Vector2 FromWindow(int x, int y) { return {static_cast<float>(x), static_cast<float>(Screen::height() - y)}; }

}  // namespace

// Takes the lowest free id: with 0 and 2 in use it returns 1.
int SdlInput::AllocateFinger() {
    int id = 0;
    while (fingersInUse_.count(id)) ++id;
    fingersInUse_.insert(id);
    return id;
}

void SdlInput::Finger(EventType type, int id, Vector2 position, bool emulated) {
    pending_.push_back(InputEvent::At(type, id, position, emulated));
    // The id is free at once. If it is given out again within the same frame, Input holds the new
    // press back until the next one.
    if (type == EventType::FingerUp || type == EventType::FingerCancel) fingersInUse_.erase(id);
}

void SdlInput::Key(EventType type, KeyCode key) { pending_.push_back(InputEvent::OfKey(type, key)); }

// Only queues events and updates tracking state; nothing reaches the game before the next Poll.
void SdlInput::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // SDL's copy of a touch
            // A motion that moved nothing is SDL's own, sent as the window appears, at a made-up place:
            // no pointer is there to hover anything.
            if (e.motion.xrel == 0 && e.motion.yrel == 0) break;
            pending_.push_back(InputEvent::At(EventType::MouseMove, 0, FromWindow(e.motion.x, e.motion.y)));
            // While the left button is down its finger follows the pointer; a negative
            // mouseFinger_ means that no such finger exists.
            if (mouseFinger_ >= 0) Finger(EventType::FingerMove, mouseFinger_, FromWindow(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            Vector2 p = FromWindow(e.button.x, e.button.y);
            if (e.button.button == SDL_BUTTON_LEFT) {
                // No MouseDown is sent for the left button: Input derives button 0 from the
                // finger, and sending both would report the press through two sources.
                if (down && mouseFinger_ < 0) {
                    mouseFinger_ = AllocateFinger();
                    Finger(EventType::FingerDown, mouseFinger_, p);
                } else if (!down && mouseFinger_ >= 0) {
                    Finger(EventType::FingerUp, mouseFinger_, p);
                    // Cleared only after the release was queued with this id.
                    mouseFinger_ = -1;
                }
                break;
            }
            // Maps SDL's buttons to the engine's numbers, 1 for right and 2 for middle; extra
            // buttons are ignored.
            int button = e.button.button == SDL_BUTTON_RIGHT ? 1 : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
            if (button < 0) break;
            pending_.push_back(InputEvent::At(down ? EventType::MouseDown : EventType::MouseUp, button, p));
            break;
        }
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            pending_.push_back(InputEvent::OfScroll({static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)}));
            // The wheel counts both as scrolling and as pinch distance; several notches before a
            // Poll add up here.
            pinchPending_ += static_cast<float>(e.wheel.y) * kWheelPinchPixels;
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;  // SDL's copy of the mouse
            // SDL gives touch positions as fractions of the window with y down: y 0.25 on a height
            // of 800 becomes 600 from the bottom.
            Vector2 p{e.tfinger.x * static_cast<float>(Screen::width()),
                      (1.f - e.tfinger.y) * static_cast<float>(Screen::height())};
            // SDL's finger ids are mapped to the engine's small ones for as long as the finger is
            // down.
            auto it = sdlFingers_.find(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN) {
                // A second press of a known finger is ignored, so it cannot take a second id and
                // leave the first one in use.
                if (it != sdlFingers_.end()) break;
                int id = AllocateFinger();
                sdlFingers_[e.tfinger.fingerId] = id;
                Finger(EventType::FingerDown, id, p);
            } else if (it != sdlFingers_.end()) {
                bool up = e.type == SDL_FINGERUP;
                Finger(up ? EventType::FingerUp : EventType::FingerMove, it->second, p);
                // Erased last, because the queued release reads the id through `it`.
                if (up) sdlFingers_.erase(it);
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            bool down = e.type == SDL_KEYDOWN;
            SDL_Keycode sym = e.key.keysym.sym;
            // These commands are sent in addition to the key events below, which still follow for
            // a first press.
            if (down && Input::textEntry()) {
                // Held keys repeat inside a text field.
                if (sym == SDLK_BACKSPACE) pending_.push_back(InputEvent::OfText("\b"));
                if (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) pending_.push_back(InputEvent::OfText("\n"));
                // Read from the key's own modifiers, so a quick Ctrl+A is not lost between two frames.
                if (sym == SDLK_a && (e.key.keysym.mod & KMOD_CTRL)) pending_.push_back(InputEvent::OfText("\x01"));
                // Arrows and Delete become commands only on repeat; their first press arrives as a
                // KeyDown, and sending both would act twice.
                if (e.key.repeat) {
                    const char command = sym == SDLK_LEFT     ? Input::kTextLeft
                                         : sym == SDLK_RIGHT  ? Input::kTextRight
                                         : sym == SDLK_DELETE ? Input::kTextDeleteForward
                                                              : '\0';
                    if (command) pending_.push_back(InputEvent::OfText(std::string(1, command)));
                }
            }
            if (sym == SDLK_PAGEUP || sym == SDLK_PAGEDOWN) {
                int direction = sym == SDLK_PAGEUP ? 1 : -1;
                if (down) pinchKeyDirection_ = direction;
                else if (pinchKeyDirection_ == direction) pinchKeyDirection_ = 0;
            }
            // Must come after the text commands, which need the repeats; KeyDown is sent for the
            // first press only.
            if (e.key.repeat) break;
            if (down) {
                KeyCode key = Translate(sym);
                if (key == KeyCode::Backspace && !Input::textEntry()) key = KeyCode::Escape;
                if (key == KeyCode::None) break;
                // Remembers what the press was sent as, since text entry may change before the
                // release. Backspace pressed outside a field goes down as Escape and must come up
                // as Escape, or that key would stay held.
                pressedAs_[sym] = key;
                Key(EventType::KeyDown, key);
            } else {
                auto it = pressedAs_.find(sym);
                // Keys whose press was not translated have no entry, so their release is dropped
                // too.
                if (it == pressedAs_.end()) break;
                Key(EventType::KeyUp, it->second);
                pressedAs_.erase(it);
            }
            break;
        }
        case SDL_TEXTINPUT:
            pending_.push_back(InputEvent::OfText(e.text.text));
            break;
        default:
            break;
    }
}

// Runs once per Poll, so its rates and idle count are measured in frames.
void SdlInput::PinchStep(std::vector<InputEvent>& out) {
    // A held page key adds the same distance every frame; with no key held the direction is 0 and
    // adds nothing.
    pinchPending_ += static_cast<float>(pinchKeyDirection_) * kKeyPinchPixelsPerFrame;
    Vector2 centre{Screen::width() * 0.5f, Screen::height() * 0.5f};
    auto emit = [&](EventType type) {
        for (int i = 0; i < 2; ++i) {
            float side = i == 0 ? -1.f : 1.f;
            // Places the two fingers left and right of the centre at equal distance, marked as
            // emulated so that Input keeps them away from the mouse position and button 0.
            out.push_back(InputEvent::At(type, pinchFingers_[i], centre + Vector2(side * pinchRadius_, 0.f), true));
        }
    };
    if (pinchPending_ != 0.f) {
        // pinchPending_ is left as it is in the landing frame, so the distance that started the
        // pinch is applied in the next one. Input would report no delta for a move in the frame of
        // the press.
        if (!pinchActive_) {
            // The fingers land first; the spread starts in the next frame, as a real pinch would.
            pinchActive_ = true;
            // The lower bound keeps the two fingers apart even in a very small window.
            pinchRadius_ = std::max(
                kPinchMinRadius, kPinchStartFraction * static_cast<float>(std::min(Screen::width(), Screen::height())));
            pinchFingers_[0] = AllocateFinger();
            pinchFingers_[1] = AllocateFinger();
            emit(EventType::FingerDown);
        } else {
            // Each finger takes half the change: 40 pending pixels move each by 20, widening the
            // gap by 40. The minimum radius stops them from crossing.
            pinchRadius_ = std::max(kPinchMinRadius, pinchRadius_ + pinchPending_ * 0.5f);
            pinchPending_ = 0.f;
            emit(EventType::FingerMove);
        }
        pinchIdle_ = 0;
    } else if (pinchActive_ && ++pinchIdle_ >= kPinchIdleFrames) {
        emit(EventType::FingerUp);
        // emit writes to `out` directly instead of going through Finger, so the ids must be given
        // back here.
        fingersInUse_.erase(pinchFingers_[0]);
        fingersInUse_.erase(pinchFingers_[1]);
        pinchActive_ = false;
    }
}

void SdlInput::Poll(std::vector<InputEvent>& out) {
    // Real events go ahead of the pinch events, and the queue is then emptied so that each is
    // delivered once.
    out.insert(out.end(), pending_.begin(), pending_.end());
    pending_.clear();
    PinchStep(out);
}

}  // namespace eng
