// The asset generator, run as the build runs it: every named asset is written and decodes at its size,
// sounds are audible and unclipped, clicks are short, music loops cleanly, and two runs agree byte for byte.
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "content/vocabulary/asset_names.h"

#ifndef FELTLINE_ASSETGEN_PATH
#error "FELTLINE_ASSETGEN_PATH must name the asset generator"
#endif

namespace {

namespace a = feltline::assets;
namespace fs = std::filesystem;

// A picture the generator must write: its path under the output folder without the extension, and
// its exact size in pixels.
struct Picture {
    std::string name;
    int width, height;
};

// A sound the generator must write, named like a picture, with its rate in samples per second.
struct Clip {
    std::string name;
    int sampleRate;
};

// Builds the list from the shared asset vocabulary. The two-run test takes it, with the two sound
// lists, as the complete output, so a picture that is generated but absent here fails that test,
// and so does one listed twice.
std::vector<Picture> ExpectedPictures() {
    std::vector<Picture> p;
    for (int set = 0; set < a::kBallSetCount; ++set) {
        for (int n = a::kFirstBallNumber; n <= a::kLastBallNumber; ++n) {
            p.push_back({a::Numbered(a::kBallTexturePrefix[set], n), a::kBallTextureWidth, a::kBallTextureHeight});
        }
    }
    p.push_back({std::string(a::kCueBallTexture), a::kBallTextureWidth, a::kBallTextureHeight});
    for (int i = 0; i < a::kClothTextureCount; ++i) {
        p.push_back({a::Numbered(a::kClothTexturePrefix, i), a::kClothTextureSize, a::kClothTextureSize});
    }
    for (int i = a::kFirstPattern; i <= a::kLastPattern; ++i) {
        p.push_back({a::Numbered(a::kPatternTexturePrefix, i), a::kPatternTextureSize, a::kPatternTextureSize});
    }
    for (int i = 0; i < a::kCueCount; ++i) {
        p.push_back({a::Numbered(a::kCueTexturePrefix, i), a::kCueTextureWidth, a::kCueTextureHeight});
    }
    p.push_back({std::string(a::kWoodTexture), a::kWoodTextureWidth, a::kWoodTextureHeight});
    p.push_back({std::string(a::kBallInHandRingTexture), a::kBallInHandRingSize, a::kBallInHandRingSize});
    for (int i = 0; i < a::kBallIconCount; ++i) {
        // Icon numbers need not start at 0, and an icon's size depends on its number, so both the
        // name and the size use the shifted number rather than the loop index.
        const int number = a::kBallIconFirst + i;
        p.push_back({a::Numbered(a::kBallIconPrefix, number), a::BallIconSize(number), a::BallIconSize(number)});
    }
    for (int i = 0; i < a::kAvatarCount; ++i) {
        p.push_back({a::Numbered(a::kAvatarPrefix, i), a::kAvatarSize, a::kAvatarSize});
    }
    for (int i = 0; i < a::kControlSchemeCount; ++i) {
        p.push_back({a::Numbered(a::kControlSchemePicturePrefix, i), a::kPictureWidth, a::kPictureHeight});
    }
    for (int i = 0; i < a::kGuideModeCount; ++i) {
        p.push_back({a::Numbered(a::kGuideModePicturePrefix, i), a::kPictureWidth, a::kPictureHeight});
    }
    auto add = [&](std::string_view name, int w, int h) { p.push_back({std::string(name), w, h}); };
    add(a::kPanelSprite, a::kPanelSize, a::kPanelSize);
    add(a::kButtonSprite, a::kButtonWidth, a::kButtonHeight);
    add(a::kBannerSprite, a::kBannerWidth, a::kBannerHeight);
    for (std::string_view round : {a::kSpinBallSprite, a::kTouchHintSprite, a::kCircleSprite, a::kSpinnerSprite}) {
        add(round, a::kRoundSpriteSize, a::kRoundSpriteSize);
    }
    for (std::string_view round : {a::kKnobSprite, a::kArrowSprite}) {
        add(round, a::kSmallRoundSpriteSize, a::kSmallRoundSpriteSize);
    }
    add(a::kSliderTrackSprite, a::kSliderWidth, a::kSliderHeight);
    add(a::kSliderFillSprite, a::kSliderWidth, a::kSliderHeight);
    add(a::kSliderHandleSprite, a::kSliderHandleSize, a::kSliderHandleSize);
    add(a::kToggleOnSprite, a::kToggleWidth, a::kToggleHeight);
    add(a::kToggleOffSprite, a::kToggleWidth, a::kToggleHeight);
    add(a::kWhiteSquareSprite, a::kWhiteSquareSize, a::kWhiteSquareSize);
    add(a::kLogoSprite, a::kLogoWidth, a::kLogoHeight);
    return p;
}

// The short sounds, all at one sample rate. Music is listed apart because its rate, length and
// peak limits differ.
std::vector<Clip> ExpectedEffects() {
    std::vector<Clip> c;
    for (std::string_view click : a::kBallClickSounds) c.push_back({std::string(click), a::kSoundSampleRate});
    c.push_back({std::string(a::kCushionSound), a::kSoundSampleRate});
    for (int i = 0; i < a::kCueHitCount; ++i) c.push_back({a::Numbered(a::kCueHitPrefix, i), a::kSoundSampleRate});
    for (int i = 0; i < a::kPocketDropCount; ++i) {
        c.push_back({a::Numbered(a::kPocketDropPrefix, i), a::kSoundSampleRate});
    }
    for (std::string_view s : {a::kClickSoundA, a::kClickSoundB, a::kResultWinSound, a::kResultLoseSound}) {
        c.push_back({std::string(s), a::kSoundSampleRate});
    }
    return c;
}

std::vector<Clip> ExpectedMusic() {
    std::vector<Clip> c;
    for (std::string_view track : a::kMusicTracks) {
        // The folder is part of the name, so PathOf and the relative paths of the two-run test's
        // listing lead to the same file.
        c.push_back({std::string(a::kMusicFolder) + std::string(track), a::kMusicSampleRate});
    }
    return c;
}

// What ReadWav found. The header fields stay 0 until a format chunk is read, and the samples are
// taken as 16-bit whatever the header says, so a test has to check format, channels and bits
// itself.
struct Wav {
    uint16_t format = 0, channels = 0, bits = 0;
    uint32_t sampleRate = 0;
    std::vector<int16_t> samples;
};

// Little-endian: bytes 10 27 00 00 (hex) give 10000. Each char passes through uint8_t first, since
// a signed char of 80 hex or more would spread its sign over the higher bits. The upper two are
// widened to unsigned before the shift, which keeps the top byte out of an int's sign bit. The
// caller makes sure that four bytes are there.
uint32_t Le32(const std::string& b, size_t at) {
    return static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}
// The result is unsigned; ReadWav casts it to get a signed sample, so bytes FF FF read as 65535
// here and become -1 there.
uint16_t Le16(const std::string& b, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}

// A file that cannot be opened gives an empty string, which ReadWav then turns into a clip without
// samples. Binary mode keeps the bytes unchanged for the comparison of two runs.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Reads a RIFF file chunk by chunk; leaves `samples` empty when the file is not a readable WAV.
Wav ReadWav(const fs::path& path) {
    const std::string b = ReadFile(path);
    Wav w;
    // The size test comes first, so that the two tags lie inside the string when they are
    // compared. The file length stored between them is not looked at.
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return w;
    // Each chunk is a 4-byte tag and a 4-byte size, followed by its body. The walk ends when fewer
    // than 8 bytes are left, too few for another chunk header.
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::string id = b.substr(at, 4);
        const uint32_t size = Le32(b, at + 4);
        // A chunk that claims more bytes than remain ends the reading. This keeps the reads below
        // inside the file, and a data chunk cut short adds no samples.
        if (at + 8 + size > b.size()) return w;
        // The last field read, the bit depth, takes bytes 14 and 15 of the body, so 16 bytes are
        // enough. Longer format chunks are accepted and their extra bytes skipped.
        if (id == "fmt " && size >= 16) {
            w.format = Le16(b, at + 8);
            w.channels = Le16(b, at + 10);
            w.sampleRate = Le32(b, at + 12);
            w.bits = Le16(b, at + 22);
        } else if (id == "data") {
            w.samples.resize(size / 2);
            for (size_t i = 0; i < w.samples.size(); ++i) w.samples[i] = static_cast<int16_t>(Le16(b, at + 8 + 2 * i));
        }
        // Chunk bodies are padded to an even length, and the size does not count the padding: a
        // body of 5 bytes moves the position by 8 + 5 + 1 = 14. Without the last term the next tag
        // would be read one byte early.
        at += 8 + size + (size & 1);
    }
    return w;
}

// Decibels relative to 16-bit full scale: 32768 gives 0 and 16384 about -6. The floor keeps the
// logarithm finite for silence, which comes out near -330.
double Db(double level) { return 20.0 * std::log10(std::max(level, 1e-12) / 32768.0); }
double PeakDb(const std::vector<int16_t>& s) {
    int peak = 0;
    // Widened to int before taking the absolute value, because 32768, the magnitude of the lowest
    // sample, does not fit in 16 bits.
    for (int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
    return Db(peak);
}
// Root of the mean square, so it follows loudness over the whole clip rather than one peak.
// Samples alternating between 4096 and -4096 give about -18. An empty clip divides by 1 instead of
// 0 and reads as silence.
double RmsDb(const std::vector<int16_t>& s) {
    double sum = 0;
    for (int16_t v : s) sum += static_cast<double>(v) * v;
    return Db(std::sqrt(sum / std::max<size_t>(1, s.size())));
}

// Runs the generator into a fresh folder; returns its exit status.
int Generate(const fs::path& out) {
    // Files left from an earlier run would otherwise pass for new output. A folder that does not
    // exist is no error here.
    fs::remove_all(out);
    // The quotes let both paths contain spaces. Only standard output is dropped, so the
    // generator's error messages still reach the test log.
    const std::string command = std::string("'") + FELTLINE_ASSETGEN_PATH + "' '" + out.string() + "' > /dev/null";
    // On POSIX this is a wait status, in which exit code 1 usually appears as 256, so callers only
    // compare it with 0.
    return std::system(command.c_str());
}

// Runs the generator once for the whole suite and lets the tests share its output folder. The
// tests must leave that folder unchanged; the one that needs a second run writes it elsewhere.
class AssetGeneratorTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        root_ = new fs::path(fs::temp_directory_path() / ("feltline_assets_" + std::to_string(getpid())));
        status_ = Generate(*root_);
    }
    static void TearDownTestSuite() {
        fs::remove_all(*root_);
        delete root_;
        root_ = nullptr;
    }
    // A fatal failure in SetUp stops the test body from running, so a failed generator is reported
    // as such and not as a series of missing files.
    void SetUp() override { ASSERT_EQ(status_, 0) << "the generator failed"; }

    static fs::path PathOf(const std::string& name, std::string_view extension) {
        return *root_ / (name + std::string(extension));
    }

    static fs::path* root_;
    static int status_;
};

fs::path* AssetGeneratorTest::root_ = nullptr;
// Not 0, so that the status cannot read as success before the generator has run.
int AssetGeneratorTest::status_ = -1;

TEST_F(AssetGeneratorTest, EveryNamedPictureDecodesAtItsSizeAndShowsSomething) {
    for (const Picture& p : ExpectedPictures()) {
        SCOPED_TRACE(p.name);
        const fs::path path = PathOf(p.name, a::kPictureExtension);
        int w = 0, h = 0, channels = 0;
        // The last argument makes stb_image return four bytes per pixel whatever the file holds,
        // while channels receives the file's own count. The check for 4 below therefore tests that
        // the file itself stores alpha.
        unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
        ASSERT_NE(pixels, nullptr) << "missing or not a PNG: " << path;
        EXPECT_EQ(w, p.width);
        EXPECT_EQ(h, p.height);
        EXPECT_EQ(channels, 4);
        int visible = 0;
        // Counts pixels with any alpha at all. The limit below is 2 % of the area: a 256 by 256
        // picture needs more than 1310 of them.
        for (int i = 0; i < w * h; ++i) visible += pixels[i * 4 + 3] > 0;
        stbi_image_free(pixels);
        // Patterns are sparse on purpose, but nothing may be empty.
        EXPECT_GT(visible, w * h / 50);
    }
}

// Looks up single texels at known directions and asks only whether each is ivory. The +x direction
// needs -sin phi = 1, so phi is 270 degrees and u is 0.75; -x is at 0.25 in the same way. The
// added 0.035 of a turn, about 12.6 degrees, moves the probe off the digit but keeps it on the
// disc.
TEST_F(AssetGeneratorTest, BallMapsPutDiscStripeAndColourWhereTheSphereExpectsThem) {
    // Texel of a direction: u from the longitude phi with (-sin phi, 0, cos phi) on the equator, v from
    // the latitude with the top row at +y.
    struct Probe {
        std::string name;
        float u, v;
        bool ivory;  // the white of a disc or of a stripe ball, else the ball's own colour
    };
    const std::string one = a::Numbered(a::kBallTexturePrefix[0], 1);
    const std::string nine = a::Numbered(a::kBallTexturePrefix[0], 9);
    const std::string variantOne = a::Numbered(a::kBallTexturePrefix[1], 1);
    const Probe probes[] = {
        {one, 0.0f, 0.5f, false},           // +z: plain yellow
        {one, 0.75f + 0.035f, 0.5f, true},  // +x: inside the number disc, beside the digit
        {one, 0.25f + 0.035f, 0.5f, true},  // -x: the other disc
        {one, 0.1f, 0.02f, false},          // near the pole: still yellow on a solid
        {nine, 0.0f, 0.5f, false},          // +z: the stripe
        {nine, 0.1f, 0.05f, true},          // near the pole: white on a stripe ball
        {variantOne, 0.75f, 0.5f, false},   // the variant set's reds carry no disc
    };
    for (const Probe& probe : probes) {
        SCOPED_TRACE(probe.name + " at u " + std::to_string(probe.u) + " v " + std::to_string(probe.v));
        int w = 0, h = 0, channels = 0;
        unsigned char* px = stbi_load(PathOf(probe.name, a::kPictureExtension).c_str(), &w, &h, &channels, 4);
        ASSERT_NE(px, nullptr);
        // Truncation picks the texel that contains the point: u 0.785 on a map 512 wide is 401.92,
        // hence column 401. The limit maps a coordinate of exactly 1 to the last texel.
        const int x = std::min(w - 1, static_cast<int>(probe.u * w)),
                  y = std::min(h - 1, static_cast<int>(probe.v * h));
        const unsigned char* p = px + (static_cast<size_t>(y) * w + x) * 4;
        // Blue has a lower limit because ivory is a warm white. A bright yellow such as 250 225 40
        // passes on red and green and is told apart by blue alone.
        const bool ivory = p[0] > 220 && p[1] > 220 && p[2] > 200;
        EXPECT_EQ(ivory, probe.ivory) << "rgb " << int(p[0]) << " " << int(p[1]) << " " << int(p[2]);
        stbi_image_free(px);
    }
}

// Measures the step across the wrap, from the last column to the first and from the last row to
// the first, against the steps between neighbours inside the same picture. Each tile thus sets its
// own limit, and a coarse weave is allowed more than a smooth one.
TEST_F(AssetGeneratorTest, ClothPatternAndWoodTileWithoutSeams) {
    std::vector<std::string> tiles;
    for (int i = 0; i < a::kClothTextureCount; ++i) tiles.push_back(a::Numbered(a::kClothTexturePrefix, i));
    for (int i = a::kFirstPattern; i <= a::kLastPattern; ++i) tiles.push_back(a::Numbered(a::kPatternTexturePrefix, i));
    tiles.push_back(std::string(a::kWoodTexture));
    for (const std::string& name : tiles) {
        SCOPED_TRACE(name);
        int w = 0, h = 0, channels = 0;
        unsigned char* px = stbi_load(PathOf(name, a::kPictureExtension).c_str(), &w, &h, &channels, 4);
        ASSERT_NE(px, nullptr);
        // Returns int so that the differences below can be negative before their absolute value is
        // taken.
        auto at = [&](int x, int y, int c) { return static_cast<int>(px[(static_cast<size_t>(y) * w + x) * 4 + c]); };
        // Mean colour and alpha step between two columns (or rows), counting every channel.
        auto columnStep = [&](int x0, int x1) {
            double sum = 0;
            for (int y = 0; y < h; ++y) {
                for (int c = 0; c < 4; ++c) sum += std::abs(at(x0, y, c) - at(x1, y, c));
            }
            // Divided by the rows but not by the channels: a change of 1 in all four channels
            // gives a step of 4.
            return sum / h;
        };
        auto rowStep = [&](int y0, int y1) {
            double sum = 0;
            for (int x = 0; x < w; ++x) {
                for (int c = 0; c < 4; ++c) sum += std::abs(at(x, y0, c) - at(x, y1, c));
            }
            return sum / w;
        };
        // Across the wrap the picture changes no more than between all but the sharpest 1 % of
        // neighbouring columns (or rows) inside: a seam would stand out as the largest step of all.
        auto usualStep = [](std::vector<double> steps) {
            // The list was passed by value, so sorting leaves the caller's order alone.
            std::sort(steps.begin(), steps.end());
            // A picture 512 wide has 511 steps, so this is index 505, with five larger steps above
            // it.
            return steps[steps.size() * 99 / 100];
        };
        std::vector<double> columns, rows;
        for (int i = 0; i + 1 < w; ++i) columns.push_back(columnStep(i, i + 1));
        for (int i = 0; i + 1 < h; ++i) rows.push_back(rowStep(i, i + 1));
        // The extra 1.0 leaves room for rounding where a picture is almost flat and its usual step
        // is close to 0.
        EXPECT_LE(columnStep(w - 1, 0), usualStep(columns) + 1.0) << "left and right edges do not meet";
        EXPECT_LE(rowStep(h - 1, 0), usualStep(rows) + 1.0) << "top and bottom edges do not meet";
        stbi_image_free(px);
    }
}

// Pictures that the game tints are white through and through, their clear pixels too: filtering on
// screen mixes a clear pixel's colour into the visible edge beside it, and a dark one shows as a rim.
TEST_F(AssetGeneratorTest, TintedPicturesAreWhiteUnderTheirClearPixels) {
    for (std::string_view name : {a::kBallInHandRingTexture, a::kCircleSprite, a::kSpinnerSprite}) {
        SCOPED_TRACE(name);
        int w = 0, h = 0, channels = 0;
        unsigned char* px = stbi_load(PathOf(std::string(name), a::kPictureExtension).c_str(), &w, &h, &channels, 4);
        ASSERT_NE(px, nullptr);
        int dark = 0;
        // Alpha is left out on purpose, so a fully clear pixel counts like a visible one. The
        // smallest channel decides: 255 255 249 is already dark.
        for (int i = 0; i < w * h; ++i) dark += std::min({px[i * 4], px[i * 4 + 1], px[i * 4 + 2]}) < 250;
        stbi_image_free(px);
        EXPECT_EQ(dark, 0);
    }
}

// Finds the mean column of the dark pixels in the upper and the lower half of a window around each
// disc's centre, then requires the lower mean to lie to the left. Both discs are tried, since one
// could be mirrored while the other is right.
TEST_F(AssetGeneratorTest, BallNumbersReadTheRightWayRoundOnBothDiscs) {
    // A seven's bar runs along its top and its stroke ends low on the left: mirrored, the ink at the
    // bottom would lie right of the ink at the top.
    int w = 0, h = 0, channels = 0;
    const std::string seven = a::Numbered(a::kBallTexturePrefix[0], 7);
    unsigned char* px = stbi_load(PathOf(seven, a::kPictureExtension).c_str(), &w, &h, &channels, 4);
    ASSERT_NE(px, nullptr);
    for (const float discU : {0.75f, 0.25f}) {
        SCOPED_TRACE("disc at u " + std::to_string(discU));
        double sumX[2] = {0, 0}, count[2] = {0, 0};
        // On a map 512 by 256 the window reaches 21 pixels each way from row 128 and, for the
        // first disc, from column 384.
        const int cx = static_cast<int>(discU * w), cy = h / 2, reach = h / 12;
        for (int y = cy - reach; y < cy + reach; ++y) {
            for (int x = cx - reach; x < cx + reach; ++x) {
                if (px[(static_cast<size_t>(y) * w + x) * 4] >= 80) continue;  // not ink
                const int half = y < cy ? 0 : 1;
                sumX[half] += x;
                count[half] += 1;
            }
        }
        // Enough ink in each half to judge by: as many pixels as the window's half-height.
        ASSERT_GT(count[0], reach);
        // These two checks also keep the divisions below from meeting a count of 0. With a reach
        // of 21, the lower mean must then lie more than 2.1 pixels left of the upper one.
        ASSERT_GT(count[1], reach);
        // By a tenth of the number's half-height.
        EXPECT_LT(sumX[1] / count[1] + reach / 10.0, sumX[0] / count[0]);
    }
    stbi_image_free(px);
}

// Checks the header fields first and then measures the samples. The lower peak limit catches a
// clip that is nearly silent, the upper one a clip that comes too close to full scale.
TEST_F(AssetGeneratorTest, SoundsAreMonoSixteenBitAudibleAndUnclipped) {
    struct Kind {
        std::vector<Clip> clips;
        double minPeakDb, maxPeakDb, minSeconds, maxSeconds;
    };
    // In sample values, the effects' band of -4 to -2 dB is a peak of roughly 20675 to 26029 out
    // of 32768.
    const Kind kinds[] = {
        {ExpectedEffects(), -4.0, -2.0, 0.03, 2.0},  // effects peak near -3 dBFS
        {ExpectedMusic(), -6.0, -0.9, 30.0, 60.0},   // music: a limiter keeps its peaks under -1 dBFS
    };
    for (const Kind& kind : kinds) {
        for (const Clip& clip : kind.clips) {
            SCOPED_TRACE(clip.name);
            const Wav w = ReadWav(PathOf(clip.name, a::kSoundExtension));
            ASSERT_FALSE(w.samples.empty()) << "missing or unreadable";
            EXPECT_EQ(w.format, 1);  // PCM
            EXPECT_EQ(w.channels, 1);
            EXPECT_EQ(w.bits, 16);
            EXPECT_EQ(w.sampleRate, static_cast<uint32_t>(clip.sampleRate));
            // With one channel a sample is a whole frame, so 88200 samples at 44100 per second
            // last 2 seconds, just within the limit for effects.
            const double seconds = static_cast<double>(w.samples.size()) / w.sampleRate;
            EXPECT_GE(seconds, kind.minSeconds);
            EXPECT_LE(seconds, kind.maxSeconds);
            const double peak = PeakDb(w.samples);
            EXPECT_GE(peak, kind.minPeakDb);
            EXPECT_LE(peak, kind.maxPeakDb);
        }
    }
    for (const Clip& track : ExpectedMusic()) {
        SCOPED_TRACE(track.name);
        // An average level between -20 and -16 dB, so two tracks that pass differ by at most 4 dB
        // in loudness.
        EXPECT_NEAR(RmsDb(ReadWav(PathOf(track.name, a::kSoundExtension)).samples), -18.0, 2.0);
    }
}

// Cuts each clip into millisecond windows and compares their peaks. Only the clicks and cue hits
// listed here must die away fast; other effects, such as the cushion and pocket sounds, are held
// to the general length limits alone.
TEST_F(AssetGeneratorTest, ClicksStrikeAtOnceAndDieAwayQuickly) {
    std::vector<std::string> clicks(a::kBallClickSounds.begin(), a::kBallClickSounds.end());
    for (int i = 0; i < a::kCueHitCount; ++i) clicks.push_back(a::Numbered(a::kCueHitPrefix, i));
    clicks.push_back(std::string(a::kClickSoundB));
    for (const std::string& name : clicks) {
        SCOPED_TRACE(name);
        const Wav w = ReadWav(PathOf(name, a::kSoundExtension));
        ASSERT_FALSE(w.samples.empty());
        // Whole samples per window: at 44100 per second this is 44, so a window is slightly under
        // a millisecond. A rest shorter than one window at the clip's end is not measured.
        const size_t ms = w.sampleRate / 1000;
        // Level of each millisecond, as its largest sample.
        std::vector<int> level;
        for (size_t at = 0; at + ms <= w.samples.size(); at += ms) {
            int m = 0;
            for (size_t i = at; i < at + ms; ++i) m = std::max(m, std::abs(static_cast<int>(w.samples[i])));
            level.push_back(m);
        }
        // The first window wins when several are equally loud, so a held peak is dated from its
        // start.
        const auto loudest = std::max_element(level.begin(), level.end());
        EXPECT_LE(loudest - level.begin(), 4) << "the strike should peak within a few milliseconds";
        const size_t quiet = 80;  // ms
        ASSERT_GT(level.size(), 10u);
        // For a clip shorter than 80 windows the start is moved back to its last window, which
        // keeps the range from being empty: with 50 windows only number 49 is judged, so a short
        // clip has to end quietly.
        const int after = *std::max_element(level.begin() + std::min(quiet, level.size() - 1), level.end());
        // A difference of 40 dB is a factor of 100 in amplitude: after a strike peaking at 23000,
        // what remains must stay below 230.
        EXPECT_LT(Db(after) - Db(*loudest), -40.0) << "still ringing 80 ms after the strike";
    }
}

// Treats the jump from the end of a track to its beginning as one more sample step and compares it
// with the steps inside that track, so busy music is allowed a larger one than quiet music.
TEST_F(AssetGeneratorTest, MusicLoopsWithoutAStep) {
    for (const Clip& track : ExpectedMusic()) {
        SCOPED_TRACE(track.name);
        const Wav w = ReadWav(PathOf(track.name, a::kSoundExtension));
        ASSERT_GT(w.samples.size(), 2u);
        std::vector<int> steps;
        for (size_t i = 1; i < w.samples.size(); ++i) steps.push_back(std::abs(w.samples[i] - w.samples[i - 1]));
        // Puts only the element of this rank in place, which costs less than sorting every step of
        // a long track. With 1000 steps it is index 990, so nine steps may be larger.
        std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
        const int usualLargeStep = steps[steps.size() * 99 / 100];
        // From the last sample back to the first is one more step of the music, not a jump.
        EXPECT_LE(std::abs(w.samples.front() - w.samples.back()), usualLargeStep);
    }
}

// Compares a second run with the suite's own and also holds the output to the expected lists, so a
// stray file fails just as a missing one does.
TEST_F(AssetGeneratorTest, TwoRunsWriteTheSameFilesByteForByte) {
    auto listing = [](const fs::path& dir) {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            // Keyed by the path relative to its own root, so files from two different folders can
            // be matched. The walk is recursive, which brings in files in subfolders.
            if (entry.is_regular_file()) files[fs::relative(entry.path(), dir).string()] = ReadFile(entry.path());
        }
        return files;
    };
    // A folder beside the first one, not inside it, where the recursive listing of the first run
    // would pick up the second run's files too.
    const fs::path again = root_->string() + "_again";
    ASSERT_EQ(Generate(again), 0);
    const auto first = listing(*root_), second = listing(again);
    // Both listings are in memory by now, so the second folder can go before a failing check has
    // the chance to leave the test early.
    fs::remove_all(again);

    // Exactly the named assets, nothing else.
    std::vector<std::string> expected;
    for (const Picture& p : ExpectedPictures()) expected.push_back(p.name + std::string(a::kPictureExtension));
    for (const Clip& c : ExpectedEffects()) expected.push_back(c.name + std::string(a::kSoundExtension));
    for (const Clip& c : ExpectedMusic()) expected.push_back(c.name + std::string(a::kSoundExtension));
    // The map hands out its names in string order, so sorting the expected names the same way lets
    // the two lists be compared directly. A duplicate on the expected side would show as a
    // difference.
    std::sort(expected.begin(), expected.end());
    std::vector<std::string> written;
    for (const auto& [name, bytes] : first) written.push_back(name);
    EXPECT_EQ(written, expected);

    // Equal counts, together with finding each first name in the second run, prove that both runs
    // wrote the same set of names.
    ASSERT_EQ(first.size(), second.size());
    for (const auto& [name, bytes] : first) {
        const auto other = second.find(name);
        ASSERT_NE(other, second.end()) << name;
        // A plain true-or-false check, because an equality check would print the binary contents
        // of both files when it fails.
        EXPECT_TRUE(bytes == other->second) << name << " differs between runs";
    }
}

}  // namespace
