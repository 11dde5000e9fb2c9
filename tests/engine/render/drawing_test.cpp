#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "render_fixture.h"

using namespace eng;
using namespace eng::testing;

namespace {

class DrawingTest : public RenderTest {};

// A red sphere lit head-on by a white light with no ambient and no highlight: the centre shows the
// material's colour, the rim falls off toward black, and the corners keep the background.
TEST_F(DrawingTest, LitSphereCentreHasItsColour) {
    const Color red(0.8f, 0.2f, 0.1f);
    NewScene([&](Scene& s) {
        AddCamera(s, {0.f, 0.f, -5.f}).backgroundColor = Color(0.f, 0.f, 0.4f);
        AddMesh(s, "Ball", Mesh::Sphere(1.f), red, MaterialKind::Opaque, {});
        AddLight(s, {0.f, 0.f, 0.f});  // shines along +z, as the camera looks
    });
    auto frame = Draw();
    ASSERT_TRUE(frame);
    EXPECT_TRUE(ColorNear(frame->GetPixel(kWidth / 2, kHeight / 2), red));
    EXPECT_TRUE(ColorNear(frame->GetPixel(1, 1), Color(0.f, 0.f, 0.4f)));
    // Near the rim the surface turns away from the light: darker, but still red.
    Camera& camera = *Camera::main();
    const Vector3 nearRim = camera.WorldToScreenPoint({0.95f, 0.f, -0.2f});
    const Color rim = frame->GetPixel(static_cast<int>(nearRim.x), static_cast<int>(nearRim.y));
    EXPECT_LT(rim.r, red.r * 0.6f);
    EXPECT_GT(rim.r, 0.05f);
    EXPECT_GT(rim.r, rim.g * 2.f);
}

TEST_F(DrawingTest, AmbientAndHighlightBrightenTheSphere) {
    const Color red(0.4f, 0.1f, 0.1f);
    MeshRenderer* ball = nullptr;
    NewScene([&](Scene& s) {
        AddCamera(s, {0.f, 0.f, -5.f});
        ball = &AddMesh(s, "Ball", Mesh::Sphere(1.f), red, MaterialKind::Opaque, {});
        AddLight(s, {0.f, 0.f, 0.f});
    });
    const Color plain = Draw()->GetPixel(kWidth / 2, kHeight / 2);
    RenderSettings::ambientEquatorColor = Color(0.2f, 0.2f, 0.2f);
    ball->sharedMaterial()->specular = 0.5f;
    ball->sharedMaterial()->glossiness = 0.f;  // a broad highlight, so the centre pixel shows its peak
    const Color glossy = Draw()->GetPixel(kWidth / 2, kHeight / 2);
    // Head-on: ambient adds colour x equator, the highlight adds the light's colour x specular.
    EXPECT_TRUE(ColorNear(glossy, Color(0.4f * 1.2f + 0.5f, 0.1f * 1.2f + 0.5f, 0.1f * 1.2f + 0.5f)));
    EXPECT_GT(glossy.g, plain.g + 0.3f);
}

// An orthographic camera puts a small white box exactly where WorldToViewportPoint says.
TEST_F(DrawingTest, OrthographicCameraDrawsAWorldPointWhereTheConversionSays) {
    const Vector3 marker(6.f, 0.f, -3.f);
    NewScene([&](Scene& s) {
        Camera& c = AddCamera(s, {0.f, 40.f, 0.f}, {90.f, 0.f, 0.f});
        const float aspect = static_cast<float>(kWidth) / kHeight;
        c.setProjectionMatrix(Matrix4x4::Ortho(-12.f * aspect, 12.f * aspect, -12.f, 12.f, 5.f, 100.f));
        AddMesh(s, "Marker", Mesh::Box({0.8f, 0.8f, 0.8f}), Color::white(), MaterialKind::Unlit, marker);
    });
    auto frame = Draw();
    const Vector3 v = Camera::main()->WorldToViewportPoint(marker);
    ASSERT_GT(v.x, 0.6f) << "the marker is right of centre";
    ASSERT_LT(v.y, 0.4f) << "and below it (z is up on screen)";
    const int x = static_cast<int>(v.x * kWidth), y = static_cast<int>(v.y * kHeight);
    EXPECT_TRUE(ColorNear(frame->GetPixel(x, y), Color::white()));
    // The box is 0.8 wide, 24 units span 96 pixels: 3.2 pixels. Five pixels away is background.
    EXPECT_TRUE(ColorNear(frame->GetPixel(x + 5, y), Color::black()));
    EXPECT_TRUE(ColorNear(frame->GetPixel(x, y + 5), Color::black()));
    EXPECT_TRUE(ColorNear(frame->GetPixel(kWidth / 2, kHeight / 2), Color::black()));
}

// Half way from perspective to orthographic the picture still draws, and the drawn marker, the
// conversion and a ray through the marker's pixel agree.
TEST_F(DrawingTest, MidBlendProjectionDrawsAndConvertsConsistently) {
    const Vector3 marker(-3.f, 0.5f, 4.f);
    NewScene([&](Scene& s) {
        Camera& c = AddCamera(s, {0.f, 12.f, -14.f}, {40.f, 0.f, 0.f});
        const float aspect = static_cast<float>(kWidth) / kHeight;
        const Matrix4x4 perspective = Matrix4x4::Perspective(50.f, aspect, 1.f, 200.f);
        const Matrix4x4 ortho = Matrix4x4::Ortho(-10.f * aspect, 10.f * aspect, -10.f, 10.f, 1.f, 200.f);
        c.setProjectionMatrix(Matrix4x4::Lerp(perspective, ortho, 0.5f));
        AddMesh(s, "Floor", Mesh::Plane(40.f, 40.f), Color(0.f, 0.5f, 0.f), MaterialKind::Unlit, {});
        AddMesh(s, "Marker", Mesh::Sphere(0.5f), Color(1.f, 1.f, 0.f), MaterialKind::Unlit, marker);
    });
    auto frame = Draw();
    Camera& camera = *Camera::main();
    const Vector3 screen = camera.WorldToScreenPoint(marker);
    ASSERT_GT(screen.x, 0.f);
    ASSERT_LT(screen.x, kWidth);
    const int x = static_cast<int>(screen.x), y = static_cast<int>(screen.y);
    EXPECT_TRUE(ColorNear(frame->GetPixel(x, y), Color(1.f, 1.f, 0.f)));
    EXPECT_TRUE(ColorNear(frame->GetPixel(x + 12, y), Color(0.f, 0.5f, 0.f)));
    // The ray through that pixel's centre passes within a pixel's width of the marker's centre.
    const Ray ray = camera.ScreenPointToRay({x + 0.5f, y + 0.5f, 0.f});
    const Vector3 d = marker - ray.origin;
    EXPECT_LT((d - ray.direction * Vector3::Dot(d, ray.direction)).magnitude(), 0.3f);
}

// Unlit colours make the blend exact: half blue over red is (0.5, 0, 0.5), whichever was made first;
// an opaque object in front of a transparent one hides it.
TEST_F(DrawingTest, TransparentObjectBlendsOverOpaqueOne) {
    NewScene([&](Scene& s) {
        AddCamera(s, {0.f, 0.f, -10.f});
        AddMesh(s, "Glass", Mesh::Box({4.f, 4.f, 0.1f}), Color(0.f, 0.f, 1.f, 0.5f), MaterialKind::UnlitTransparent,
                {-1.f, 0.f, 0.f});
        AddMesh(s, "Wall", Mesh::Box({20.f, 20.f, 0.1f}), Color::red(), MaterialKind::Unlit, {0.f, 0.f, 3.f});
        AddMesh(s, "Post", Mesh::Box({1.f, 1.f, 0.1f}), Color::green(), MaterialKind::Unlit, {-3.f, 0.f, -2.f});
    });
    auto frame = Draw();
    Camera& camera = *Camera::main();
    auto pixel = [&](Vector3 world) {
        const Vector3 p = camera.WorldToScreenPoint(world);
        return frame->GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    EXPECT_TRUE(ColorNear(pixel({-1.f, 0.f, -0.05f}), Color(0.5f, 0.f, 0.5f)));
    EXPECT_TRUE(ColorNear(pixel({3.f, 2.f, 2.9f}), Color::red()));
    EXPECT_TRUE(ColorNear(pixel({-3.f, 0.f, -2.05f}), Color::green())) << "the post in front is not tinted";
}

TEST_F(DrawingTest, BlurOnDiffersFromBlurOffAndSwitchesBack) {
    BlurEffect* blur = nullptr;
    NewScene([&](Scene& s) {
        Camera& c = AddCamera(s, {0.f, 0.f, -10.f});
        blur = &c.gameObject().AddComponent<BlurEffect>();
        blur->setEnabled(false);
        // A white half plane: a sharp vertical edge down the middle of the view.
        AddMesh(s, "Half", Mesh::Box({20.f, 20.f, 0.1f}), Color::white(), MaterialKind::Unlit, {10.f, 0.f, 0.f});
    });
    auto sharp = Draw();
    const int edge = kWidth / 2;
    EXPECT_TRUE(ColorNear(sharp->GetPixel(edge - 2, kHeight / 2), Color::black()));
    EXPECT_TRUE(ColorNear(sharp->GetPixel(edge + 2, kHeight / 2), Color::white()));

    blur->setEnabled(true);
    auto soft = Draw();
    const Color beforeEdge = soft->GetPixel(edge - 2, kHeight / 2), afterEdge = soft->GetPixel(edge + 2, kHeight / 2);
    EXPECT_GT(beforeEdge.r, 0.1f);
    EXPECT_LT(afterEdge.r, 0.9f);
    EXPECT_TRUE(ColorNear(soft->GetPixel(5, kHeight / 2), Color::black())) << "far from the edge nothing changes";
    EXPECT_TRUE(ColorNear(soft->GetPixel(kWidth - 5, kHeight / 2), Color::white()));

    blur->setEnabled(false);
    EXPECT_EQ(Draw()->pixels(), sharp->pixels());
}

// The first frame has no mesh to draw, so the 3D programs are first built for the second.
TEST_F(DrawingTest, HiddenRenderersDrawNothing) {
    MeshRenderer* disabled = nullptr;
    GameObject* parent = nullptr;
    NewScene([&](Scene& s) {
        AddCamera(s, {0.f, 0.f, -10.f});
        disabled = &AddMesh(s, "Disabled", Mesh::Box(), Color::white(), MaterialKind::Unlit, {-2.f, 0.f, 0.f});
        disabled->setEnabled(false);
        parent = &s.CreateObject("Parent");
        MeshRenderer& child = AddMesh(s, "Child", Mesh::Box(), Color::white(), MaterialKind::Unlit, {2.f, 0.f, 0.f});
        child.transform().SetParent(&parent->transform());
        parent->SetActive(false);
    });
    Camera& camera = *Camera::main();
    const Vector3 left = camera.WorldToScreenPoint({-2.f, 0.f, 0.f}),
                  right = camera.WorldToScreenPoint({2.f, 0.f, 0.f});
    auto frame = Draw();
    EXPECT_TRUE(ColorNear(frame->GetPixel(static_cast<int>(left.x), static_cast<int>(left.y)), Color::black()));
    EXPECT_TRUE(ColorNear(frame->GetPixel(static_cast<int>(right.x), static_cast<int>(right.y)), Color::black()));
    disabled->setEnabled(true);
    parent->SetActive(true);
    frame = Draw();
    EXPECT_TRUE(ColorNear(frame->GetPixel(static_cast<int>(left.x), static_cast<int>(left.y)), Color::white()));
    EXPECT_TRUE(ColorNear(frame->GetPixel(static_cast<int>(right.x), static_cast<int>(right.y)), Color::white()));
}

// The renderer's own material changes that renderer only; the shared one changes all that share it.
TEST_F(DrawingTest, OwnMaterialAndSharedMaterial) {
    auto shared = std::make_shared<Material>(Color::red(), MaterialKind::Unlit);
    MeshRenderer *a = nullptr, *b = nullptr;
    NewScene([&](Scene& s) {
        AddCamera(s, {0.f, 0.f, -10.f});
        a = &AddMesh(s, "A", Mesh::Box(), Color::red(), MaterialKind::Unlit, {-3.f, 0.f, 0.f});
        b = &AddMesh(s, "B", Mesh::Box(), Color::red(), MaterialKind::Unlit, {0.f, 0.f, 0.f});
        AddMesh(s, "C", Mesh::Box(), Color::red(), MaterialKind::Unlit, {3.f, 0.f, 0.f});
        a->setSharedMaterial(shared);
        b->setSharedMaterial(shared);
    });

    a->material()->color = Color::green();
    EXPECT_NE(a->sharedMaterial(), shared.get()) << "the first access made a copy";
    EXPECT_EQ(a->material(), a->sharedMaterial()) << "and later accesses keep it";
    b->sharedMaterial()->color = Color::blue();
    EXPECT_EQ(shared->color, Color::blue());

    auto frame = Draw();
    Camera& camera = *Camera::main();
    auto pixel = [&](Vector3 w) {
        const Vector3 p = camera.WorldToScreenPoint(w);
        return frame->GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    EXPECT_TRUE(ColorNear(pixel({-3.f, 0.f, 0.f}), Color::green()));
    EXPECT_TRUE(ColorNear(pixel({0.f, 0.f, 0.f}), Color::blue()));
    EXPECT_TRUE(ColorNear(pixel({3.f, 0.f, 0.f}), Color::red()));
}

// The cloth's pattern lies over its main texture by the pattern's alpha; clearing it shows the cloth.
// The pattern shows over the main texture on an unlit material and on a lit one that is lit per vertex (under
// a white sky, so the colours stay as they are), and goes when it is taken off.
TEST_F(DrawingTest, PatternTextureOverMainTexture) {
    Texture2D cloth(2, 2, std::vector<uint8_t>(16, 200));
    std::vector<uint8_t> logo(4 * 4 * 4, 0);
    for (int i = 0; i < 4; ++i) {  // the pattern's left half is opaque blue, the right half clear
        for (int x = 0; x < 2; ++x) {
            uint8_t* p = &logo[(i * 4 + x) * 4];
            p[2] = 255;
            p[3] = 255;
        }
    }
    Texture2D pattern(4, 4, logo);
    pattern.filterMode = FilterMode::Point;
    for (const bool vertexLit : {false, true}) {
        SCOPED_TRACE(vertexLit ? "lit per vertex" : "unlit");
        RenderSettings::ambientSkyColor = vertexLit ? Color::white() : Color::black();
        MeshRenderer* plane = nullptr;
        NewScene([&](Scene& s) {
            AddCamera(s, {0.f, 10.f, 0.f}, {90.f, 0.f, 0.f});
            plane = &AddMesh(s, "Cloth", Mesh::Plane(30.f, 30.f), Color(1.f, 0.5f, 1.f),
                             vertexLit ? MaterialKind::Opaque : MaterialKind::Unlit, {});
            plane->sharedMaterial()->vertexLit = vertexLit;
            plane->sharedMaterial()->mainTexture = &cloth;
            plane->sharedMaterial()->SetTexture(Material::kPatternTexture, &pattern);
        });
        auto frame = Draw();
        const float grey = 200.f / 255.f;
        EXPECT_TRUE(ColorNear(frame->GetPixel(kWidth / 2 - 10, kHeight / 2), Color::blue()));
        EXPECT_TRUE(ColorNear(frame->GetPixel(kWidth / 2 + 10, kHeight / 2), Color(grey, grey * 0.5f, grey)));
        plane->sharedMaterial()->SetTexture(Material::kPatternTexture, nullptr);
        frame = Draw();
        EXPECT_TRUE(ColorNear(frame->GetPixel(kWidth / 2 - 10, kHeight / 2), Color(grey, grey * 0.5f, grey)));
    }
}

// Changing a texture's pixels after it was drawn reaches the screen on the next frame.
TEST_F(DrawingTest, ChangedTexturePixelsAreUploadedAgain) {
    Texture2D texture(1, 1, {255, 0, 0, 255});
    NewScene([&](Scene& s) {
        AddCamera(s, {0.f, 0.f, -10.f});
        AddMesh(s, "Sign", Mesh::Box({30.f, 30.f, 0.1f}), Color::white(), MaterialKind::Unlit, {})
            .sharedMaterial()
            ->mainTexture = &texture;
    });
    EXPECT_TRUE(ColorNear(Draw()->GetPixel(kWidth / 2, kHeight / 2), Color::red()));
    texture.SetPixel(0, 0, Color::green());
    EXPECT_TRUE(ColorNear(Draw()->GetPixel(kWidth / 2, kHeight / 2), Color::green()));
}

// A picture from a file that is no longer drawn gives its GPU image back and comes back the same when it is
// drawn again; a texture whose pixels live only in memory keeps its image however long it is hidden.
TEST_F(DrawingTest, IdleFileTexturesGiveTheirImageBackAndReturnWhenDrawn) {
    const std::string path = ::testing::TempDir() + "idle_texture.png";
    ASSERT_TRUE(Texture2D(1, 1, {0, 0, 255, 255}).SavePNG(path));
    auto fromFile = Texture2D::OpenImageFile(path);
    ASSERT_TRUE(fromFile);
    Texture2D inMemory(1, 1, {255, 0, 0, 255});
    MeshRenderer *left = nullptr, *right = nullptr;
    NewScene([&](Scene& s) {
        AddCamera(s, {0.f, 0.f, -10.f});
        left = &AddMesh(s, "Left", Mesh::Box({4.f, 4.f, 0.1f}), Color::white(), MaterialKind::Unlit, {-3.f, 0.f, 0.f});
        left->sharedMaterial()->mainTexture = fromFile.get();
        right = &AddMesh(s, "Right", Mesh::Box({4.f, 4.f, 0.1f}), Color::white(), MaterialKind::Unlit, {3.f, 0.f, 0.f});
        right->sharedMaterial()->mainTexture = &inMemory;
    });
    const Vector3 l = Camera::main()->WorldToScreenPoint({-3.f, 0.f, 0.f});
    const Vector3 r = Camera::main()->WorldToScreenPoint({3.f, 0.f, 0.f});
    auto frame = Draw();
    ASSERT_TRUE(ColorNear(frame->GetPixel(static_cast<int>(l.x), static_cast<int>(l.y)), Color::blue()));
    ASSERT_TRUE(ColorNear(frame->GetPixel(static_cast<int>(r.x), static_cast<int>(r.y)), Color::red()));
    EXPECT_NE(fromFile->gpu().id, 0u);
    EXPECT_FALSE(fromFile->pixelsInMemory()) << "the GPU holds the only decoded copy";

    left->setEnabled(false);
    right->setEnabled(false);
    for (int i = 0; i < 60; ++i) Draw();
    EXPECT_NE(fromFile->gpu().id, 0u) << "a second of rest keeps the image";
    for (int i = 0; i < 200; ++i) Draw();
    EXPECT_EQ(fromFile->gpu().id, 0u) << "several seconds unseen: the image is given back";
    EXPECT_NE(inMemory.gpu().id, 0u) << "pixels with no file behind them keep their image";

    left->setEnabled(true);
    right->setEnabled(true);
    frame = Draw();
    EXPECT_TRUE(ColorNear(frame->GetPixel(static_cast<int>(l.x), static_cast<int>(l.y)), Color::blue()));
    EXPECT_TRUE(ColorNear(frame->GetPixel(static_cast<int>(r.x), static_cast<int>(r.y)), Color::red()));
    EXPECT_NE(fromFile->gpu().id, 0u);
    EXPECT_FALSE(fromFile->pixelsInMemory());
}

TEST_F(DrawingTest, ContactShadowDarkensTheGroundUnderABall) {
    MeshRenderer* ball = nullptr;
    NewScene([&](Scene& s) {
        AddCamera(s, {0.f, 10.f, -10.f}, {45.f, 0.f, 0.f});
        AddMesh(s, "Cloth", Mesh::Plane(40.f, 40.f), Color(0.2f, 0.6f, 0.3f), MaterialKind::Unlit, {});
        ball = &AddMesh(s, "Ball", Mesh::Sphere(1.f), Color::white(), MaterialKind::Unlit, {0.f, 1.f, 0.f});
    });
    // Just beside the ball, on the side toward the camera, at ground level.
    const Vector3 beside = Camera::main()->WorldToScreenPoint({0.f, 0.f, -1.08f});
    const int x = static_cast<int>(beside.x), y = static_cast<int>(beside.y);
    const Color bare = Draw()->GetPixel(x, y);
    EXPECT_TRUE(ColorNear(bare, Color(0.2f, 0.6f, 0.3f)));
    ball->contactShadow = true;
    const Color shaded = Draw()->GetPixel(x, y);
    EXPECT_LT(shaded.g, bare.g * 0.9f);
    EXPECT_GT(shaded.g, 0.05f) << "soft, not black";
}

// A renderer with a coarser level draws it while its bounding sphere is small on screen and its own mesh once
// it is larger. The level here is a box wider than the sphere at its corners, so the pixel tells them apart.
TEST_F(DrawingTest, ACoarserLevelIsDrawnWhileTheObjectIsSmallOnScreen) {
    struct Case {
        float distance;
        bool coarse;
    };
    // The sphere's radius on screen is about 17 pixels at 5 and 8 at 10.
    for (const Case c : {Case{5.f, false}, Case{10.f, true}}) {
        SCOPED_TRACE(c.distance);
        MeshRenderer* drawn = nullptr;
        NewScene([&](Scene& s) {
            AddCamera(s, {0.f, 0.f, -c.distance});
            drawn = &AddMesh(s, "Ball", Mesh::Sphere(1.f), Color::white(), MaterialKind::Unlit, {});
            drawn->lods = {{Mesh::Box({2.4f, 2.4f, 2.4f}), 12.f}};
        });
        const Vector3 corner = Camera::main()->WorldToScreenPoint({1.f, 1.f, -1.2f});
        const Color seen = Draw()->GetPixel(static_cast<int>(corner.x), static_cast<int>(corner.y));
        EXPECT_TRUE(ColorNear(seen, c.coarse ? Color::white() : Color::black()));
    }
}

// A wholly clear object draws nothing of its own but still casts its contact shadow (the cue ball's shadow
// stays on the cloth while the ball is lifted in hand).
TEST_F(DrawingTest, AClearObjectStillCastsItsContactShadow) {
    NewScene([&](Scene& s) {
        AddCamera(s, {0.f, 10.f, -10.f}, {45.f, 0.f, 0.f});
        AddMesh(s, "Cloth", Mesh::Plane(40.f, 40.f), Color(0.2f, 0.6f, 0.3f), MaterialKind::Unlit, {});
        AddMesh(s, "Ball", Mesh::Sphere(1.f), Color::clear(), MaterialKind::UnlitTransparent, {0.f, 1.f, 0.f})
            .contactShadow = true;
    });
    const Vector3 beside = Camera::main()->WorldToScreenPoint({0.f, 0.f, -1.08f});
    const Color shaded = Draw()->GetPixel(static_cast<int>(beside.x), static_cast<int>(beside.y));
    EXPECT_LT(shaded.g, 0.6f * 0.9f);
    EXPECT_GT(shaded.g, 0.05f);
}

// A mirrored object (negative scale) turns its triangles round; it must still show its outside.
TEST_F(DrawingTest, MirroredMeshKeepsItsFrontFaces) {
    NewScene([&](Scene& s) {
        AddCamera(s, {0.f, 0.f, -10.f});
        AddMesh(s, "Mirrored", Mesh::Sphere(1.f), Color::white(), MaterialKind::Unlit, {})
            .transform()
            .setLocalScale({-2.f, 2.f, 2.f});
        // Seen only if the near half of the sphere were culled away.
        AddMesh(s, "Inside", Mesh::Box(), Color::red(), MaterialKind::Unlit, {});
    });
    auto frame = Draw();
    EXPECT_TRUE(ColorNear(frame->GetPixel(kWidth / 2, kHeight / 2), Color::white()));
}

// A point light lights what is within its range, fading to nothing at the range.
TEST_F(DrawingTest, PointLightReachesItsRange) {
    NewScene([&](Scene& s) {
        AddCamera(s, {0.f, 20.f, 0.f}, {90.f, 0.f, 0.f});
        AddMesh(s, "Floor", Mesh::Plane(60.f, 60.f), Color::white(), MaterialKind::Opaque, {});
        Light& lamp = AddLight(s, {});
        lamp.type = LightType::Point;
        lamp.range = 6.f;
        lamp.transform().setPosition({-4.f, 1.f, 0.f});
    });
    auto frame = Draw();
    Camera& camera = *Camera::main();
    auto at = [&](Vector3 w) {
        const Vector3 p = camera.WorldToScreenPoint(w);
        return frame->GetPixel(static_cast<int>(p.x), static_cast<int>(p.y)).r;
    };
    const float under = at({-4.f, 0.f, 0.f}), near = at({-1.f, 0.f, 0.f}), beyond = at({3.f, 0.f, 0.f});
    EXPECT_GT(under, 0.8f);
    EXPECT_GT(near, 0.05f);
    EXPECT_LT(near, under);
    EXPECT_LT(beyond, 1.f / 255.f);
}

// The same lamp's pool on a floor lit per pixel and on one lit at the vertices of a fine grid: the two
// agree wherever it is sampled, within what interpolation between vertices costs.
TEST_F(DrawingTest, VertexLightOnAFineGridMatchesPixelLight) {
    MeshRenderer* floor = nullptr;
    NewScene([&](Scene& s) {
        AddCamera(s, {0.f, 20.f, 0.f}, {90.f, 0.f, 0.f});
        floor = &AddMesh(s, "Floor", Mesh::Plane(60.f, 60.f, 0.5f), Color::white(), MaterialKind::Opaque, {});
        Light& lamp = AddLight(s, {});
        lamp.type = LightType::Point;
        lamp.range = 8.f;
        lamp.transform().setPosition({-3.f, 2.f, 1.f});
    });
    auto perPixel = Draw();
    floor->sharedMaterial()->vertexLit = true;
    auto perVertex = Draw();
    Camera& camera = *Camera::main();
    float brightest = 0.f;
    for (Vector3 w : {Vector3(-3.f, 0.f, 1.f), Vector3(-1.f, 0.f, 0.f), Vector3(0.f, 0.f, 3.f), Vector3(2.f, 0.f, -2.f),
                      Vector3(8.f, 0.f, 0.f)}) {
        const Vector3 p = camera.WorldToScreenPoint(w);
        const Color a = perPixel->GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
        const Color b = perVertex->GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
        EXPECT_NEAR(a.r, b.r, 0.04f) << w.x << "," << w.z;
        brightest = std::max(brightest, b.r);
    }
    EXPECT_GT(brightest, 0.5f) << "the pool shows lit per vertex";
}

// A camera drawn at a lower rate shows its kept view until its turn comes; a renderer with drawing off
// (a hidden window) draws nothing at all.
TEST_F(DrawingTest, AKeptViewIsRedrawnOnlyEveryFewFramesAndDrawingOffDrawsNothing) {
    Camera* camera = nullptr;
    NewScene([&](Scene& s) {
        camera = &AddCamera(s, {0.f, 0.f, -5.f});
        camera->backgroundColor = Color::red();
        camera->redrawInterval = 3;
    });
    auto centre = [&] { return Draw()->GetPixel(kWidth / 2, kHeight / 2); };
    EXPECT_TRUE(ColorNear(centre(), Color::red()));
    camera->backgroundColor = Color::blue();
    EXPECT_TRUE(ColorNear(centre(), Color::red())) << "kept";
    EXPECT_TRUE(ColorNear(centre(), Color::red())) << "kept";
    EXPECT_TRUE(ColorNear(centre(), Color::blue())) << "the third frame after the last redraw";
    camera->backgroundColor = Color::green();
    camera->redrawInterval = 1;
    EXPECT_TRUE(ColorNear(centre(), Color::green())) << "every frame again";

    renderer_->SetDrawing(false);
    camera->backgroundColor = Color::white();
    EXPECT_TRUE(ColorNear(centre(), Color::green())) << "nothing drawn";
    renderer_->SetDrawing(true);
    EXPECT_TRUE(ColorNear(centre(), Color::white()));
}

TEST_F(DrawingTest, ScreenshotIsOpaquePng) {
    NewScene([&](Scene& s) {
        AddCamera(s, {0.f, 0.f, -10.f});
        AddMesh(s, "Glass", Mesh::Box({30.f, 30.f, 0.1f}), Color(1.f, 1.f, 1.f, 0.3f), MaterialKind::UnlitTransparent,
                {});
    });
    Draw();
    const std::string path = ::testing::TempDir() + "render_screenshot.png";
    ASSERT_TRUE(renderer_->SaveScreenshot(path));
    auto image = Texture2D::LoadPNG(path);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), kWidth);
    EXPECT_EQ(image->height(), kHeight);
    const Color c = image->GetPixel(kWidth / 2, kHeight / 2);
    EXPECT_EQ(c.a, 1.f);
    EXPECT_TRUE(ColorNear(c, Color(0.3f, 0.3f, 0.3f)));
    std::remove(path.c_str());
}

TEST(HeadlessDrawing, WithoutAWindowNothingIsDrawnOrRead) {
    Engine engine;
    RenderSystem renderer(engine, nullptr);
    engine.LoadScene("headless", [](Scene& s) {
        s.CreateObject("Camera").AddComponent<Camera>();
        GameObject& ball = s.CreateObject("Ball");
        ball.AddComponent<MeshFilter>().mesh = Mesh::Sphere();
        ball.AddComponent<MeshRenderer>().setSharedMaterial(std::make_shared<Material>());
    });
    engine.Tick(1.f / 60.f);
    EXPECT_FALSE(renderer.hasContext());
    EXPECT_EQ(renderer.ReadFrame(), nullptr);
    LogCapture log;
    Log::SetStderr(false);
    EXPECT_FALSE(renderer.SaveScreenshot(::testing::TempDir() + "never.png"));
    Log::SetStderr(true);
    EXPECT_TRUE(log.Contains("screenshot"));
}

}  // namespace
