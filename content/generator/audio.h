// Sound for the asset generator: mono float buffers, a few filters, level control and 16-bit WAV output.
#pragma once

#include <string>
#include <vector>

namespace feltline::assetgen {

struct Sound {
    int sampleRate = 44100;
    std::vector<float> samples;  // -1..1

    Sound(int rate, float seconds);
    float Seconds() const { return static_cast<float>(samples.size()) / sampleRate; }
    void Add(size_t at, float v) {
        if (at < samples.size()) samples[at] += v;
    }
};

// Second-order filter (the usual cookbook forms), run sample by sample.
class Biquad {
public:
    static Biquad LowPass(float sampleRate, float hz, float q = 0.7071f);
    static Biquad HighPass(float sampleRate, float hz, float q = 0.7071f);
    static Biquad BandPass(float sampleRate, float hz, float q);
    float Run(float x);

private:
    enum class Kind { LowPass, HighPass, BandPass };
    static Biquad Make(float sampleRate, float hz, float q, Kind kind);
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

float PeakOf(const Sound& s);
float RmsOf(const Sound& s);
float DbToGain(float db);

// Scales so that the highest sample is at `peakDb` dBFS.
void NormalisePeak(Sound& s, float peakDb);
// Scales to an RMS level, then rounds off any peak above `ceilingDb` with a soft knee.
void NormaliseRms(Sound& s, float rmsDb, float ceilingDb);
// Short fades at both ends so that a one-shot starts and stops without a click.
void FadeEnds(Sound& s, float fadeInSeconds, float fadeOutSeconds);

void WriteWav(const std::string& path, const Sound& s);

}  // namespace feltline::assetgen
