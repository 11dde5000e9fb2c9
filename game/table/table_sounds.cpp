// The one-shot sounds of play: every effect goes through PlayEffect, which is silent while the effects
// are switched off.
#include "game/table/table_sounds.h"

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/match/game_controller.h"

namespace feltline {

eng::AudioClip* RandomClip(std::span<eng::AudioClip* const> clips) {
    if (clips.empty()) return nullptr;
    return clips[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(clips.size())))];
}

void GameController::PlayEffect(eng::AudioClip* clip, float volume) {
    if (!effectsOn) return;
    if (!effectsSource) {
        static bool reported = false;
        if (!reported) eng::Log::Warning("GameController.PlayEffect: no effects source; the effects are silent");
        reported = true;
        return;
    }
    effectsSource->volume = volume;
    effectsSource->PlayOneShot(clip);
}

void GameController::PlayRandomPocketSound() { PlayEffect(RandomClip(pocketClips), 1.f); }

}  // namespace feltline
