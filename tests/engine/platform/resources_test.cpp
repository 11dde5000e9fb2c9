// Assets by name from the asset folder.
#include "engine/platform/resources.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "test_support.h"

namespace {

using eng::Picture;
using eng::Resources;
using testing_support::EncodePng;
using testing_support::TempDir;
using testing_support::WriteFile;

// Has no loader until the last test registers one, which makes it the kind for the no-loader case.
struct Note {
    std::string text;
};

// Each test gets a fresh root_ filled by SetUp, so one test may delete files without touching the
// next.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::SetStderr(false);
        std::filesystem::create_directories(root_ / "textures");
        std::filesystem::create_directories(root_ / "sounds");
        std::filesystem::create_directories(root_ / "notes");
        WriteFile(root_ / "textures/cloth0.png", EncodePng(2, 1, {1, 2, 3, 4, 5, 6, 7, 8}));
        // The first 30 bytes hold the 8-byte signature and 22 of the 25 bytes of the IHDR chunk,
        // so no pixel data is left. The file is still found by name, and the miss has to come from
        // decoding.
        WriteFile(root_ / "textures/broken.png", EncodePng(2, 1, {1, 2, 3, 4, 5, 6, 7, 8}).substr(0, 30));
        WriteFile(root_ / "sounds/click.wav", "RIFF....WAVE");
        WriteFile(root_ / "notes/first.txt", "hello");
        Resources::SetRoot(root_.path());
    }
    void TearDown() override {
        // Runs before root_ is destroyed, so Resources is not left with a root that points at a
        // deleted folder.
        Resources::SetRoot({});
        eng::Log::SetStderr(true);
    }
    TempDir root_;
};

TEST_F(ResourcesTest, ImageIsFoundByNameWithoutExtensionAndKept) {
    const Picture* image = Resources::Load<Picture>("textures/cloth0");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, 2);
    EXPECT_EQ(image->height, 1);
    EXPECT_EQ(image->pixels, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
    // With the file gone, the same pointer has to come from memory, not from a second read.
    std::filesystem::remove(root_ / "textures/cloth0.png");
    EXPECT_EQ(Resources::Load<Picture>("textures/cloth0"), image) << "loaded once, then kept";
}

struct MissCase {
    const char* name;
    const char* path;
    const char* logHas;
};

TEST_F(ResourcesTest, MissingWrongKindOrBrokenGivesNullAndOneLogLine) {
    const MissCase cases[] = {
        {"missing", "textures/cloth9", "no Picture 'textures/cloth9'"},
        {"a sound asked for as a picture", "sounds/click", "is a .wav file, not a Picture"},
        {"does not decode", "textures/broken", "does not decode"},
        {"outside the folder", "../outside", "not a name inside"},
        {"absolute", "/etc/hostname", "not a name inside"},
        {"empty", "", "not a name inside"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so the count of 1 below belongs to this path alone.
        eng::LogCapture log;
        EXPECT_EQ(Resources::Load<Picture>(c.path), nullptr);
        EXPECT_TRUE(log.Contains(c.logHas)) << log.text();
        const int lines = log.count();
        EXPECT_EQ(lines, 1) << log.text();
        // The second request must be null again and leave the count unchanged: a miss is logged
        // once per name.
        EXPECT_EQ(Resources::Load<Picture>(c.path), nullptr);
        EXPECT_EQ(log.count(), lines) << "asking again logs again";
    }
}

TEST_F(ResourcesTest, KindsRegisterTheirOwnLoaders) {
    eng::LogCapture log;
    EXPECT_EQ(Resources::Load<Note>("notes/first"), nullptr);
    EXPECT_TRUE(log.Contains("no loader")) << log.text();
    Resources::RegisterLoader<Note>("Note", {".txt"}, [](const std::filesystem::path& file) {
        return std::make_unique<Note>(Note{testing_support::ReadFile(file)});
    });
    // The load above already missed on this name, so everything is unloaded before the new loader
    // gets its turn.
    Resources::UnloadAll();
    const Note* note = Resources::Load<Note>("notes/first");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text, "hello");
    EXPECT_EQ(Resources::Load<Note>("textures/cloth0"), nullptr) << "a picture is not a note";
    EXPECT_NE(Resources::Load<Picture>("textures/cloth0"), nullptr) << "one name, two kinds";
}

}  // namespace
