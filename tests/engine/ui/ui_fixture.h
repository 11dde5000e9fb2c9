// A running engine with scripted input, the event system and a scene with one canvas.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"

namespace uitest {

using namespace eng;

// The target of scene-wired calls; it writes down what it was called with.
class Handler : public Behaviour {
public:
    std::vector<std::string> calls;
    Slider* snapSlider = nullptr;

    void Hit() { calls.push_back("Hit"); }
    void Other() { calls.push_back("Other"); }
    void SetInt(int v) { calls.push_back("SetInt " + std::to_string(v)); }
    void SetFloat(float v) { calls.push_back("SetFloat " + FormatFloat(v)); }
    void SetBool(bool v) { calls.push_back(std::string("SetBool ") + (v ? "true" : "false")); }
    void SetText(const std::string& v) { calls.push_back("SetText " + v); }
    void Fail() {
        calls.push_back("Fail");
        throw std::runtime_error("handler failed on purpose");
    }
    // Snaps its slider to the centre when it comes near it, from inside the slider's own listener.
    void SnapToCentre(float v) {
        calls.push_back("SnapToCentre " + FormatFloat(v));
        if (v > 0.92f && v < 1.08f) snapSlider->setValue(1.f);
    }
};

struct UiFixture : ::testing::Test {
    Engine engine;
    ScriptedInput script;
    InputSystem input{engine, &script};
    EventSystem events{engine};
    Scene* scene = nullptr;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    Handler* handler = nullptr;
    static constexpr float kFrame = 1.f / 60.f;

    void SetUp() override {
        Screen::SetSize(1136, 640);
        Input::Reset();
        Input::SetTextEntry(false);
    }
    void TearDown() override { Input::SetTextEntry(false); }

    // Builds the scene: a canvas with reference 1136x640 matching the height, then `build`.
    void Build(const std::function<void(Scene&, RectTransform& root)>& build) {
        scene = &engine.LoadScene("ui", [&](Scene& s) {
            GameObject& c = s.CreateObjectWith<RectTransform>("Canvas");
            canvas = &c.AddComponent<Canvas>();
            canvas->referenceResolution = {1136.f, 640.f};
            canvas->matchWidthOrHeight = 1.f;
            canvasObject = &c;
            handler = &s.CreateObject("Handler").AddComponent<Handler>();
            build(s, *RectOf(c));
        });
    }

    // A child element of `parent` with a point anchor at `anchor`, centred there plus `pos`.
    static GameObject& Element(Scene& s, const std::string& name, RectTransform& parent, Vector2 anchor, Vector2 pos,
                               Vector2 size) {
        GameObject& go = s.CreateObjectWith<RectTransform>(name, &parent);
        RectTransform& rt = *RectOf(go);
        rt.SetAnchors(anchor, anchor);
        rt.setAnchoredPosition(pos);
        rt.setSizeDelta(size);
        return go;
    }
    // An element with an image that takes hits.
    static GameObject& Panel(Scene& s, const std::string& name, RectTransform& parent, Vector2 pos, Vector2 size) {
        GameObject& go = Element(s, name, parent, {0.5f, 0.5f}, pos, size);
        go.AddComponent<Image>();
        return go;
    }

    void Frame() { engine.Tick(kFrame); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // A tap at a screen point: down in one frame, up in the next.
    void Tap(Vector2 p, int finger = 0) {
        script.Frame().TouchDown(finger, p);
        script.Frame().TouchUp(finger, p);
        Frames(2);
    }
};

}  // namespace uitest
