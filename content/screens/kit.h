// The building blocks of the screens: placed elements, pictures, texts and the controls with their
// child parts, and the wiring of a control's events to the handlers it calls by name.
#pragma once

#ifndef FELTLINE_SCENE_BUILDERS_VISIBLE
#error "a scene builder's header: only the program, the tests and the benchmarks include it"
#endif

#include <array>
#include <string>
#include <string_view>

#include "content/screens/palette.h"
#include "content/screens/screens.h"
#include "engine/core/math.h"
#include "engine/ui/controls.h"
#include "engine/ui/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace feltline {
class TransitionFollower;
}

namespace feltline::content {

using eng::Color;
using eng::Vector2;

// Where an element sits in its parent: anchors, pivot, anchored position and size (canvas units).
struct Place {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 position;
    Vector2 size{100.f, 100.f};
};

// A point anchor at (ax, ay) of the parent, the element's pivot at the same fraction of itself, offset
// by `position`: At(0, 1, ...) hangs an element from the parent's top-left corner.
Place At(float ax, float ay, Vector2 position, Vector2 size);
// Filling the parent, inset by the given margins.
Place Fill(float left = 0.f, float bottom = 0.f, float right = 0.f, float top = 0.f);
// A band across the parent's full width at its top or bottom, `height` tall, `inset` in from that edge.
Place TopBand(float height, float inset = 0.f);
Place BottomBand(float height, float inset = 0.f);

// Handlers the screens already wire that the game does not register yet, as "Type.Method" (none today:
// a control wired ahead of its handler goes here, and comes off when the handler is built). Any other
// wired handler that is not registered is an error, logged at start-up and failed by the content checks.
inline constexpr std::array<std::string_view, 0> kHandlersNotBuiltYet{};
bool IsHandlerNotBuiltYet(std::string_view type, std::string_view method);

enum class ButtonLook { Main, Plain, Quiet, Danger };

// The flags of a TransitionFollower.
struct Follow {
    bool moveX = false, moveY = false, scaleX = false, scaleY = false, moveXBySlide = false, fade = false;
};

class Kit {
public:
    Kit(eng::Scene& scene, GameController& controller, ScreenContent& record);

    GameController& controller() const { return controller_; }
    eng::Scene& scene() const { return scene_; }

    // ---- elements
    eng::GameObject& Node(std::string name, eng::Transform& parent, const Place& place);
    // A picture by resource name, tinted; the panel, button and banner pictures stretch by nine slices.
    eng::Image& Picture(eng::GameObject& go, std::string_view sprite, Color tint = Color::white());
    // A plain rectangle of one colour.
    eng::Image& Tint(eng::GameObject& go, Color color);
    eng::Text& Label(eng::GameObject& go, std::string_view text, int size, Color color = look::kCream,
                     eng::TextAnchor alignment = eng::TextAnchor::MiddleCenter);
    eng::Text& TextNode(std::string name, eng::Transform& parent, const Place& place, std::string_view text, int size,
                        Color color = look::kCream, eng::TextAnchor alignment = eng::TextAnchor::MiddleCenter);
    eng::GameObject& Panel(std::string name, eng::Transform& parent, const Place& place, Color tint = look::kFelt);
    // A texture shown whole or in part (the cue sticks).
    eng::RawImage& TextureNode(std::string name, eng::Transform& parent, const Place& place, std::string_view texture,
                               eng::Rect uv);

    // ---- controls
    eng::Button& ButtonNode(std::string name, eng::Transform& parent, const Place& place, std::string_view caption,
                            ButtonLook look = ButtonLook::Plain, int textSize = look::kButtonTextSize);
    // A round-cornered square button with a glyph and a small caption under it.
    eng::Button& IconButton(std::string name, eng::Transform& parent, const Place& place, std::string_view glyph,
                            std::string_view caption);
    // A button on an element that already shows something (a picture, a logo).
    // A button on an object with its picture, which shows the button's state.
    eng::Button& MakeButton(eng::GameObject& go);
    // The palette's state tints on a control, shown by one of its graphics.
    static void StateLook(eng::Selectable& control, eng::Graphic* shown, bool glass = false);
    // `thickness` across the slide direction, canvas units; the handle is as thick.
    eng::Slider& SliderNode(std::string name, eng::Transform& parent, const Place& place, float thickness,
                            eng::SliderDirection direction, float minValue, float maxValue, float value);
    // A row with its caption on the left and a switch on the right, that shows the flag `fieldName` of
    // the controller whenever it is enabled.
    eng::Toggle& SettingRow(std::string name, eng::Transform& parent, const Place& place, std::string_view caption,
                            std::string_view fieldName, bool initiallyOn);
    eng::InputField& FieldNode(std::string name, eng::Transform& parent, const Place& place, std::string_view text,
                               int characterLimit);
    // A label that shows a field of the controller.
    eng::Text& FieldLabel(std::string name, eng::Transform& parent, const Place& place, std::string_view fieldName,
                          int size, Color color, eng::TextAnchor alignment);

    // ---- wiring: calls of the controller's handlers, or of another component's
    void Click(eng::Button& button, std::string_view method, eng::MethodArg argument = {});
    void Click(eng::Button& button, eng::Component& target, std::string_view typeName, std::string_view method);
    void OnValue(eng::Slider& slider, std::string_view method);
    void OnValue(eng::Toggle& toggle, std::string_view method);
    void OnPointer(eng::GameObject& control, eng::PointerEventType type, std::string_view method);

    // ---- display components
    TransitionFollower& Follows(eng::GameObject& go, const Follow& flags);

private:
    // Records the call and, once the target's type has the method registered, adds it to the event.
    template <class T>
    void Wire(eng::ControlEvent<T>& event, const eng::GameObject& control, eng::Component& target,
              std::string_view typeName, std::string_view method, eng::MethodArg argument, bool dynamic);

    eng::Scene& scene_;
    GameController& controller_;
    ScreenContent& record_;
};

}  // namespace feltline::content
