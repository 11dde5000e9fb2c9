// Sound through SDL2_mixer: the disk driver writes what was mixed to a file, which these tests read back.
#include "engine/audio/audio.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/resources.h"

namespace {

using eng::AudioClip;
using eng::AudioDevice;
using eng::AudioSource;
using Clock = std::chrono::steady_clock;

// Two copies of the sine played together reach 0.5 of full scale, so the overlap cases add up
// without clipping.
constexpr float kAmplitude = 0.25f;  // of full scale
constexpr float kFullScale = 32767.f;

// A mono 16-bit WAV file of a 440 Hz sine.
std::string SineWav(float seconds, float amplitude) {
    // Sampled at the engine's own rate with two bytes per sample, so a clip of s seconds gives
    // about s * kRate * 2 bytes of PCM. The streaming tests below turn this around to pick a
    // length for a wanted file size.
    const int rate = AudioDevice::kRate;
    const int samples = static_cast<int>(seconds * rate);
    std::string pcm;
    for (int i = 0; i < samples; ++i) {
        const auto v =
            static_cast<int16_t>(std::lround(amplitude * kFullScale * std::sin(2.0 * M_PI * 440.0 * i / rate)));
        // Low byte first, as WAV wants it, whatever the byte order of the machine. Masking after
        // the shift also gives the right high byte for negative samples.
        pcm += static_cast<char>(v & 0xFF);
        pcm += static_cast<char>((v >> 8) & 0xFF);
    }
    const auto le32 = [](uint32_t v) {
        return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                           static_cast<char>(v >> 24)};
    };
    const auto le16 = [](uint16_t v) { return std::string{static_cast<char>(v), static_cast<char>(v >> 8)}; };
    // The RIFF size counts what follows its own 8-byte head: 36 more header bytes plus the
    // samples. The format chunk is 16 bytes long and says PCM (1), one channel, rate * 2 bytes per
    // second, 2 bytes per sample frame and 16 bits per sample. These must agree with the loop
    // above, or the clip decodes to the wrong length or pitch.
    return "RIFF" + le32(36 + static_cast<uint32_t>(pcm.size())) + "WAVEfmt " + le32(16) + le16(1) + le16(1) +
           le32(rate) + le32(rate * 2) + le16(2) + le16(16) + "data" + le32(static_cast<uint32_t>(pcm.size())) + pcm;
}

struct Peaks {
    float left = 0.f, right = 0.f;  // of full scale
};

// Reads the disk driver's output as headerless 16-bit stereo and keeps the loudest sample of
// either side. Peaks say how loud a sound got but not when, so silence before or after it does not
// matter.
Peaks ReadPeaks(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    const std::string bytes = s.str();
    Peaks p;
    // One stereo frame is 4 bytes, left then right. The bound drops an incomplete frame at the
    // end, and a file without a whole frame leaves both peaks at 0.
    for (size_t i = 0; i + 4 <= bytes.size(); i += 4) {
        int16_t l, r;
        // Copied instead of cast, because the bytes of a string need not be aligned for int16_t.
        std::memcpy(&l, bytes.data() + i, 2);
        std::memcpy(&r, bytes.data() + i + 2, 2);
        p.left = std::max(p.left, std::abs(l) / kFullScale);
        p.right = std::max(p.right, std::abs(r) / kFullScale);
    }
    return p;
}

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::SetStderr(false);
        // Copied into a string before setenv below replaces the variable, since the pointer from
        // getenv may not outlive that change.
        if (const char* d = std::getenv("SDL_AUDIODRIVER")) driver_ = d;
        // Tests that need a device play on the dummy one unless they pick another.
        AudioDevice::Close();
        // The variable is read when the device opens, so it is set while the device is closed.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The source and the listener sit on separate objects, both left at their starting
        // position. Tests that need a second source add it to "ear".
        engine_.LoadScene("sound", [](eng::Scene& s) {
            s.CreateObject("source").AddComponent<AudioSource>();
            s.CreateObject("ear").AddComponent<eng::AudioListener>();
        });
        source_ = engine_.activeScene()->FindAny("source")->GetComponent<AudioSource>();
    }
    void TearDown() override {
        // The clip is let go while the device it was loaded for is still there.
        clip_.reset();
        AudioDevice::Close();
        // An empty driver_ means the variable was not set before the test. It is then removed
        // again, not set to an empty text.
        if (driver_) setenv("SDL_AUDIODRIVER", driver_->c_str(), 1);
        else unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        eng::Log::SetStderr(true);
    }

    // Reopens the device on the disk driver, writing to a new file.
    std::filesystem::path OpenDisk(const std::string& name) {
        AudioDevice::Close();
        // The process id keeps test runs that go on at the same time from writing to one file.
        const auto file =
            std::filesystem::temp_directory_path() / ("feltline-audio-" + std::to_string(getpid()) + name);
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
        EXPECT_TRUE(AudioDevice::Open());
        // The clip is loaded after the device is open on the disk driver, and it replaces the one
        // from an earlier round. It lasts 0.2 s.
        clip_ = AudioClip::LoadFromMemory(SineWav(0.2f, kAmplitude), "sine");
        return file;
    }
    // Lets the sounds play out, then closes the device so that the file is complete.
    Peaks Finish(const std::filesystem::path& file) {
        // Sound plays in real time, so the loop waits on the clock while it ticks the engine. The
        // limit of 5 s turns a sound that never ends into a failed expectation, not a hung run.
        const auto until = Clock::now() + std::chrono::seconds(5);
        while (source_->isPlaying() && Clock::now() < until) {
            engine_.Tick(1.f / 60.f);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_FALSE(source_->isPlaying());
        // Leaves the device some time to write out what was already mixed when the source fell
        // silent.
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        AudioDevice::Close();
        const Peaks p = ReadPeaks(file);
        std::filesystem::remove(file);
        return p;
    }

    // Empty when SDL_AUDIODRIVER was not set before the test.
    std::optional<std::string> driver_;
    eng::Engine engine_;
    // Owned by the scene in engine_, so it is valid as long as that scene is loaded.
    AudioSource* source_ = nullptr;
    std::unique_ptr<AudioClip> clip_;
};

// One round of the mixing test: how many times each kind of call is made, at which source volume,
// and the peak both sides should reach. The clip is mono and the source is not positional here, so
// left and right are expected to be equal.
struct MixCase {
    const char* name;
    int oneShots;
    int plays;
    float volume;
    float expectedPeak;
};

TEST_F(AudioTest, PlayedClipsReachTheMixedOutputAtTheirLevel) {
    const MixCase cases[] = {
        {"one shot", 1, 0, 1.f, kAmplitude},
        {"two one-shots overlap", 2, 0, 1.f, 2 * kAmplitude},
        {"a second Play restarts the clip", 0, 2, 1.f, kAmplitude},
        {"half volume", 1, 0, 0.5f, kAmplitude / 2},
        {"muted", 1, 0, 0.f, 0.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round gets a device and a file of its own, so the peaks of one round cannot leak
        // into the next.
        const auto file = OpenDisk(c.name);
        ASSERT_GT(clip_->length(), 0.19f);
        source_->volume = c.volume;
        source_->clip = clip_.get();
        // Two one-shots started back to back run in step, so their peaks add: 0.25 + 0.25 = 0.5.
        // Two calls of Play stay at 0.25, because the second replaces the first.
        for (int i = 0; i < c.oneShots; ++i) source_->PlayOneShot(clip_.get());
        for (int i = 0; i < c.plays; ++i) source_->Play();
        // Holds for the muted round too: volume 0 silences a sound but does not end it.
        EXPECT_TRUE(source_->isPlaying());
        const Peaks p = Finish(file);
        EXPECT_NEAR(p.left, c.expectedPeak, 0.02f);
        EXPECT_NEAR(p.right, c.expectedPeak, 0.02f);
    }
}

TEST_F(AudioTest, PositionalSourceIsPannedAndQuieterFarAway) {
    const auto file = OpenDisk("positional");
    // The listener was never moved from its starting position, so the distance is 3. Level falls
    // with distance here: 0.25 / 3 is about 0.083, and the check takes 0.063 to 0.103.
    source_->transform().setPosition({3.f, 0.f, 0.f});  // to the listener's right, 3 units away
    source_->spatialBlend = 1.f;
    source_->clip = clip_.get();
    source_->Play();
    const Peaks p = Finish(file);
    EXPECT_NEAR(p.right, kAmplitude / 3.f, 0.02f);
    // Fully to one side, the far ear may get at most a tenth of the near one, about 0.008.
    EXPECT_LT(p.left, 0.1f * p.right);
}

TEST_F(AudioTest, StopEndsALoopAtOnce) {
    clip_ = AudioClip::LoadFromMemory(SineWav(0.2f, kAmplitude), "sine");
    // SetUp closed the device and this test never calls Open, so the device has to have opened by
    // itself by now.
    ASSERT_TRUE(AudioDevice::isOpen()) << "the dummy driver opens";
    source_->clip = clip_.get();
    source_->loop = true;
    source_->Play();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // longer than the clip: the loop goes on
    EXPECT_TRUE(source_->isPlaying());
    source_->Stop();
    EXPECT_FALSE(source_->isPlaying());
}

TEST_F(AudioTest, OneShotKeepsPlayingWhenAnotherSourceTakesAChannel) {
    clip_ = AudioClip::LoadFromMemory(SineWav(0.2f, kAmplitude), "sine");
    AudioSource& other = engine_.activeScene()->FindAny("ear")->AddComponent<AudioSource>();
    source_->PlayOneShot(clip_.get());
    // Both sources play the same clip at once. Each has to remember its own channel, or the Stop
    // below would also silence source_.
    other.PlayOneShot(clip_.get());
    EXPECT_TRUE(source_->isPlaying());
    other.Stop();
    EXPECT_TRUE(source_->isPlaying()) << "stopping one source stopped another";
    EXPECT_FALSE(other.isPlaying());
}

TEST_F(AudioTest, ClipsLoadByNameFromTheAssetFolder) {
    const auto root = std::filesystem::temp_directory_path() / ("feltline-sounds-" + std::to_string(getpid()));
    std::filesystem::create_directories(root / "sounds");
    // The temporary stream is destroyed at the end of the statement, which closes the file before
    // anything loads it.
    std::ofstream(root / "sounds/click.wav", std::ios::binary) << SineWav(0.1f, kAmplitude);
    // Starts with the right tag but holds no valid chunks, so the decoder itself has to turn it
    // down.
    std::ofstream(root / "sounds/noise.wav", std::ios::binary) << "RIFF this is no sound";
    eng::Resources::SetRoot(root);
    eng::LogCapture log;
    // Names are given relative to the root and without the file extension.
    const AudioClip* click = eng::Resources::Load<AudioClip>("sounds/click");
    ASSERT_NE(click, nullptr);
    EXPECT_NEAR(click->length(), 0.1f, 0.005f);
    EXPECT_EQ(eng::Resources::Load<AudioClip>("sounds/noise"), nullptr);
    EXPECT_TRUE(log.Contains("does not decode")) << log.text();
    // The root is shared by the whole process, so it is put back before the folder goes away.
    eng::Resources::SetRoot({});
    std::filesystem::remove_all(root);
}

// Long clips (music) are streamed from their file: a file of kStreamedFromBytes or more is written here.
class StreamedClipTest : public AudioTest {
protected:
    // The base class goes first, as it closes the device and builds the scene. In TearDown the
    // order is turned round: the clips go while the device is there, and the folder goes last
    // because streamed clips read from files in it.
    void SetUp() override {
        AudioTest::SetUp();
        folder_ = std::filesystem::temp_directory_path() / ("feltline-streams-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override {
        streams_.clear();
        AudioTest::TearDown();
        std::filesystem::remove_all(folder_);
    }
    // A clip loaded from a file of a sine this many seconds long.
    AudioClip* FromFile(const std::string& name, float seconds, float amplitude) {
        const auto file = folder_ / (name + ".wav");
        std::ofstream(file, std::ios::binary) << SineWav(seconds, amplitude);
        // The vector owns the clip until TearDown and callers get a plain pointer, null when
        // loading failed. The pointer stays good when the vector grows, since only the unique_ptrs
        // move.
        streams_.push_back(AudioClip::Load(file));
        return streams_.back().get();
    }
    // Plays for a moment on the disk driver, then stops: the peaks of what was mixed.
    Peaks PlayAWhile(const std::filesystem::path& file) {
        // Long enough for the peak: a 440 Hz sine reaches it within its first millisecond.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        engine_.Tick(1.f / 60.f);
        EXPECT_TRUE(source_->isPlaying());
        // A long or looping clip would outlast the 5 s that Finish waits, so it is stopped here
        // and Finish only closes and reads.
        source_->Stop();
        EXPECT_FALSE(source_->isPlaying());
        return Finish(file);
    }
    std::filesystem::path folder_;
    std::vector<std::unique_ptr<AudioClip>> streams_;
};

TEST_F(StreamedClipTest, OnlyLongFilesAreStreamedAndTheyKeepTheirLength) {
    // At 2 bytes per sample, dividing by 2 * kRate turns bytes into seconds. The file comes out
    // about 1.5 times the size from which clips are streamed.
    const float longSeconds = 1.5f * AudioClip::kStreamedFromBytes / (2.f * AudioDevice::kRate);
    const AudioClip* track = FromFile("track", longSeconds, kAmplitude);
    ASSERT_NE(track, nullptr);
    EXPECT_TRUE(track->streamed());
    EXPECT_NEAR(track->length(), longSeconds, 0.01f);
    const AudioClip* click = FromFile("click", 0.1f, kAmplitude);
    ASSERT_NE(click, nullptr);
    EXPECT_FALSE(click->streamed());
    // A long file that is no sound fails to load like a short one.
    std::ofstream(folder_ / "noise.wav", std::ios::binary) << std::string(AudioClip::kStreamedFromBytes + 1, 'x');
    eng::LogCapture log;
    EXPECT_EQ(AudioClip::Load(folder_ / "noise.wav"), nullptr);
    EXPECT_TRUE(log.Contains("does not decode")) << log.text();
}

// A short file's clip is let go after loading and decoded again when first played: it still sounds, as
// often as it is played, and a file gone bad by then leaves it silent with a log line.
TEST_F(StreamedClipTest, AShortFilesClipIsDecodedWhenFirstPlayed) {
    const auto file = OpenDisk("short");
    AudioClip* click = FromFile("click", 0.2f, kAmplitude);
    AudioClip* spoilt = FromFile("spoilt", 0.2f, kAmplitude);
    ASSERT_TRUE(click && spoilt && !click->streamed());
    EXPECT_NEAR(click->length(), 0.2f, 0.005f);
    // The clip was loaded from the good file, which is overwritten before its first play. The
    // failure therefore shows up in PlayOneShot and not in Load.
    std::ofstream(folder_ / "spoilt.wav", std::ios::binary) << "RIFF no longer a sound";
    {
        eng::LogCapture log;
        source_->PlayOneShot(spoilt);
        EXPECT_FALSE(source_->isPlaying());
        EXPECT_TRUE(log.Contains("does not decode")) << log.text();
    }
    source_->PlayOneShot(click);
    source_->PlayOneShot(click);
    EXPECT_TRUE(source_->isPlaying());
    const Peaks p = Finish(file);
    // Two overlapping plays of the clip add up to 0.5, so decoding on the first play must not
    // delay or drop either of them.
    EXPECT_NEAR(p.left, 2 * kAmplitude, 0.02f);
    EXPECT_NEAR(p.right, 2 * kAmplitude, 0.02f);
}

TEST_F(StreamedClipTest, AStreamedClipReachesTheMixedOutputAtItsSourcesVolume) {
    const float seconds = 1.2f * AudioClip::kStreamedFromBytes / (2.f * AudioDevice::kRate);
    for (const float volume : {1.f, 0.5f}) {
        SCOPED_TRACE(volume);
        const auto file = OpenDisk("stream" + std::to_string(volume));
        AudioClip* track = FromFile("track", seconds, kAmplitude);
        ASSERT_TRUE(track && track->streamed());
        source_->volume = volume;
        source_->clip = track;
        // The loop keeps the track going for as long as PlayAWhile listens. Expected peaks are
        // 0.25 and then 0.125.
        source_->loop = true;
        source_->Play();
        const Peaks p = PlayAWhile(file);
        EXPECT_NEAR(p.left, kAmplitude * volume, 0.02f);
        EXPECT_NEAR(p.right, kAmplitude * volume, 0.02f);
    }
}

// The mixer has one stream: a second streamed clip takes it over, and the first source hears of it.
TEST_F(StreamedClipTest, AnotherStreamedClipTakesTheStreamOver) {
    const float seconds = 1.2f * AudioClip::kStreamedFromBytes / (2.f * AudioDevice::kRate);
    AudioClip* first = FromFile("first", seconds, kAmplitude);
    AudioClip* second = FromFile("second", seconds, kAmplitude);
    ASSERT_TRUE(first && second && first->streamed() && second->streamed());
    AudioSource& other = engine_.activeScene()->FindAny("ear")->AddComponent<AudioSource>();
    source_->clip = first;
    source_->Play();
    ASSERT_TRUE(source_->isPlaying());
    other.clip = second;
    other.Play();
    EXPECT_TRUE(other.isPlaying());
    EXPECT_FALSE(source_->isPlaying());
    // source_ lost the stream to other, so its Stop must notice that the stream is no longer its
    // own.
    source_->Stop();  // stops nothing of the other's
    EXPECT_TRUE(other.isPlaying());
    // Effects play beside the stream.
    clip_ = AudioClip::LoadFromMemory(SineWav(0.2f, kAmplitude), "sine");
    source_->PlayOneShot(clip_.get());
    EXPECT_TRUE(source_->isPlaying());
    EXPECT_TRUE(other.isPlaying());
    other.Stop();
    EXPECT_FALSE(other.isPlaying());
}

TEST_F(AudioTest, WithoutADeviceEverythingIsSilentAndSaidOnce) {
    // Closed first, so that the next use has to open the device again and meets the unknown
    // driver.
    AudioDevice::Close();
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    eng::LogCapture log;
    clip_ = AudioClip::LoadFromMemory(SineWav(0.1f, kAmplitude), "sine");
    ASSERT_NE(clip_, nullptr) << "a silent clip, so the game still holds one";
    EXPECT_EQ(clip_->length(), 0.f);
    source_->clip = clip_.get();
    source_->Play();
    source_->PlayOneShot(clip_.get());
    EXPECT_FALSE(source_->isPlaying());
    source_->Stop();
    // A second load, more plays and a tick all meet the missing device again, yet the log must
    // still hold the one line from the first time.
    auto again = AudioClip::LoadFromMemory(SineWav(0.1f, kAmplitude), "sine");
    source_->PlayOneShot(again.get());
    engine_.Tick(1.f / 60.f);
    EXPECT_FALSE(AudioDevice::isOpen());
    EXPECT_EQ(log.count(), 1) << log.text();
    EXPECT_TRUE(log.Contains("silent"));
}

}  // namespace
