// The sliding strip through which the match speaks: a message slides in with the avatar of the player
// concerned, rests for its seconds (or until a tap), slides away and then hands back to the controller.
#pragma once

#include <array>
#include <string>

#include "engine/core/coroutine.h"
#include "engine/core/errors.h"
#include "engine/core/object.h"

namespace eng {
class RectTransform;
class Text;
class Image;
class LayoutElement;
}  // namespace eng

namespace feltline {

class GameController;

class MessageBanner : public eng::Behaviour {
public:
    // Fed by GameController::ShowBanner; emptied once the banner has slid away. While it holds a text
    // the computer's shot waits for the banner.
    static std::string message;
    static float seconds;  // game time the message rests before sliding away by itself

    eng::Ref<eng::RectTransform> rect;
    float baseY = 0.f;  // anchored y as laid out: the resting (shown) place
    eng::Ref<eng::Text> text;
    eng::Ref<eng::LayoutElement> layout;
    std::array<eng::Ref<eng::GameObject>, 2> playerMarkers;
    std::array<eng::Ref<eng::Image>, 2> avatars;
    float slide = 1.f;  // 0 fully shown, 1 fully hidden
    float velocity = 0.f;
    float target = 0.f;  // 0 slide in, 1 slide out
    eng::Ref<GameController> controller;

    void Start() override;
    void Update() override;
    void Show();
    void Hide();
    void FillContent();

private:
    eng::Routine FillContentRoutine();
};

}  // namespace feltline
