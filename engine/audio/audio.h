// Sound: clips, sources on objects, one listener, mixed by SDL2_mixer.
//
// The audio device is opened once, at the first clip load or play. With no device the game is silent:
// that is said once in the log, clips load as silent clips, and every play call does nothing.
//
// A source plays its clip with Play (restarting it) and any number of clips at once with PlayOneShot;
// isPlaying is true while anything started on it still sounds. Volume changes reach the sounds already
// playing at the end of the frame. A source with spatialBlend above 0 is heard from where it is: panned
// by its side of the listener and quieter beyond kMinDistance units (1/distance). Main thread only.
//
// A shorter clip file is decoded when it loads, to check it and learn its length, and then again only when
// it is first played: it is held decoded (in the mixer's format, 16-bit stereo) from then on, so sounds that
// are never played cost no memory. A clip from memory is held decoded from the start.
//
// A clip file of kStreamedFromBytes or more (music) is streamed: it is read and decoded as it plays instead
// of held decoded in memory. The mixer has one stream, so one streamed clip sounds at a time: starting
// another stops the first. A streamed clip is heard flat (no pan); its source's volume still applies.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"

namespace eng {

class AudioClip {
public:
    static constexpr long long kStreamedFromBytes = 512 * 1024;  // about 6 s of 44.1 kHz mono

    // A WAV or OGG file; null (logged) when it does not decode. Silent clip when there is no device.
    static std::unique_ptr<AudioClip> Load(const std::filesystem::path& file);
    // The same from a file held in memory.
    static std::unique_ptr<AudioClip> LoadFromMemory(std::string_view bytes, std::string name);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    // Seconds; 0 for a silent clip.
    float length() const { return length_; }
    // True when the clip plays from its file as it goes (see kStreamedFromBytes).
    bool streamed() const { return music_ != nullptr; }

private:
    friend class AudioSource;
    AudioClip(std::string name, void* chunk, void* music);
    static std::unique_ptr<AudioClip> FromStream(void* stream, std::string name);  // an SDL_RWops, closed here
    static std::unique_ptr<AudioClip> Streamed(const std::filesystem::path& file);
    // Decodes a file's clip let go after loading; false (logged once) when it no longer decodes.
    bool Decoded();
    std::string name_;
    std::filesystem::path file_;  // where a clip not held decoded is read from when first played
    void* chunk_;                 // Mix_Chunk, null when silent or streamed
    void* music_;                 // Mix_Music when streamed
    float length_ = 0.f;
};

class AudioListener : public Component {
public:
    AudioListener();
    ~AudioListener() override;
};

class AudioSource : public Component {
public:
    static constexpr float kMinDistance = 1.f;  // units within which a positional sound is at full volume

    AudioSource();
    ~AudioSource() override;

    float volume = 1.f;  // 0 to 1
    AudioClip* clip = nullptr;
    bool loop = false;
    float spatialBlend = 0.f;  // 0: flat; 1: fully positional

    void Play();
    void PlayOneShot(AudioClip* oneShot, float volumeScale = 1.f);
    void Stop();
    bool isPlaying() const;

    // Sets the volume and pan of the sounds playing on this source (the frame loop does it each frame).
    void ApplyMix();

protected:
    void OnObjectDeactivated() override { Stop(); }

private:
    struct Voice {
        int channel;  // kStreamChannel for the mixer's one stream
        unsigned serial;
        float scale;
        bool main;
    };
    struct Mix {
        float gain;
        float pan;  // -1 left, +1 right
    };
    static bool Sounding(const Voice& v);
    static void Halt(const Voice& v);
    void Start(AudioClip* c, float scale, bool main);
    void StartStream(AudioClip* c, float scale, bool main);
    Mix Levels() const;
    void SetLevels(const Voice& v, const Mix& m) const;
    void Prune();
    std::vector<Voice> voices_;
};

class AudioDevice {
public:
    static constexpr int kRate = 44100;   // samples per second
    static constexpr int kChannels = 32;  // sounds at once
    // Opens the device if that was not tried yet; false when the game is silent.
    static bool Open();
    static bool isOpen();
    // Stops every sound and closes the device; the next use tries again (quit, tests).
    static void Close();
};

}  // namespace eng
