// The loading scene: a camera, and a canvas whose screen (a canvas group) holds the logo, the spinner and
// the progress bar in its frame. The loader that drives them joins through its hook.
#include <string>

#include "content/game_hooks.h"
#include "content/game_scene.h"
#include "content/resource_loading.h"
#include "content/vocabulary/asset_names.h"
#include "content/vocabulary/names.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace feltline::content {

using eng::Color;
using eng::GameObject;
using eng::RectTransform;
using eng::Vector2;

namespace {

constexpr Vector2 kReferenceResolution{1136.f, 640.f};  // canvas units

// A rect child anchored at a point of its parent (fractions), of the given size in canvas units.
RectTransform& Element(eng::Scene& scene, std::string_view name, eng::Transform* parent, Vector2 anchor,
                       Vector2 position, Vector2 size) {
    GameObject& go = scene.CreateObjectWith<RectTransform>(std::string(name), parent);
    go.layer = names::layers::kUI;
    RectTransform& rect = *eng::RectOf(go);
    rect.SetAnchors(anchor, anchor);
    rect.setAnchoredPosition(position);
    rect.setSizeDelta(size);
    return rect;
}

eng::Image& AddImage(RectTransform& rect, std::string_view sprite, Color color) {
    auto& image = rect.gameObject().AddComponent<eng::Image>();
    image.sprite = LoadSprite(sprite);
    image.color = color;
    image.raycastTarget = false;
    return image;
}

}  // namespace

void BuildLoadingScene(eng::Scene& scene) {
    GameObject& camera = scene.CreateObject(std::string(names::kMainCamera));
    camera.tag = std::string(names::kMainCameraTag);
    camera.AddComponent<eng::Camera>().backgroundColor = Color(0.035f, 0.03f, 0.03f);

    GameObject& canvasObject = scene.CreateObjectWith<RectTransform>("LoadingCanvas");
    canvasObject.layer = names::layers::kUI;
    auto& canvas = canvasObject.AddComponent<eng::Canvas>();
    canvas.referenceResolution = kReferenceResolution;
    canvas.matchWidthOrHeight = 1.f;

    // The screen fills the canvas and fades as one.
    RectTransform& screen = Element(scene, names::kLoadingScreen, &canvasObject.transform(), {0.f, 0.f}, {}, {});
    screen.SetAnchors({0.f, 0.f}, {1.f, 1.f});
    screen.setSizeDelta({0.f, 0.f});
    // Shown as it looks once faded in: the loader sets its alpha (and the logo's scale) from its first frame.
    screen.gameObject().AddComponent<eng::CanvasGroup>().blocksRaycasts = false;

    RectTransform& logo = Element(scene, names::kLoadingLogo, &screen, {0.5f, 0.5f}, {0.f, 70.f},
                                  {static_cast<float>(assets::kLogoWidth), static_cast<float>(assets::kLogoHeight)});
    AddImage(logo, assets::kLogoSprite, Color::white());

    RectTransform& spinner = Element(scene, names::kLoadingSpinner, &screen, {0.5f, 0.f}, {0.f, 150.f}, {72.f, 72.f});
    AddImage(spinner, assets::kSpinnerSprite, Color(0.95f, 0.85f, 0.55f));

    // The bar in its frame; the frame (and the bar with it) goes at the fade-out.
    RectTransform& frame =
        Element(scene, names::kLoadingHiddenAtFadeOut, &screen, {0.5f, 0.f}, {0.f, 80.f}, {420.f, 22.f});
    AddImage(frame, assets::kSliderTrackSprite, Color(1.f, 1.f, 1.f, 0.35f));
    RectTransform& bar = Element(scene, names::kLoadingBar, &frame, {0.f, 0.f}, {}, {});
    bar.SetAnchors({0.f, 0.f}, {1.f, 1.f});
    bar.setSizeDelta({-6.f, -6.f});
    eng::Image& fill = AddImage(bar, assets::kSliderFillSprite, Color(0.35f, 0.75f, 0.45f));
    fill.type = eng::ImageType::Filled;
    fill.fillMethod = eng::FillMethod::Horizontal;
    fill.fillAmount = 0.f;

    GameObject& loader = scene.CreateObject("SceneLoader");
    AttachLoaderComponents(loader);
}

}  // namespace feltline::content
