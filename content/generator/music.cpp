// Two synthesised music tracks: a lounge piece for the menus and a calmer one under play. Each is
// rendered into a loop buffer, so notes and reverb that ring past the end carry on at the start and the
// track repeats without a seam.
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
constexpr float kRate = a::kMusicSampleRate;
constexpr float kMusicRmsDb = -18.0f;
constexpr float kMusicCeilingDb = -1.0f;

namespace {

float Midi(float note) { return 440.0f * std::pow(2.0f, (note - 69) / 12.0f); }

// A loop of fixed length; everything written past the end wraps round to the start.
class Loop {
public:
    explicit Loop(float seconds) : samples(static_cast<size_t>(std::lround(seconds * kRate)), 0.0f) {}
    void Add(long at, float v) {
        const long n = static_cast<long>(samples.size());
        samples[static_cast<size_t>(((at % n) + n) % n)] += v;
    }
    std::vector<float> samples;
};

// Envelope with a short attack, exponential decay while held, and a release after the note ends.
float Envelope(float t, float attack, float decay, float held, float release) {
    const float rise = t < attack ? t / attack : 1.0f;
    float level = rise * std::exp(-t / decay);
    if (t > held) level *= std::exp(-(t - held) / release);
    return level;
}

// Electric piano: a two-operator tone whose brightness fades, with a tine ping at the start.
void Piano(Loop& out, float start, float note, float length, float velocity) {
    const float f = Midi(note);
    const float tail = length + 0.6f;
    const long first = std::lround(start * kRate);
    const bool tine = f * 7 < kRate / 2;  // leave the ping out where it would fold over
    for (long i = 0; i < static_cast<long>(tail * kRate); ++i) {
        const float t = i / kRate;
        const float index = 1.6f * std::exp(-t / 0.35f) + 0.25f;
        const float mod = std::sin(kTwoPi * f * t);
        float v = std::sin(kTwoPi * f * t + index * mod);
        if (tine) v += 0.25f * std::exp(-t / 0.03f) * std::sin(kTwoPi * f * 7 * t);
        const float tremolo = 1.0f + 0.08f * std::sin(kTwoPi * 4.5f * t);
        out.Add(first + i, velocity * 0.16f * tremolo * Envelope(t, 0.003f, 1.4f, length, 0.12f) * v);
    }
}

// Upright-style bass: a round fundamental with a little second harmonic and a soft pluck.
void Bass(Loop& out, float start, float note, float length, float velocity) {
    const float f = Midi(note);
    const long first = std::lround(start * kRate);
    for (long i = 0; i < static_cast<long>((length + 0.15f) * kRate); ++i) {
        const float t = i / kRate;
        const float v = std::sin(kTwoPi * f * t) + 0.35f * std::sin(kTwoPi * 2 * f * t) * std::exp(-t / 0.15f) +
                        0.12f * std::sin(kTwoPi * 3 * f * t) * std::exp(-t / 0.05f);
        out.Add(first + i, velocity * 0.34f * Envelope(t, 0.006f, 0.7f, length, 0.06f) * std::tanh(1.2f * v));
    }
}

// Soft pad: three detuned saws (band-limited at their steps), low-passed, slow to swell and fade.
void Pad(Loop& out, float start, float note, float length, float velocity) {
    const float f = Midi(note);
    const long first = std::lround(start * kRate);
    const float detune[3] = {-0.11f, 0.0f, 0.09f};
    float phase[3] = {0.0f, 0.31f, 0.67f};
    Biquad lp = Biquad::LowPass(kRate, 1100, 0.6f);
    auto blep = [](float t, float dt) {
        if (t < dt) {
            t /= dt;
            return t + t - t * t - 1.0f;
        }
        if (t > 1.0f - dt) {
            t = (t - 1.0f) / dt;
            return t * t + t + t + 1.0f;
        }
        return 0.0f;
    };
    const float tail = length + 1.4f;
    for (long i = 0; i < static_cast<long>(tail * kRate); ++i) {
        const float t = i / kRate;
        float v = 0;
        for (int k = 0; k < 3; ++k) {
            const float dt = Midi(note + detune[k]) / kRate;
            v += 2.0f * phase[k] - 1.0f - blep(phase[k], dt);
            phase[k] += dt;
            if (phase[k] >= 1.0f) phase[k] -= 1.0f;
        }
        const float swell = t < 0.9f ? t / 0.9f : 1.0f;
        const float fade = t > length ? std::exp(-(t - length) / 0.45f) : 1.0f;
        out.Add(first + i, velocity * 0.05f * swell * fade * lp.Run(v));
    }
    (void)f;
}

// Vibraphone-like lead: a sine with a faint fourth partial, a slow decay and a motor tremolo.
void Vibes(Loop& out, float start, float note, float length, float velocity) {
    const float f = Midi(note);
    const long first = std::lround(start * kRate);
    for (long i = 0; i < static_cast<long>((length + 0.8f) * kRate); ++i) {
        const float t = i / kRate;
        const float v = std::sin(kTwoPi * f * t) + 0.12f * std::exp(-t / 0.08f) * std::sin(kTwoPi * 4 * f * t);
        const float tremolo = 1.0f + 0.25f * std::sin(kTwoPi * 5.5f * t);
        out.Add(first + i, velocity * 0.16f * tremolo * Envelope(t, 0.002f, 1.1f, length, 0.25f) * v);
    }
}

void Kick(Loop& out, float start, float velocity) {
    const long first = std::lround(start * kRate);
    float theta = 0;
    for (long i = 0; i < static_cast<long>(0.3f * kRate); ++i) {
        const float t = i / kRate;
        theta += kTwoPi * (48 + 70 * std::exp(-t / 0.03f)) / kRate;
        out.Add(first + i, velocity * 0.45f * std::exp(-t / 0.09f) * std::min(1.0f, t / 0.002f) * std::sin(theta));
    }
}

// Noise-based percussion: brushes, hats and shakers differ in band, attack and length.
void NoiseHit(Loop& out, Rng& rng, float start, float velocity, Biquad filter, float attack, float decay) {
    const long first = std::lround(start * kRate);
    for (long i = 0; i < static_cast<long>(decay * 6 * kRate); ++i) {
        const float t = i / kRate;
        const float rise = t < attack ? t / attack : 1.0f;
        out.Add(first + i, velocity * rise * std::exp(-t / decay) * filter.Run(rng.Gaussian() * 0.3f));
    }
}

// A small room reverb: four damped combs and two all-passes. It runs twice round the loop and keeps the
// second pass, so the tail that rings over the loop's end is already in its start.
std::vector<float> Reverb(const std::vector<float>& dry) {
    struct Comb {
        std::vector<float> buffer;
        size_t pos = 0;
        float store = 0;
    };
    const float combMs[4] = {29.7f, 37.1f, 41.1f, 43.7f};
    const float allMs[2] = {5.0f, 1.7f};
    Comb combs[4], alls[2];
    for (int i = 0; i < 4; ++i) combs[i].buffer.assign(static_cast<size_t>(combMs[i] * kRate / 1000), 0.0f);
    for (int i = 0; i < 2; ++i) alls[i].buffer.assign(static_cast<size_t>(allMs[i] * kRate / 1000), 0.0f);
    constexpr float kFeedback = 0.8f, kDamp = 0.35f;
    std::vector<float> wet(dry.size());
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t n = 0; n < dry.size(); ++n) {
            float sum = 0;
            for (Comb& c : combs) {
                const float y = c.buffer[c.pos];
                c.store = y * (1 - kDamp) + c.store * kDamp;
                c.buffer[c.pos] = dry[n] + c.store * kFeedback;
                c.pos = (c.pos + 1) % c.buffer.size();
                sum += y;
            }
            float v = sum * 0.25f;
            for (Comb& ap : alls) {
                const float y = ap.buffer[ap.pos];
                ap.buffer[ap.pos] = v + y * 0.5f;
                ap.pos = (ap.pos + 1) % ap.buffer.size();
                v = y - v * 0.5f;
            }
            wet[n] = v;
        }
    }
    return wet;
}

struct Chord {
    float bass;                  // root for the bass, MIDI
    std::vector<float> voicing;  // piano or pad notes, MIDI
};

Sound Mixdown(const Loop& dry, const Loop& sends, float wetLevel) {
    const std::vector<float> wet = Reverb(sends.samples);
    Sound s(a::kMusicSampleRate, 0);
    s.samples.resize(dry.samples.size());
    for (size_t i = 0; i < s.samples.size(); ++i) s.samples[i] = dry.samples[i] + sends.samples[i] + wetLevel * wet[i];
    NormaliseRms(s, kMusicRmsDb, kMusicCeilingDb);
    return s;
}

// Menu: a swinging lounge tune in F, 92 beats a minute, 16 bars.
Sound MenuTrack() {
    constexpr float kBeat = 60.0f / 92, kBar = 4 * kBeat, kSwing = kBeat * 2 / 3;  // swung "and"
    constexpr int kBars = 16;
    Loop dry(kBars * kBar), sends(kBars * kBar);
    Rng rng(a::kMenuTrack);
    const Chord chords[8] = {
        {41, {57, 60, 64, 67}},  // Fmaj9
        {38, {53, 57, 60, 64}},  // Dm9
        {43, {58, 62, 65, 69}},  // Gm9
        {36, {58, 62, 64, 69}},  // C13
        {45, {55, 60, 64, 67}},  // Am7
        {38, {53, 57, 60, 64}},  // Dm9
        {46, {57, 62, 65, 70}},  // Bbmaj7
        {36, {58, 62, 64, 67}},  // C9
    };
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& c = chords[bar % 8];
        const Chord& next = chords[(bar + 1) % 8];
        const float t0 = bar * kBar;
        // Piano comping: on the one, and on the swung "and" of two; a push into the next bar now and then.
        for (float n : c.voicing) Piano(sends, t0 + rng.Range(0, 0.012f), n, kBeat * 1.4f, 0.8f + rng.Range(0, 0.15f));
        for (float n : c.voicing) Piano(sends, t0 + kBeat + kSwing, n, kBeat * 0.8f, 0.55f + rng.Range(0, 0.1f));
        if (bar % 4 == 3) {
            for (float n : next.voicing) Piano(sends, t0 + 3 * kBeat + kSwing, n, kBeat * 0.5f, 0.5f);
        }
        // Bass: two to the bar in the first half, walking in the second.
        if (bar < 8) {
            Bass(dry, t0, c.bass, kBeat * 1.8f, 0.9f);
            Bass(dry, t0 + 2 * kBeat, c.bass + 7, kBeat * 1.8f, 0.8f);
        } else {
            const float approach = next.bass + (next.bass > c.bass ? -1.0f : 1.0f);
            const float walk[4] = {c.bass, c.bass + 4, c.bass + 7, approach};
            for (int b = 0; b < 4; ++b) Bass(dry, t0 + b * kBeat, walk[b], kBeat * 0.9f, b == 0 ? 0.9f : 0.75f);
        }
        // Drums: soft kick on one and three, brushes on two and four, a ride pattern.
        Kick(dry, t0, 0.7f);
        Kick(dry, t0 + 2 * kBeat, 0.5f);
        for (int b : {1, 3})
            NoiseHit(dry, rng, t0 + b * kBeat, 0.35f, Biquad::BandPass(kRate, 3500, 0.7f), 0.006f, 0.05f);
        for (int b = 0; b < 4; ++b) {
            NoiseHit(dry, rng, t0 + b * kBeat, 0.16f, Biquad::HighPass(kRate, 6500), 0.001f, 0.035f);
            if (b % 2 == 1)
                NoiseHit(dry, rng, t0 + b * kBeat + kSwing, 0.1f, Biquad::HighPass(kRate, 6500), 0.001f, 0.025f);
        }
    }
    // The tune in the second half: a question (bars 9-12) and its answer (13-16). Beat, note, beats.
    struct Note {
        float beat, note, beats;
    };
    const Note tune[] = {
        {0, 72, 1.5f}, {1.67f, 69, 0.33f}, {2, 67, 1},          {3, 65, 1},  {4, 74, 2},  {6.67f, 72, 0.33f},
        {7, 70, 1},    {8, 70, 1.5f},      {9.67f, 69, 0.33f},  {10, 67, 2}, {12, 64, 1}, {13, 67, 1},
        {14, 70, 2},   {16, 69, 1.5f},     {17.67f, 72, 0.33f}, {18, 76, 2}, {20, 74, 1}, {21, 72, 1},
        {22, 69, 2},   {24, 70, 1.5f},     {25.67f, 69, 0.33f}, {26, 67, 1}, {27, 64, 1}, {28, 65, 3.5f},
    };
    for (const Note& n : tune) {
        const float beat = n.beat;
        const float whole = std::floor(beat), frac = beat - whole;
        const float swung = frac > 0.6f ? kSwing : frac * kBeat;  // two-thirds of a beat lands on the swing
        Vibes(sends, 8 * kBar + whole * kBeat + swung, n.note, n.beats * kBeat, 0.9f);
    }
    return Mixdown(dry, sends, 0.35f);
}

// Play: a calm groove in D minor, 80 beats a minute, 16 bars, quiet enough to think over.
Sound PlayTrack() {
    constexpr float kBeat = 60.0f / 80, kBar = 4 * kBeat, kEighth = kBeat / 2;
    constexpr int kBars = 16;
    Loop dry(kBars * kBar), sends(kBars * kBar);
    Rng rng(a::kPlayTrack);
    const Chord chords[8] = {
        {38, {57, 60, 64, 65}},  // Dm9
        {34, {57, 62, 65, 69}},  // Bbmaj7
        {43, {58, 62, 65, 69}},  // Gm9
        {45, {55, 61, 64, 67}},  // A7
        {38, {57, 60, 64, 65}},  // Dm9
        {41, {57, 60, 64, 67}},  // Fmaj7
        {36, {58, 62, 64, 67}},  // C9
        {45, {55, 61, 64, 69}},  // A7
    };
    for (int pair = 0; pair < kBars / 2; ++pair) {
        const Chord& c = chords[pair];
        const float t0 = pair * 2 * kBar;
        for (float n : c.voicing) Pad(sends, t0, n, 2 * kBar - 0.3f, 1.0f);
        // A slow piano figure over the chord, rising then falling.
        const int order[8] = {0, 1, 2, 3, 2, 1, 2, 3};
        for (int i = 0; i < 8; ++i) {
            const float at = t0 + kBar + i * kEighth * 2 + (i % 2) * 0.02f;
            Piano(sends, at, c.voicing[order[i]] + 12, kEighth * 1.5f, 0.35f + 0.1f * (i == 0));
        }
        for (int bar = 0; bar < 2; ++bar) {
            const float tb = t0 + bar * kBar;
            Bass(dry, tb, c.bass, kBeat * 2.6f, 0.85f);
            Bass(dry, tb + 3 * kBeat, c.bass + (bar == 0 ? 7 : 12), kBeat * 0.9f, 0.55f);
            Kick(dry, tb, 0.55f);
            Kick(dry, tb + 2.5f * kBeat, 0.35f);
            NoiseHit(dry, rng, tb + kBeat, 0.22f, Biquad::BandPass(kRate, 2500, 1.2f), 0.002f, 0.03f);
            NoiseHit(dry, rng, tb + 3 * kBeat, 0.22f, Biquad::BandPass(kRate, 2500, 1.2f), 0.002f, 0.03f);
            for (int s = 0; s < 8; ++s) {
                const float accent = s % 2 == 0 ? 0.1f : 0.06f;
                NoiseHit(dry, rng, tb + s * kEighth, accent, Biquad::HighPass(kRate, 7000), 0.004f, 0.02f);
            }
        }
    }
    return Mixdown(dry, sends, 0.45f);
}

}  // namespace

void MakeMusic(Jobs& jobs, const std::string& root) {
    jobs.Add([=] { Save(root, std::string(a::kMusicFolder) + std::string(a::kMenuTrack), MenuTrack()); });
    jobs.Add([=] { Save(root, std::string(a::kMusicFolder) + std::string(a::kPlayTrack), PlayTrack()); });
}

}  // namespace feltline::assetgen
