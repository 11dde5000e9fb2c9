// The canvas of the game scene: the sixteen screens, the in-game display and the overlays, with every
// control wired to the handler it calls.
#pragma once

#ifndef FELTLINE_SCENE_BUILDERS_VISIBLE
#error "a scene builder's header: only the program, the tests and the benchmarks include it"
#endif

#include <string>
#include <vector>

#include "engine/core/registry.h"
#include "engine/core/scene.h"

namespace eng {
class Canvas;
class Graphic;
}  // namespace eng

namespace feltline {
class GameController;
}

namespace feltline::content {

// One call that a control makes when its event fires, as the scene sets it.
struct SceneCall {
    const eng::GameObject* control = nullptr;
    std::string event;  // the event's name on the control ("onClick", "onValueChanged", "onPointerUp", ...)
    const eng::Component* target = nullptr;
    std::string targetType;  // the target's type name, as the registry names it
    std::string method;
    eng::ArgKind kind = eng::ArgKind::None;  // what the call hands over
    eng::MethodArg argument;                 // the fixed argument
    bool dynamic = false;                    // hands over the control's value instead
    // Added to the control's event. A call whose method the game has not registered yet waits here
    // until it has; the control then does nothing for it.
    bool attached = false;
};

// A picture that a graphic shows, by its resource name.
struct PictureUse {
    const eng::Graphic* graphic = nullptr;
    std::string name;
};

// What the builder made, for the checks of the content and for tools.
struct ScreenContent {
    eng::Canvas* canvas = nullptr;
    std::vector<SceneCall> calls;  // in the order each control's listener list runs them
    std::vector<PictureUse> pictures;
};

// Builds the canvas and everything on it into `scene`. `controller` is the game controller on the cue
// ball, the target of most controls and the source of the fields that labels and toggles read.
ScreenContent BuildScreens(eng::Scene& scene, GameController& controller);

}  // namespace feltline::content
