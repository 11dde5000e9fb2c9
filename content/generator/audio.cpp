/*
 * Turns mono float buffers into levelled 16-bit WAV data. A Sound starts as silence of a fixed
 * length, and a Biquad filters a stream one sample at a time, carrying its state between calls.
 * The level functions measure the whole buffer before scaling it in place, so they belong after
 * the mixing. WriteWav comes last and clips whatever still lies beyond full scale.
 */
#include "content/generator/audio.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <numbers>
#include <stdexcept>

namespace feltline::assetgen {

Sound::Sound(int rate, float seconds)
    : sampleRate(rate), samples(static_cast<size_t>(std::lround(seconds * rate)), 0.0f) {}

Biquad Biquad::Make(float rate, float hz, float q, Kind kind) {
    // Double precision matters at low cut-offs: for 20 Hz at 44100 Hz, 1 - cw is only about
    // 0.000004, and a float cosine would lose most of its digits.
    const double w = 2 * std::numbers::pi * hz / rate, cw = std::cos(w), alpha = std::sin(w) / (2 * q);
    double b0 = 0, b1 = 0, b2 = 0;
    switch (kind) {
        case Kind::LowPass:
            b0 = b2 = (1 - cw) / 2;
            b1 = 1 - cw;
            break;
        case Kind::HighPass:
            b0 = b2 = (1 + cw) / 2;
            b1 = -(1 + cw);
            break;
        case Kind::BandPass:  // constant 0 dB peak gain
            b0 = alpha;
            b2 = -alpha;
            break;
    }
    // Dividing by a0 here spares Run a division per sample. The feedback terms are the same for
    // all three kinds.
    const double a0 = 1 + alpha;
    Biquad f;
    f.b0_ = static_cast<float>(b0 / a0);
    f.b1_ = static_cast<float>(b1 / a0);
    f.b2_ = static_cast<float>(b2 / a0);
    f.a1_ = static_cast<float>(-2 * cw / a0);
    f.a2_ = static_cast<float>((1 - alpha) / a0);
    return f;
}

Biquad Biquad::LowPass(float rate, float hz, float q) { return Make(rate, hz, q, Kind::LowPass); }
Biquad Biquad::HighPass(float rate, float hz, float q) { return Make(rate, hz, q, Kind::HighPass); }
Biquad Biquad::BandPass(float rate, float hz, float q) { return Make(rate, hz, q, Kind::BandPass); }

// Depends on the last two inputs and outputs, so each stream needs its own filter and its samples
// in order.
float Biquad::Run(float x) {
    const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

float PeakOf(const Sound& s) {
    float peak = 0;
    for (float v : s.samples) peak = std::max(peak, std::fabs(v));
    return peak;
}

float RmsOf(const Sound& s) {
    // Summed in double so that small squares still count late in a long buffer.
    double sum = 0;
    for (float v : s.samples) sum += static_cast<double>(v) * v;
    return s.samples.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / s.samples.size()));
}

float DbToGain(float db) { return std::pow(10.0f, db / 20.0f); }

void NormalisePeak(Sound& s, float peakDb) {
    const float peak = PeakOf(s);
    if (peak <= 0) return;
    const float k = DbToGain(peakDb) / peak;
    for (float& v : s.samples) v *= k;
}

void NormaliseRms(Sound& s, float rmsDb, float ceilingDb) {
    const float rms = RmsOf(s);
    if (rms <= 0) return;
    const float k = DbToGain(rmsDb) / rms;
    const float ceiling = DbToGain(ceilingDb);
    // With a ceiling of 0 dB the knee is 0.7, and a scaled sample of 1.0 comes out as 0.7 + 0.3 *
    // tanh(1), about 0.93. Bending lowers peaks after the gain is set, so the final RMS can end
    // below the target.
    const float knee = ceiling * 0.7f;
    for (float& v : s.samples) {
        v *= k;
        const float a = std::fabs(v);
        if (a > knee) {
            // Above the knee the level bends smoothly toward the ceiling and never reaches it.
            const float over = (a - knee) / (ceiling - knee);
            const float bent = knee + (ceiling - knee) * std::tanh(over);
            v = std::copysign(bent, v);
        }
    }
}

void FadeEnds(Sound& s, float fadeIn, float fadeOut) {
    const size_t n = s.samples.size();
    // Both ramps are capped at the buffer length; in a short sound they overlap and multiply.
    const size_t in = std::min(n, static_cast<size_t>(fadeIn * s.sampleRate));
    const size_t out = std::min(n, static_cast<size_t>(fadeOut * s.sampleRate));
    for (size_t i = 0; i < in; ++i) s.samples[i] *= static_cast<float>(i) / in;
    for (size_t i = 0; i < out; ++i) s.samples[n - 1 - i] *= static_cast<float>(i) / out;
}

void WriteWav(const std::string& path, const Sound& s) {
    std::ofstream out(path, std::ios::binary);
    if (!out) throw std::runtime_error("cannot write " + path);
    auto u32 = [&](uint32_t v) {
        const char b[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                           static_cast<char>(v >> 24)};
        out.write(b, 4);
    };
    auto u16 = [&](uint16_t v) {
        const char b[2] = {static_cast<char>(v), static_cast<char>(v >> 8)};
        out.write(b, 2);
    };
    const uint32_t dataBytes = static_cast<uint32_t>(s.samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 44 header bytes less 8 is 36.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(static_cast<uint32_t>(s.sampleRate));
    u32(static_cast<uint32_t>(s.sampleRate) * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    for (float v : s.samples) {
        // Clamped before the conversion, since a value beyond 16 bits would wrap to the opposite
        // sign.
        const long q = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
        u16(static_cast<uint16_t>(static_cast<int16_t>(q)));
    }
    if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace feltline::assetgen
