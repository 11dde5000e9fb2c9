// Background music: whenever nothing plays and the music volume is above 0, a random track starts. The
// loudness belongs to the settings, which set the volume of the same source.
#pragma once

#include <array>
#include <set>
#include <string>

#include "engine/core/object.h"

namespace eng {
class AudioSource;
}

namespace feltline {

class MusicPlayer : public eng::Behaviour {
public:
    static constexpr int kTrackCount = 4;

    MusicPlayer();

    eng::AudioSource* source = nullptr;
    std::array<std::string, kTrackCount> tracks;  // resource names without the music folder

    void Start() override;
    void Update() override;

private:
    // Tracks that did not load are not picked again, so a missing file costs one log line, not one a frame.
    std::set<std::string> missing_;
    bool silenceReported_ = false;
};

}  // namespace feltline
