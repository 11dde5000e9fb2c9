/*
 * Plays clips through SDL2_mixer and keeps the level and pan of each source current. Start takes a
 * free channel, or the music stream for a streamed clip, and records the play under one serial
 * number both in the shared AudioState and as a Voice on the source. Sounding compares the two, so
 * a source loses its claim once another play takes the channel. Loading a clip or starting a sound
 * opens the device if needed, and while it is open AudioSystem has ApplyMix refresh the sources
 * every frame.
 */
#include "engine/audio/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/platform/resources.h"
#include "engine/platform/services.h"

namespace eng {

namespace {

constexpr int kMixerBufferSamples = 1024;
constexpr int kStreamChannel = -1;  // a voice on the mixer's music stream

struct Slot {
    const AudioSource* owner = nullptr;
    unsigned serial = 0;
};

struct AudioState {
    bool tried = false;
    bool open = false;
    std::vector<Slot> slots;  // by mixer channel
    Slot stream;              // who plays on the music stream
    // Shared by the channels and the stream and not reset by Close, so a Voice left from before a
    // Close matches no slot filled later. Starting at 1 leaves 0 for unused slots.
    unsigned nextSerial = 1;
    std::vector<AudioSource*> sources;
    std::vector<AudioListener*> listeners;
};

AudioState& State() {
    static AudioState* s = new AudioState;
    return *s;
}

class AudioSystem final : public EngineSystem {
public:
    // Engine::Tick calls this after Update, timers and the ordinary coroutines, so a source moved
    // by them is heard from its new place in the same frame.
    void LateFrame() override {
        if (!State().open) return;
        for (AudioSource* s : State().sources) s->ApplyMix();
    }
};

AudioSystem& System() {
    static AudioSystem* system = new AudioSystem;
    return *system;
}

[[maybe_unused]] const bool registered = [] {
    RegisterServiceSystem(System());
    Resources::RegisterLoader<AudioClip>("AudioClip", {".wav", ".ogg"}, &AudioClip::Load);
    return true;
}();

template <class T>
void Forget(std::vector<T*>& list, const T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

ENG_REGISTER_TYPE(AudioSource, eng::Component) {}
ENG_REGISTER_TYPE(AudioListener, eng::Component) {}

// ---- Device

bool AudioDevice::Open() {
    AudioState& s = State();
    // A failure is remembered too: later calls return false without trying or warning again, until
    // Close clears tried.
    if (s.tried) return s.open;
    s.tried = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning("sound: no audio device (", SDL_GetError(), "); the game is silent");
        return false;
    }
    // The mix stays 16-bit stereo at kRate whatever the device likes (SDL converts the mix, not each
    // clip): a clip is held at 4 bytes a frame, never at a device's wider format, rate or channel count.
    if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, 2, kMixerBufferSamples, nullptr, 0) != 0) {
        Log::Warning("sound: the audio device does not open (", Mix_GetError(), "); the game is silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    Mix_AllocateChannels(kChannels);
    s.slots.assign(kChannels, Slot{});
    s.open = true;
    return true;
}

bool AudioDevice::isOpen() { return State().open; }

void AudioDevice::Close() {
    AudioState& s = State();
    if (s.open) {
        Mix_HaltMusic();
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    s.slots.clear();
    s.stream = {};
    s.open = false;
    s.tried = false;
}

// ---- Clips

AudioClip::AudioClip(std::string name, void* chunk, void* music)
    : name_(std::move(name)), chunk_(chunk), music_(music) {
    if (music_) {
        length_ = std::max(0.f, static_cast<float>(Mix_MusicDuration(static_cast<Mix_Music*>(music_))));
        return;
    }
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (chunk_ && Mix_QuerySpec(&rate, &format, &channels) && rate > 0 && channels > 0) {
        // The chunk is already in the mixer's format: 16-bit stereo gives 2 * (16 / 8) = 4 bytes a
        // frame, so 352800 bytes at 44100 frames a second last 2 s.
        const int bytesPerFrame = channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
        length_ = static_cast<float>(static_cast<Mix_Chunk*>(chunk_)->alen) / static_cast<float>(bytesPerFrame * rate);
    }
}

AudioClip::~AudioClip() {
    if (chunk_) Mix_FreeChunk(static_cast<Mix_Chunk*>(chunk_));
    if (music_) Mix_FreeMusic(static_cast<Mix_Music*>(music_));
}

// Closes a valid stream on each path: by hand without a device, otherwise through the 1 passed to
// Mix_LoadWAV_RW, which closes it even when decoding fails. Without a device the bytes go
// unchecked, so a damaged file gives a silent clip, not null.
std::unique_ptr<AudioClip> AudioClip::FromStream(void* stream, std::string name) {
    auto* rw = static_cast<SDL_RWops*>(stream);
    if (!rw) {
        Log::Error("sound: cannot read ", name, ": ", SDL_GetError());
        return nullptr;
    }
    if (!AudioDevice::Open()) {
        SDL_RWclose(rw);
        return std::unique_ptr<AudioClip>(new AudioClip(std::move(name), nullptr, nullptr));
    }
    Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);
    if (!chunk) {
        Log::Error("sound: ", name, " does not decode: ", Mix_GetError());
        return nullptr;
    }
    return std::unique_ptr<AudioClip>(new AudioClip(std::move(name), chunk, nullptr));
}

std::unique_ptr<AudioClip> AudioClip::Streamed(const std::filesystem::path& file) {
    if (!AudioDevice::Open()) return std::unique_ptr<AudioClip>(new AudioClip(file.string(), nullptr, nullptr));
    Mix_Music* music = Mix_LoadMUS(file.c_str());
    if (!music) {
        Log::Error("sound: ", file.string(), " does not decode: ", Mix_GetError());
        return nullptr;
    }
    return std::unique_ptr<AudioClip>(new AudioClip(file.string(), nullptr, music));
}

std::unique_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& file) {
    // Decoded whole at the device's rate, a track of music would hold tens of MiB.
    std::error_code error;
    const auto bytes = std::filesystem::file_size(file, error);
    if (!error && bytes >= static_cast<std::uintmax_t>(kStreamedFromBytes)) return Streamed(file);
    auto clip = FromStream(SDL_RWFromFile(file.c_str(), "rb"), file.string());
    // The constructor has already taken the length from the chunk, so the chunk can go. A silent
    // clip has no chunk and keeps file_ empty, so Decoded stays false for it even if a device
    // opens later.
    if (clip && clip->chunk_) {
        Mix_FreeChunk(static_cast<Mix_Chunk*>(clip->chunk_));
        clip->chunk_ = nullptr;
        clip->file_ = file;
    }
    return clip;
}

bool AudioClip::Decoded() {
    if (chunk_ || music_) return true;
    // Empty for a silent clip, and after a failed decode below, which keeps later plays from
    // reading the file and logging the same failure again.
    if (file_.empty()) return false;
    chunk_ = Mix_LoadWAV(file_.c_str());
    if (!chunk_) {
        Log::Error("sound: ", name_, " does not decode any more: ", Mix_GetError(), "; it is silent");
        file_.clear();
    }
    return chunk_ != nullptr;
}

std::unique_ptr<AudioClip> AudioClip::LoadFromMemory(std::string_view bytes, std::string name) {
    return FromStream(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), std::move(name));
}

// ---- Listener

AudioListener::AudioListener() { State().listeners.push_back(this); }
AudioListener::~AudioListener() { Forget(State().listeners, this); }

// ---- Sources

AudioSource::AudioSource() { State().sources.push_back(this); }

AudioSource::~AudioSource() {
    Stop();
    Forget(State().sources, this);
}

// Say a voice on channel 3 has serial 7 and another play later takes the channel with serial 8:
// Mix_Playing(3) is true again, but 7 no longer matches, so the old voice counts as ended.
bool AudioSource::Sounding(const Voice& v) {
    const AudioState& s = State();
    if (!s.open) return false;
    if (v.channel == kStreamChannel) return s.stream.serial == v.serial && Mix_PlayingMusic();
    return s.slots[v.channel].serial == v.serial && Mix_Playing(v.channel);
}

// Does not check who holds the channel: callers Prune first, since a stale voice here would cut
// off another source's sound.
void AudioSource::Halt(const Voice& v) {
    if (v.channel == kStreamChannel) Mix_HaltMusic();
    else Mix_HaltChannel(v.channel);
}

void AudioSource::Prune() {
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !Sounding(v); }),
                  voices_.end());
}

void AudioSource::StartStream(AudioClip* c, float scale, bool main) {
    Prune();
    AudioState& s = State();
    s.stream = {this, s.nextSerial++};
    voices_.push_back({kStreamChannel, s.stream.serial, scale, main});
    SetLevels(voices_.back(), Levels());
    // Mix_PlayMusic counts plays, so 1 is once, while Mix_PlayChannel in Start counts repeats, so
    // once is 0 there; -1 loops for ever in both. One-shots ignore loop.
    if (Mix_PlayMusic(static_cast<Mix_Music*>(c->music_), main && loop ? -1 : 1) != 0) {
        Log::Warning("sound: ", c->name(), " does not play: ", Mix_GetError());
        s.stream = {};
        voices_.pop_back();
    }
}

void AudioSource::Start(AudioClip* c, float scale, bool main) {
    AttachServiceSystems();
    if (!c || !AudioDevice::Open() || !c->Decoded()) return;
    if (c->music_) {
        StartStream(c, scale, main);
        return;
    }
    int channel = 0;
    while (channel < AudioDevice::kChannels && Mix_Playing(channel)) ++channel;
    if (channel == AudioDevice::kChannels) {
        Log::Debug("sound: every channel is busy; ", c->name(), " not played");
        return;
    }
    Prune();
    AudioState& s = State();
    s.slots[channel] = {this, s.nextSerial++};
    voices_.push_back({channel, s.slots[channel].serial, scale, main});
    // Level and pan first, so the mixer never plays a moment of the sound at the channel's old volume.
    SetLevels(voices_.back(), Levels());
    Mix_PlayChannel(channel, static_cast<Mix_Chunk*>(c->chunk_), main && loop ? -1 : 0);
}

void AudioSource::Play() {
    // Prune before halting, so that no channel passed on to another source is stopped. Only the
    // main voice is restarted; one-shots play on.
    Prune();
    for (const Voice& v : voices_)
        if (v.main) Halt(v);
    Prune();
    Start(clip, 1.f, true);
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) { Start(oneShot, volumeScale, false); }

void AudioSource::Stop() {
    Prune();
    for (const Voice& v : voices_) Halt(v);
    voices_.clear();
}

bool AudioSource::isPlaying() const { return std::any_of(voices_.begin(), voices_.end(), Sounding); }

// With volume 0.8, blend 0.5 and the source 4 units to the listener's right, falloff is 1 / 4,
// gain is 0.8 * (0.5 + 0.5 * 0.25) = 0.5 and pan is 0.5. Without a listener the source is heard
// flat; with several, the first in the list is the ear.
AudioSource::Mix AudioSource::Levels() const {
    Mix m{Mathf::Clamp01(volume), 0.f};
    const float blend = Mathf::Clamp01(spatialBlend);
    if (blend > 0.f && !State().listeners.empty()) {
        const Transform& ear = State().listeners.front()->transform();
        const Vector3 offset = transform().position() - ear.position();
        const float distance = offset.magnitude();
        const float falloff = distance > kMinDistance ? kMinDistance / distance : 1.f;
        m.gain *= 1.f - blend + blend * falloff;
        if (distance > 1e-4f) m.pan = blend * Vector3::Dot(offset / distance, ear.right());
    }
    return m;
}

void AudioSource::SetLevels(const Voice& v, const Mix& m) const {
    // Pan 0.5 gives the left side 127.5, rounded to 128, and the right side 1.5, capped at 255.
    // Pan 0 gives 255 on both, which clears the panning an earlier sound left on the channel.
    const auto side = [](float g) { return static_cast<Uint8>(std::lround(255.f * Mathf::Clamp01(g))); };
    if (v.channel == kStreamChannel) {
        Mix_VolumeMusic(static_cast<int>(std::lround(MIX_MAX_VOLUME * Mathf::Clamp01(m.gain * v.scale))));
        return;
    }
    Mix_Volume(v.channel, static_cast<int>(std::lround(MIX_MAX_VOLUME * Mathf::Clamp01(m.gain * v.scale))));
    // Full volume in the middle; the far side fades out.
    Mix_SetPanning(v.channel, side(1.f - m.pan), side(1.f + m.pan));
}

void AudioSource::ApplyMix() {
    Prune();
    if (voices_.empty()) return;
    const Mix m = Levels();
    for (const Voice& v : voices_) SetLevels(v, m);
}

}  // namespace eng
