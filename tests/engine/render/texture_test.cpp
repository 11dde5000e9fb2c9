#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "engine/core/log.h"
#include "engine/render/texture.h"

using namespace eng;

namespace {

class TextureTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetStderr(false); }
    void TearDown() override { Log::SetStderr(true); }
    LogCapture log_;
};

TEST_F(TextureTest, PngRoundTripKeepsPixelsAndRowOrder) {
    Texture2D t(3, 2);
    t.SetPixel(0, 0, Color(1.f, 0.f, 0.f, 1.f));   // bottom left
    t.SetPixel(2, 1, Color(0.f, 0.f, 1.f, 0.5f));  // top right
    const std::string path = ::testing::TempDir() + "texture_roundtrip.png";
    ASSERT_TRUE(t.SavePNG(path));
    auto back = Texture2D::LoadPNG(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), 3);
    EXPECT_EQ(back->height(), 2);
    EXPECT_EQ(back->pixels(), t.pixels());
    ASSERT_TRUE(t.SavePNG(path, true));
    EXPECT_EQ(Texture2D::LoadPNG(path)->GetPixel(2, 1), Color(0.f, 0.f, 1.f, 1.f)) << "opaque forces alpha";
    std::remove(path.c_str());
}

TEST_F(TextureTest, UnreadableImagesAreLoggedAndChangeNothing) {
    EXPECT_EQ(Texture2D::LoadPNG(::testing::TempDir() + "no_such_image.png"), nullptr);
    EXPECT_TRUE(log_.Contains("cannot open"));

    const std::string path = ::testing::TempDir() + "not_an_image.png";
    std::ofstream(path) << "<html>not found</html>";
    EXPECT_EQ(Texture2D::LoadPNG(path), nullptr);
    EXPECT_TRUE(log_.Contains("cannot read"));
    std::remove(path.c_str());

    Texture2D t(2, 2, std::vector<uint8_t>(16, 9));
    const uint64_t version = t.version();
    const uint8_t junk[] = {1, 2, 3, 4, 5};
    EXPECT_FALSE(t.LoadImage(junk, sizeof junk));
    EXPECT_FALSE(t.LoadImage(nullptr, 0));
    EXPECT_EQ(t.width(), 2);
    EXPECT_EQ(t.pixels(), std::vector<uint8_t>(16, 9));
    EXPECT_EQ(t.version(), version);
}

TEST_F(TextureTest, LoadImageReplacesSizeAndPixels) {
    Texture2D source(4, 1);
    source.SetPixel(3, 0, Color::green());
    const std::string path = ::testing::TempDir() + "texture_download.png";
    ASSERT_TRUE(source.SavePNG(path));
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(path.c_str());

    Texture2D t(1, 1);
    const uint64_t version = t.version();
    ASSERT_TRUE(t.LoadImage(bytes.data(), bytes.size()));
    EXPECT_EQ(t.width(), 4);
    EXPECT_EQ(t.GetPixel(3, 0), Color::green());
    EXPECT_GT(t.version(), version);
}

TEST_F(TextureTest, WrongPixelCountGivesTransparentBlack) {
    Texture2D t(2, 2, std::vector<uint8_t>(5, 255));
    EXPECT_EQ(t.pixels(), std::vector<uint8_t>(16, 0));
    EXPECT_TRUE(log_.Contains("do not make 2x2"));
    t.SetPixels(std::vector<uint8_t>(3, 1));
    EXPECT_EQ(t.pixels(), std::vector<uint8_t>(16, 0));
    EXPECT_TRUE(log_.Contains("ignored"));
    EXPECT_EQ(t.GetPixel(-5, 99), Color::clear()) << "reads clamp to the edge";
}

TEST_F(TextureTest, SpriteRectAsUvAndBorder) {
    Texture2D t(200, 100);
    const Sprite whole = Sprite::Create(&t);
    EXPECT_EQ(whole.rect, Rect(0.f, 0.f, 200.f, 100.f));
    EXPECT_FALSE(whole.hasBorder());
    const Sprite part = Sprite::Create(&t, Rect(50.f, 25.f, 100.f, 50.f), {0.f, 1.f}, {4.f, 0.f, 0.f, 0.f});
    EXPECT_EQ(part.uvRect(), Vector4(0.25f, 0.25f, 0.75f, 0.75f));
    EXPECT_TRUE(part.hasBorder());
    EXPECT_EQ(part.pivot, Vector2(0.f, 1.f));
}

}  // namespace
