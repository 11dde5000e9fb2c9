/*
 * Keeps music going by checking each frame for an idle source and drawing at random among the
 * tracks not known to fail. A failed load shrinks the next frame's draw, until none is left and
 * one warning is logged.
 */
#include "game/screens/music_player.h"

#include <vector>

#include "content/vocabulary/asset_names.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/platform/resources.h"
#include "game/match/game_controller.h"

namespace feltline {

// Failures are remembered by name, so while all four slots share this one, a single failed load
// takes the candidates from 4 to 0.
MusicPlayer::MusicPlayer() { tracks.fill(std::string(assets::kMenuTrack)); }

void MusicPlayer::Start() { source = GetComponent<eng::AudioSource>(); }

void MusicPlayer::Update() {
    if (!(GameController::musicVolume > 0.f)) return;
    if (!source) return;
    // A silent game (no sound device) has nothing to start: no new pick each frame.
    if (!eng::AudioDevice::Open() || source->isPlaying()) return;
    std::vector<const std::string*> candidates;
    for (const std::string& t : tracks)
        if (!missing_.count(t)) candidates.push_back(&t);
    if (candidates.empty()) {
        if (!silenceReported_) eng::Log::Warning("MusicPlayer: no track loads; the music stays silent");
        silenceReported_ = true;
        return;
    }
    // A name held by two slots is twice as likely to be drawn.
    const std::string& name = *candidates[eng::Random::Range(0, static_cast<int>(candidates.size()))];
    eng::AudioClip* clip = eng::Resources::Load<eng::AudioClip>(std::string(assets::kMusicFolder) + name);
    if (!clip) missing_.insert(name);
    source->clip = clip;
    if (clip) source->Play();
}

ENG_REGISTER_TYPE(MusicPlayer, eng::Behaviour) {}

}  // namespace feltline
