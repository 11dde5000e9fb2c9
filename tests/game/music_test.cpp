// The music player starts a random track whenever nothing plays and the music volume is above 0; tracks
// that do not load are dropped. The interface's choice sound follows the effects switch.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "content/vocabulary/asset_names.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/resources.h"
#include "game/match/game_controller.h"
#include "game/screens/music_player.h"
#include "tests/game/test_scene.h"

namespace feltline {
namespace {

constexpr float kFrame = 1.f / 60.f;

void UseGeneratedAssets() {
    std::error_code ec;
    if (!std::filesystem::equivalent(eng::Resources::Root(), FELTLINE_ASSET_DIR, ec))
        eng::Resources::SetRoot(FELTLINE_ASSET_DIR);
}

eng::AudioClip* Track(std::string_view name) {
    return eng::Resources::Load<eng::AudioClip>(std::string(assets::kMusicFolder) + std::string(name));
}

// A music object as the game scene has it: an audio source and the player.
class Music : public ::testing::Test {
protected:
    void SetUp() override {
        UseGeneratedAssets();
        GameController::InitStatics();
        eng::Random::InitState(11);
        engine.LoadScene("music", [this](eng::Scene& s) {
            eng::GameObject& go = s.CreateObject("Music");
            source = &go.AddComponent<eng::AudioSource>();
            player = &go.AddComponent<MusicPlayer>();
            if (tracks) player->tracks = *tracks;
        });
    }
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Tick(kFrame);
    }

    const std::array<std::string, MusicPlayer::kTrackCount>* tracks = nullptr;
    eng::Engine engine;
    eng::AudioSource* source = nullptr;
    MusicPlayer* player = nullptr;
};

TEST_F(Music, ATrackStartsOnlyWhileTheVolumeIsAboveZero) {
    ASSERT_TRUE(eng::AudioDevice::Open());
    GameController::musicVolume = 0.f;
    Tick(30);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->clip, nullptr);

    GameController::musicVolume = 0.4f;
    Tick();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->clip, Track(assets::kMenuTrack));  // the default list names one track four times
    // Turned down, the track plays on; once it is over no new one starts.
    eng::AudioClip* playing = source->clip;
    GameController::musicVolume = 0.f;
    Tick(10);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->clip, playing);
    source->Stop();
    Tick(30);
    EXPECT_FALSE(source->isPlaying());
    // Raised again, a track starts on the next frame.
    GameController::musicVolume = 1.f;
    Tick();
    EXPECT_TRUE(source->isPlaying());
}

class MusicWithTracks : public Music {
protected:
    void Use(const std::array<std::string, MusicPlayer::kTrackCount>& list) {
        held = list;
        tracks = &held;
        SetUp();
    }
    std::array<std::string, MusicPlayer::kTrackCount> held;
};

// A track that does not load leaves the source silent; the next pick skips it, so a list with no
// loadable track costs a line or two in the log, not one a frame.
TEST_F(MusicWithTracks, TracksThatDoNotLoadAreDroppedAfterOneTry) {
    ASSERT_TRUE(eng::AudioDevice::Open());
    {
        eng::LogCapture log;
        Use({"no_such_track", "no_such_track", "no_such_track", "no_such_track"});
        GameController::musicVolume = 1.f;
        Tick();
        EXPECT_EQ(source->clip, nullptr);
        EXPECT_FALSE(source->isPlaying());
        Tick(120);
        EXPECT_FALSE(source->isPlaying());
        EXPECT_TRUE(log.Contains("no_such_track"));
        EXPECT_LE(log.count(), 2) << log.text();
    }
    {
        eng::LogCapture log;
        Use({"gone_a", "gone_b", std::string(assets::kPlayTrack), "gone_c"});
        GameController::musicVolume = 1.f;
        Tick(8);
        EXPECT_TRUE(source->isPlaying());
        EXPECT_EQ(source->clip, Track(assets::kPlayTrack));
        for (const char* gone : {"gone_a", "gone_b", "gone_c"}) {
            const std::string& t = log.text();
            size_t n = 0;
            for (size_t at = t.find(gone); at != std::string::npos; at = t.find(gone, at + 1)) ++n;
            EXPECT_LE(n, 1u) << gone << " was tried again:\n" << t;
        }
    }
}

TEST(InterfaceSounds, TheChoiceSoundIsSilentWhileTheEffectsAreOff) {
    UseGeneratedAssets();
    ASSERT_TRUE(eng::AudioDevice::Open());
    testing::TestGame t;
    t.LoadAndSettle();
    t.game->clickClipA = eng::Resources::Load<eng::AudioClip>(assets::kClickSoundA);
    ASSERT_NE(t.game->clickClipA, nullptr);
    eng::AudioSource& effects = *GameController::effectsSource;
    effects.Stop();
    GameController::effectsOn = false;
    t.game->PlayChoiceSound();
    EXPECT_FALSE(effects.isPlaying());
    GameController::effectsOn = true;
    t.game->PlayChoiceSound();
    EXPECT_TRUE(effects.isPlaying());
}

}  // namespace
}  // namespace feltline
