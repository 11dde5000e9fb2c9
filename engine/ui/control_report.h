// Where the controls are, for scripts that drive the real program with a mouse.
//
// A script that clicks guessed window points after guessed waits breaks whenever a control moves or the
// machine is slow. With a report running, the log says where each control a click can reach has come to
// rest, in window pixels (origin at the top left, y down), and when it stops being reachable:
//   control: <name> at <x> <y> size <width> <height>
//   control: <name> gone
// A control is reported once its centre has held still (within kStillPixels) for kSettleFrames frames
// while a click there reaches it (active, interactable, not covered); it is gone at the first frame that
// stops being true, or when it moves farther than that from where it was reported. (Smoothed motion
// creeps its last pixels over many frames: a pixel of creep is no move.) Besides the canvas controls, the program can
// name points of its own (a spot in the 3D scene that takes a drag): they follow the same rules, with a size of 0 x 0.
//
//
// The primary pointer is reported as the frames see it, so that a script's drag can go on only once the
// program has taken in each step (moves within one frame merge into the last):
//   pointer: down at <x> <y>      the frame that saw the press
//   pointer: at <x> <y>           a frame that found the pressed pointer somewhere new
//   pointer: up at <x> <y>        the frame that saw the release
//
// Made only on request, because it walks the scene's controls every frame.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/math.h"

namespace eng {

class ControlReport : public EngineSystem {
public:
    static constexpr int kSettleFrames = 3;
    static constexpr float kStillPixels = 1.f;

    // Adds itself to the engine and becomes current.
    explicit ControlReport(Engine& engine);
    ~ControlReport() override;
    ControlReport(const ControlReport&) = delete;
    ControlReport& operator=(const ControlReport&) = delete;

    // The running report, or null when none was asked for.
    static ControlReport* current();

    // A named point of the owner's: `where` gives its screen pixel (origin at the bottom left, as the
    // camera gives it) while it is on offer, nothing otherwise. Dropped with the owner's scene; a second
    // call with the same name replaces the first.
    using Where = std::function<std::optional<Vector2>()>;
    void Track(const Component& owner, const std::string& name, Where where);

    void LateFrame() override;
    void SceneUnloading(Scene& scene) override;

private:
    struct Seen {
        std::string name;
        const Scene* scene = nullptr;
        Vector2 centre;  // window pixels, rounded
        Vector2 size;    // pixels, rounded
        int stillFrames = 0;
        bool reported = false;
        int lastFrame = 0;  // the last frame it was seen reachable
    };
    struct Point {
        const Scene* scene;
        const Component* owner;
        Where where;
    };
    // This frame's place of a reachable control or an offered point (screen pixels, origin at the
    // bottom left); `key` tells controls of the same name apart.
    void Observe(const void* key, const Scene* scene, const std::string& name, Vector2 centre, Vector2 size);
    static void Gone(const Seen& seen);
    void ReportPointer();

    Engine& engine_;
    ControlReport* previous_ = nullptr;
    std::map<std::string, Point> points_;
    std::map<const void*, Seen> seen_;
    int frame_ = 0;
    int pointerX_ = -1, pointerY_ = -1;  // window pixels at the last frame
};

}  // namespace eng
