// The sounds of play and of the interface, built from decaying resonances and shaped noise.
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "content/generator/audio.h"
#include "content/generator/generator.h"
#include "content/generator/noise.h"
#include "content/vocabulary/asset_names.h"

namespace feltline::assetgen {

namespace a = feltline::assets;
constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
constexpr float kRate = a::kSoundSampleRate;
constexpr float kPeakDb = -3.0f;  // every effect peaks here; the game scales them by impact speed

namespace {

// One resonance of a struck body: frequency, time for the level to fall by 1/e, and level.
struct Mode {
    float hz, decay, gain;
};

// Adds struck resonances starting at `at` seconds, rising over `attack` seconds (a raised cosine).
void AddModes(Sound& s, float at, const std::vector<Mode>& modes, float attack, Rng& rng, float glide = 0) {
    const size_t start = static_cast<size_t>(at * kRate);
    for (const Mode& m : modes) {
        const float phase = rng.Range(0, kTwoPi);
        const size_t length = static_cast<size_t>(m.decay * 7 * kRate);  // down by about 60 dB
        float theta = phase;
        for (size_t i = 0; i < length && start + i < s.samples.size(); ++i) {
            const float t = i / kRate;
            const float rise = t < attack ? 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * t / attack) : 1.0f;
            // `glide` bends the pitch down a little as the body settles (rubber and leather do this).
            const float hz = m.hz * (1.0f + glide * std::exp(-t / (m.decay * 0.5f)));
            theta += kTwoPi * hz / kRate;
            s.Add(start + i, m.gain * rise * std::exp(-t / m.decay) * std::sin(theta));
        }
    }
}

// A burst of filtered noise: the scrape and air of an impact.
void AddNoise(Sound& s, float at, float decay, float gain, Biquad filter, Rng& rng, float attack = 0.0003f) {
    const size_t start = static_cast<size_t>(at * kRate);
    const size_t length = static_cast<size_t>(decay * 7 * kRate);
    for (size_t i = 0; i < length && start + i < s.samples.size(); ++i) {
        const float t = i / kRate;
        const float rise = t < attack ? t / attack : 1.0f;
        s.Add(start + i, gain * rise * std::exp(-t / decay) * filter.Run(rng.Gaussian() * 0.5f));
    }
}

// A low thump whose pitch falls quickly, as a body hits something soft.
void AddThump(Sound& s, float at, float fromHz, float toHz, float decay, float gain, float attack = 0.002f) {
    const size_t start = static_cast<size_t>(at * kRate);
    const size_t length = static_cast<size_t>(decay * 7 * kRate);
    float theta = 0;
    for (size_t i = 0; i < length && start + i < s.samples.size(); ++i) {
        const float t = i / kRate;
        const float hz = toHz + (fromHz - toHz) * std::exp(-t / 0.012f);
        theta += kTwoPi * hz / kRate;
        const float rise = t < attack ? 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * t / attack) : 1.0f;
        s.Add(start + i, gain * rise * std::exp(-t / decay) * std::sin(theta));
    }
}

Sound Finish(Sound s) {
    FadeEnds(s, 0, 0.004f);
    NormalisePeak(s, kPeakDb);
    return s;
}

// Two hard resin balls: a bright, very short clack, mostly between 2 and 7 kHz.
Sound BallClick(int variant) {
    Sound s(a::kSoundSampleRate, 0.11f);
    Rng rng(a::kBallClickSounds[variant]);
    const float k = variant == 0 ? 1.0f : 1.09f;  // the second click is a touch higher and drier
    AddModes(s, 0.0f,
             {{2280 * k, 0.0075f, 0.55f},
              {3410 * k, 0.0100f, 1.00f},
              {4860 * k, 0.0068f, 0.70f},
              {6420 * k, 0.0042f, 0.45f},
              {8900 * k, 0.0025f, 0.25f},
              {1150 * k, 0.0050f, 0.18f}},
             0.00035f, rng);
    AddNoise(s, 0.0f, 0.0009f, 1.3f, Biquad::BandPass(kRate, 5200 * k, 0.9f), rng);
    return Finish(s);
}

// A ball into the cushion: a soft rubber thump with a little wood in it, no ring.
Sound Cushion() {
    Sound s(a::kSoundSampleRate, 0.26f);
    Rng rng(a::kCushionSound);
    AddThump(s, 0.0f, 210, 105, 0.045f, 1.0f, 0.0025f);
    AddModes(s, 0.0f, {{380, 0.022f, 0.35f}, {620, 0.014f, 0.22f}, {1240, 0.006f, 0.12f}}, 0.0015f, rng, 0.08f);
    AddNoise(s, 0.0f, 0.010f, 0.9f, Biquad::LowPass(kRate, 1400, 0.8f), rng, 0.0015f);
    // The ball's own click, much softer than against another ball.
    AddModes(s, 0.0005f, {{3410, 0.004f, 0.10f}, {4860, 0.003f, 0.07f}}, 0.0004f, rng);
    return Finish(s);
}

// The leather tip on the cue ball: a rounder "tock" than a ball click, with the shaft's knock under it.
Sound CueHit(int variant) {
    Sound s(a::kSoundSampleRate, 0.16f);
    const std::string name = a::Numbered(a::kCueHitPrefix, variant);
    Rng rng(name);
    const float bright = 0.8f + 0.2f * variant;  // soft, medium and firm strikes
    const float k = 1.0f + 0.03f * variant;
    AddModes(s, 0.0f,
             {{1480 * k, 0.012f, 0.80f},
              {2230 * k, 0.009f, 0.55f * bright},
              {3410, 0.006f, 0.40f * bright},
              {4860, 0.0035f, 0.22f * bright},
              {520 * k, 0.018f, 0.35f}},
             0.0007f, rng);
    AddNoise(s, 0.0f, 0.0016f, 0.9f * bright, Biquad::BandPass(kRate, 2600, 0.8f), rng, 0.0005f);
    AddThump(s, 0.0f, 340, 240, 0.02f, 0.3f, 0.001f);
    return Finish(s);
}

// A ball dropping into a pocket: it strikes the pocket's back, drops with a thud, and rolls or rattles
// down to rest, sometimes against balls already there.
Sound PocketDrop(int variant) {
    Sound s(a::kSoundSampleRate, 0.9f);
    const std::string name = a::Numbered(a::kPocketDropPrefix, variant);
    Rng rng(name);
    // The fall into the pocket.
    AddThump(s, 0.0f, 240, 120, 0.05f, 0.9f, 0.003f);
    AddModes(s, 0.0f, {{820, 0.02f, 0.25f}, {1650, 0.008f, 0.15f}}, 0.002f, rng, 0.05f);
    AddNoise(s, 0.0f, 0.012f, 0.6f, Biquad::LowPass(kRate, 1800, 0.7f), rng, 0.002f);
    // Rattles: a few lighter knocks, each quieter and closer together than the last.
    const int knocks = 2 + variant;
    float t = 0.11f + 0.02f * variant, gap = 0.085f, level = 0.45f;
    for (int i = 0; i < knocks; ++i) {
        AddThump(s, t, 300, 170, 0.025f, level, 0.002f);
        AddModes(s, t, {{1020 + 90.0f * i, 0.012f, level * 0.35f}, {2100, 0.005f, level * 0.2f}}, 0.001f, rng);
        t += gap * rng.Range(0.85f, 1.15f);
        gap *= 0.72f;
        level *= 0.62f;
    }
    if (variant == 2) {
        // Lands against a ball already in the pocket: a muffled clack.
        AddModes(s, t + 0.04f, {{3410, 0.006f, 0.35f}, {2280, 0.008f, 0.25f}, {4860, 0.004f, 0.2f}}, 0.0005f, rng);
    }
    // The roll: low rumble fading out.
    Biquad rumble = Biquad::LowPass(kRate, 260, 1.2f);
    const size_t from = static_cast<size_t>(0.08f * kRate), to = s.samples.size();
    for (size_t i = from; i < to; ++i) {
        const float tt = (i - from) / kRate;
        const float env = std::exp(-tt / (0.16f + 0.04f * variant)) * (1 - std::exp(-tt / 0.02f));
        s.Add(i, 0.5f * env * rumble.Run(rng.Gaussian() * 0.5f));
    }
    FadeEnds(s, 0, 0.05f);
    NormalisePeak(s, kPeakDb);
    return s;
}

// A soft pop that falls in pitch: confirms a choice.
Sound ClickA() {
    Sound s(a::kSoundSampleRate, 0.12f);
    float theta = 0;
    for (size_t i = 0; i < s.samples.size(); ++i) {
        const float t = i / kRate;
        const float hz = 620 + 900 * std::exp(-t / 0.012f);
        theta += kTwoPi * hz / kRate;
        const float rise = t < 0.0015f ? t / 0.0015f : 1.0f;
        s.samples[i] = rise * std::exp(-t / 0.028f) * (std::sin(theta) + 0.18f * std::sin(2 * theta));
    }
    return Finish(s);
}

// A short, dry tick: a plain button press.
Sound ClickB() {
    Sound s(a::kSoundSampleRate, 0.06f);
    Rng rng(a::kClickSoundB);
    AddModes(s, 0.0f, {{2350, 0.006f, 1.0f}, {4100, 0.003f, 0.35f}, {1180, 0.008f, 0.25f}}, 0.0006f, rng);
    AddNoise(s, 0.0f, 0.0008f, 0.6f, Biquad::HighPass(kRate, 3000), rng);
    return Finish(s);
}

// A mallet-like tone (two sine partials, the upper one fading first) for the result jingles.
void AddBell(Sound& s, float at, float hz, float length, float gain) {
    const size_t start = static_cast<size_t>(at * kRate);
    const size_t n = static_cast<size_t>(length * kRate);
    for (size_t i = 0; i < n && start + i < s.samples.size(); ++i) {
        const float t = i / kRate;
        const float rise = t < 0.004f ? t / 0.004f : 1.0f;
        const float tone = std::sin(kTwoPi * hz * t) * std::exp(-t / (length * 0.35f)) +
                           0.35f * std::sin(kTwoPi * hz * 4.0f * t) * std::exp(-t / 0.05f) +
                           0.2f * std::sin(kTwoPi * hz * 2.0f * t) * std::exp(-t / (length * 0.2f));
        s.Add(start + i, gain * rise * tone);
    }
}

float Midi(int note) { return 440.0f * std::pow(2.0f, (note - 69) / 12.0f); }

// A rising major arpeggio that settles on a chord.
Sound ResultWin() {
    Sound s(a::kSoundSampleRate, 1.6f);
    const int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) AddBell(s, i * 0.11f, Midi(notes[i]), 0.7f, 0.5f);
    for (int n : {72, 76, 79, 84}) AddBell(s, 0.5f, Midi(n), 1.1f, 0.3f);
    FadeEnds(s, 0, 0.1f);
    NormalisePeak(s, kPeakDb);
    return s;
}

// A slower falling minor figure.
Sound ResultLose() {
    Sound s(a::kSoundSampleRate, 1.7f);
    const int notes[] = {67, 63, 60};
    for (int i = 0; i < 3; ++i) AddBell(s, i * 0.22f, Midi(notes[i]), 0.8f, 0.5f);
    for (int n : {55, 60, 63}) AddBell(s, 0.68f, Midi(n), 1.0f, 0.28f);
    FadeEnds(s, 0, 0.1f);
    NormalisePeak(s, kPeakDb);
    return s;
}

}  // namespace

void MakeSounds(Jobs& jobs, const std::string& root) {
    // Small and quick: one job for all of them.
    jobs.Add([=] {
        for (int i = 0; i < 2; ++i) Save(root, a::kBallClickSounds[i], BallClick(i));
        Save(root, a::kCushionSound, Cushion());
        for (int i = 0; i < a::kCueHitCount; ++i) Save(root, a::Numbered(a::kCueHitPrefix, i), CueHit(i));
        for (int i = 0; i < a::kPocketDropCount; ++i) Save(root, a::Numbered(a::kPocketDropPrefix, i), PocketDrop(i));
        Save(root, a::kClickSoundA, ClickA());
        Save(root, a::kClickSoundB, ClickB());
        Save(root, a::kResultWinSound, ResultWin());
        Save(root, a::kResultLoseSound, ResultLose());
    });
}

}  // namespace feltline::assetgen
