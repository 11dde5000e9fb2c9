// The canvas of the game scene, built once for a test program: a cue ball carrying the game controller,
// then every screen and overlay.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/names.h"
#include "content/screens/screens.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/ui/canvas.h"
#include "game/match/game_controller.h"

namespace screens_test {

struct BuiltScreens {
    eng::Engine engine;
    eng::Scene* scene = nullptr;
    feltline::GameController* controller = nullptr;
    feltline::content::ScreenContent content;

    BuiltScreens() {
        eng::Screen::SetSize(1136, 640);
        scene = &engine.LoadScene("screens", [this](eng::Scene& s) {
            eng::GameObject& ball = s.CreateObject(std::string(feltline::names::kCueBall));
            controller = &ball.AddComponent<feltline::GameController>();
            content = feltline::content::BuildScreens(s, *controller);
        });
    }

    // Every object under `root`, depth first, `root` included.
    static void Walk(eng::GameObject& root, const std::function<void(eng::GameObject&)>& visit) {
        visit(root);
        for (int i = 0; i < root.transform().childCount(); ++i)
            Walk(root.transform().GetChild(i)->gameObject(), visit);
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

}  // namespace screens_test
