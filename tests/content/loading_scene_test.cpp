// The loading scene holds the four objects its loader finds by name, the one it hides at the fade-out,
// and a camera and canvas to show them; both scenes are registered under their names once the content
// library is loaded.
#include <gtest/gtest.h>

#include <string>

#include "content/game_scene.h"
#include "content/vocabulary/names.h"
#include "content/resource_loading.h"
#include "engine/core/engine.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

using namespace feltline;
using eng::GameObject;

TEST(LoadingScene, HoldsWhatTheLoaderFindsByName) {
    content::SetAssetFolder(FELTLINE_ASSET_DIR);
    ASSERT_TRUE(eng::SceneManager::IsRegistered(names::kLoadingScene));
    ASSERT_TRUE(eng::SceneManager::IsRegistered(names::kGameScene));
    eng::Engine engine;
    engine.LoadScene(names::kLoadingScene);

    GameObject* spinner = GameObject::Find(names::kLoadingSpinner);
    GameObject* bar = GameObject::Find(names::kLoadingBar);
    GameObject* logo = GameObject::Find(names::kLoadingLogo);
    GameObject* screen = GameObject::Find(names::kLoadingScreen);
    GameObject* hidden = GameObject::Find(names::kLoadingHiddenAtFadeOut);
    ASSERT_TRUE(spinner && bar && logo && screen && hidden);
    // The bar fills from empty; the logo is a rect transform with its picture; the screen fades as one
    // canvas group.
    auto* fill = bar->GetComponent<eng::Image>();
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->type, eng::ImageType::Filled);
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.f);
    EXPECT_NE(fill->sprite, nullptr);
    ASSERT_NE(eng::RectOf(*logo), nullptr);
    EXPECT_NE(logo->GetComponent<eng::Image>()->sprite, nullptr);
    auto* group = screen->GetComponent<eng::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    // Everything shown lies under the screen, so its alpha fades all of it; the bar goes with its frame.
    for (GameObject* go : {spinner, bar, logo, hidden}) EXPECT_TRUE(go->transform().IsChildOf(&screen->transform()));
    EXPECT_TRUE(bar->transform().IsChildOf(&hidden->transform()));
    EXPECT_NE(eng::Camera::main(), nullptr);
    EXPECT_EQ(eng::Canvas::InScene(engine.activeScene()).size(), 1u);
}
