// Picking the clip of a one-shot sound of play.
#pragma once

#include <span>

namespace eng {
class AudioClip;
}

namespace feltline {

// One clip of the list, every index equally likely; null for an empty list.
eng::AudioClip* RandomClip(std::span<eng::AudioClip* const> clips);

}  // namespace feltline
