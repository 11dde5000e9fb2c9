// The canvas of the game scene, built once for a test program: a cue ball carrying the game controller,
// then every screen and overlay.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/screens/screens.h"
#include "content/vocabulary/names.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/platform/resources.h"
#include "engine/ui/canvas.h"
#include "game/match/game_controller.h"

namespace screens_test {

// Points the resources at the generated assets. Choosing the root again would drop everything loaded,
// textures that were drawn among them, and Mesa keeps a little of each such texture for good.
inline void UseGeneratedAssets() {
    std::error_code ec;
    if (!std::filesystem::equivalent(eng::Resources::Root(), FELTLINE_ASSET_DIR, ec))
        eng::Resources::SetRoot(FELTLINE_ASSET_DIR);
}

struct BuiltScreens {
    std::unique_ptr<eng::Engine> ownEngine;
    eng::Engine& engine;
    eng::Scene* scene = nullptr;
    feltline::GameController* controller = nullptr;
    feltline::content::ScreenContent content;

    BuiltScreens() : BuiltScreens(nullptr, {}) {}
    // The scene in `shared`'s engine (a new one of its own when null); `extra` adds objects after the
    // screens (a camera, a table to show through).
    BuiltScreens(eng::Engine* shared, const std::function<void(eng::Scene&)>& extra)
        : ownEngine(shared ? nullptr : std::make_unique<eng::Engine>()), engine(shared ? *shared : *ownEngine) {
        eng::Screen::SetSize(1136, 640);
        UseGeneratedAssets();
        scene = &engine.LoadScene("screens", [this, &extra](eng::Scene& s) {
            eng::GameObject& ball = s.CreateObject(std::string(feltline::names::kCueBall));
            controller = &ball.AddComponent<feltline::GameController>();
            content = feltline::content::BuildScreens(s, *controller);
            if (extra) extra(s);
        });
    }

    // Every object under `root`, depth first, `root` included.
    static void Walk(eng::GameObject& root, const std::function<void(eng::GameObject&)>& visit) {
        visit(root);
        for (int i = 0; i < root.transform().childCount(); ++i) Walk(root.transform().GetChild(i)->gameObject(), visit);
    }

    // The objects with this name anywhere in the scene.
    std::vector<eng::GameObject*> Named(std::string_view name) const {
        std::vector<eng::GameObject*> out;
        for (const auto& go : scene->objects())
            if (go->name() == name) out.push_back(go.get());
        return out;
    }

    eng::GameObject& Screen(int index) const {
        return *scene->FindAny(std::string(feltline::names::kScreenPrefix) +
                               std::string(feltline::names::kScreenNames[index]));
    }
};

// The game's test for a 4:3 screen, on which it halves the in-game display's root.
inline bool FourThree() {
    return static_cast<int>(std::floor(static_cast<float>(eng::Screen::width()) / eng::Screen::height() * 100.f)) ==
           133;
}

// The in-game display as the game lays it out for each hand (and, on 4:3, at half size).
struct HandLayout {
    bool left;
    bool fourThree;
};

inline void LayOut(BuiltScreens& b, HandLayout hand) {
    auto rect = [&](std::string_view name) -> eng::RectTransform& { return *eng::RectOf(*b.scene->FindAny(name)); };
    auto anchorsX = [](eng::RectTransform& rt, float min, float max) {
        rt.setAnchorMin({min, rt.anchorMin().y});
        rt.setAnchorMax({max, rt.anchorMax().y});
    };
    auto pivotX = [](eng::RectTransform& rt, float x) { rt.setPivot({x, rt.pivot().y}); };
    eng::RectTransform& root = rect(feltline::names::kHudRoot);
    anchorsX(root, hand.left ? 0.f : 1.f, hand.left ? 0.f : 1.f);
    pivotX(root, hand.left ? 1.f : 0.f);
    root.setLocalScale(hand.fourThree ? eng::Vector3{0.5f, 0.5f, 1.f} : eng::Vector3{1.f, 1.f, 1.f});
    eng::RectTransform& side = rect("AimSidePanel");
    const float baseX = (hand.fourThree ? 70.f : 130.f) * (hand.left ? 1.f : -1.f);
    side.setAnchoredPosition({baseX, side.anchoredPosition().y});
    eng::RectTransform& b2 = rect(feltline::names::kHudCornerB);
    anchorsX(b2, hand.left ? 1.f : 0.f, hand.left ? 1.f : 0.f);
    pivotX(b2, hand.left ? 0.f : 1.f);
    b2.setAnchoredPosition({hand.left ? -100.f : 100.f, b2.anchoredPosition().y});
    for (std::string_view corner : {feltline::names::kHudCornerC, feltline::names::kHudCornerA}) {
        eng::RectTransform& c = rect(corner);
        anchorsX(c, hand.left ? 0.f : 1.f, hand.left ? 0.f : 1.f);
        pivotX(c, hand.left ? 0.f : 1.f);
    }
    eng::RectTransform& done = rect(feltline::names::kBallInHandPanel);
    anchorsX(done, hand.left ? 0.f : 1.f, hand.left ? 0.f : 1.f);
    pivotX(done, hand.left ? 0.f : 1.f);
    eng::RectTransform& switches = rect(feltline::names::kNumberSwitches);
    anchorsX(switches, hand.left ? 1.f : 0.f, hand.left ? 1.f : 0.f);
    pivotX(switches, hand.left ? 1.f : 0.f);
    eng::RectTransform& spin = rect(feltline::names::kSpinPanel);
    anchorsX(spin, hand.left ? 1.f : 0.f, hand.left ? 1.f : 0.f);
    // Fully open: scale 1 at (±290, 285).
    spin.setLocalScale({1.f, 1.f, 1.f});
    spin.setAnchoredPosition({hand.left ? -290.f : 290.f, 285.f});
    b.content.canvas->UpdateLayout();
}

}  // namespace screens_test
