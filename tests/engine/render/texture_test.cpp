/*
 * Tests textures from pixel bytes through PNG files to sprites and loading by name. Most tests
 * write a small picture into the temporary directory, read it back by one of the loading paths and
 * compare bytes or single pixels. Rows count from the bottom, and the version number stands for
 * whether the GPU copy is out of date: it must grow when the content changes and stay put when a
 * load fails or pixels are merely released. Bad input is expected to leave a log message plus a
 * null, an unchanged or a transparent texture, depending on the call.
 */
#include "engine/render/texture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/platform/resources.h"

using namespace eng;

namespace {

// Stderr output is a global switch, so TearDown turns it back on; it runs even after a fatal
// assertion. Messages still reach log_, where the tests look for them.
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
    // Compares stored bytes, so the half alpha needs no tolerance. A row flip on one side of the
    // trip would move the red from (0, 0) to (0, 1).
    EXPECT_EQ(back->pixels(), t.pixels());
    ASSERT_TRUE(t.SavePNG(path, true));
    EXPECT_EQ(Texture2D::LoadPNG(path)->GetPixel(2, 1), Color(0.f, 0.f, 1.f, 1.f)) << "opaque forces alpha";
    std::remove(path.c_str());
}

// A file's texture knows its size at once, decodes when its pixels are wanted, lets them go when the GPU
// has them and reads them again on demand; pixels changed by the game are never let go.
TEST_F(TextureTest, AFilesTextureDecodesOnDemandAndDropsOnlyUnchangedPixels) {
    Texture2D source(4, 2);
    source.SetPixel(1, 0, Color::red());
    source.SetPixel(3, 1, Color::green());
    const std::string path = ::testing::TempDir() + "texture_on_demand.png";
    ASSERT_TRUE(source.SavePNG(path));

    auto t = Texture2D::OpenImageFile(path);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->width(), 4);
    EXPECT_EQ(t->height(), 2);
    EXPECT_FALSE(t->pixelsInMemory());
    EXPECT_EQ(t->GetPixel(1, 0), Color::red());
    EXPECT_TRUE(t->pixelsInMemory());
    const uint64_t version = t->version();
    // The file still holds these pixels, so they can go. The pixels() call below has to read it
    // again, which is why the file is not removed until later.
    t->ReleasePixels();
    EXPECT_FALSE(t->pixelsInMemory());
    EXPECT_EQ(t->version(), version) << "the GPU copy is still right";
    EXPECT_EQ(t->pixels(), source.pixels());

    // From here on memory and file differ, and reading the file again would lose the blue pixel.
    t->SetPixel(0, 0, Color::blue());
    t->ReleasePixels();
    EXPECT_TRUE(t->pixelsInMemory()) << "changed pixels are the only copy";
    EXPECT_EQ(t->GetPixel(0, 0), Color::blue());
    EXPECT_EQ(t->GetPixel(3, 1), Color::green());

    // The file gone before its pixels are first wanted: a logged, transparent texture of its size.
    auto lost = Texture2D::OpenImageFile(path);
    std::remove(path.c_str());
    EXPECT_EQ(lost->GetPixel(1, 0), Color::clear());
    EXPECT_EQ(lost->pixels().size(), 4u * 2u * 4u);
    EXPECT_TRUE(log_.Contains("cannot read"));
    // With no file at all there is no size to report, so opening gives null instead of a
    // transparent texture.
    EXPECT_EQ(Texture2D::OpenImageFile(path), nullptr);
}

TEST_F(TextureTest, UnreadableImagesAreLoggedAndChangeNothing) {
    EXPECT_EQ(Texture2D::LoadPNG(::testing::TempDir() + "no_such_image.png"), nullptr);
    EXPECT_TRUE(log_.Contains("cannot open"));

    const std::string path = ::testing::TempDir() + "not_an_image.png";
    // The temporary stream is destroyed at the end of this statement, so the text is flushed and
    // closed before LoadPNG opens the file.
    std::ofstream(path) << "<html>not found</html>";
    EXPECT_EQ(Texture2D::LoadPNG(path), nullptr);
    EXPECT_TRUE(log_.Contains("cannot read"));
    std::remove(path.c_str());

    // 2 x 2 pixels of 4 bytes make 16; the value 9 makes any overwrite by the failed loads
    // visible.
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
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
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
    // 5 bytes instead of 16: the constructor has no earlier pixels to fall back on, so it fills
    // with zeros, whereas SetPixels below keeps what is there.
    Texture2D t(2, 2, std::vector<uint8_t>(5, 255));
    EXPECT_EQ(t.pixels(), std::vector<uint8_t>(16, 0));
    EXPECT_TRUE(log_.Contains("do not make 2x2"));
    t.SetPixels(std::vector<uint8_t>(3, 1));
    EXPECT_EQ(t.pixels(), std::vector<uint8_t>(16, 0));
    EXPECT_TRUE(log_.Contains("ignored"));
    // (-5, 99) clamps to (0, 1) in a 2 x 2 texture.
    EXPECT_EQ(t.GetPixel(-5, 99), Color::clear()) << "reads clamp to the edge";
}

TEST_F(TextureTest, SpriteRectAsUvAndBorder) {
    Texture2D t(200, 100);
    const Sprite whole = Sprite::Create(&t);
    EXPECT_EQ(whole.rect, Rect(0.f, 0.f, 200.f, 100.f));
    EXPECT_FALSE(whole.hasBorder());
    // The rect is x, y, width, height, and uvRect gives the minimum and maximum corners: 50/200
    // and 25/100, then 150/200 and 75/100. One non-zero side is enough to count as a border.
    const Sprite part = Sprite::Create(&t, Rect(50.f, 25.f, 100.f, 50.f), {0.f, 1.f}, {4.f, 0.f, 0.f, 0.f});
    EXPECT_EQ(part.uvRect(), Vector4(0.25f, 0.25f, 0.75f, 0.75f));
    EXPECT_TRUE(part.hasBorder());
    EXPECT_EQ(part.pivot, Vector2(0.f, 1.f));
}

// Pictures by name: a texture once, and a sprite of the whole picture that shares that texture.
TEST_F(TextureTest, TexturesAndSpritesLoadByName) {
    const std::filesystem::path root = std::filesystem::path(::testing::TempDir()) / "render_resources";
    std::filesystem::create_directories(root / "icons");
    Texture2D source(3, 5);
    source.SetPixel(1, 4, Color::red());
    ASSERT_TRUE(source.SavePNG((root / "icons" / "ball3.png").string()));
    Resources::SetRoot(root);

    // Names are relative to the root and leave out the .png extension.
    Texture2D* texture = Resources::Load<Texture2D>("icons/ball3");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->pixels(), source.pixels());
    Sprite* sprite = Resources::Load<Sprite>("icons/ball3");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->texture, texture);
    EXPECT_EQ(sprite->rect, Rect(0.f, 0.f, 3.f, 5.f));
    EXPECT_EQ(Resources::Load<Sprite>("icons/ball3"), sprite) << "loaded once";

    EXPECT_EQ(Resources::Load<Sprite>("icons/ball99"), nullptr);
    EXPECT_TRUE(log_.Contains("ball99"));
    // Unloading comes before the files are deleted; `texture` and `sprite` are not used after
    // this.
    Resources::UnloadAll();
    std::filesystem::remove_all(root);
}

// A picture from a download comes with its rows from the top; the texture keeps them from the bottom.
TEST_F(TextureTest, TopDownRowsAreTurnedOver) {
    const std::vector<uint8_t> rows = {255, 0, 0,   255,   // top row: red
                                       0,   0, 255, 255};  // bottom row: blue
    // The first row given lands at the highest y, here 1.
    auto t = Texture2D::FromTopDownRows(1, 2, rows);
    EXPECT_EQ(t->GetPixel(0, 0), Color::blue());
    EXPECT_EQ(t->GetPixel(0, 1), Color::red());
    // The same 8 bytes are half of what 2 x 2 needs, so the result has the requested size but is
    // fully transparent.
    EXPECT_EQ(Texture2D::FromTopDownRows(2, 2, rows)->pixels(), std::vector<uint8_t>(16, 0));
    EXPECT_TRUE(log_.Contains("do not make 2x2"));
}

}  // namespace
