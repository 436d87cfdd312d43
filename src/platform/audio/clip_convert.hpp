#pragma once
// Converts a clip into raw PCM in an output format (rate, sample format, interleaved
// channels), the form SDL_mixer plays without further work.
#include <SDL_audio.h>

#include <cstdint>
#include <vector>

#include "platform/audio/audio_clip.hpp"

namespace wm {

// Empty on failure (logged) or for an empty clip.
std::vector<uint8_t> ConvertClip(const AudioClip& clip, int frequency, SDL_AudioFormat format,
                                 int channels);

}  // namespace wm
