#pragma once
// The last steps of every sound recipe: drop any DC the filters left, land both ends on zero
// and set the level. The clip is made when first played (or prepared ahead), not when the
// recipe is called: most of a start's work would otherwise be sounds a run may never play.
#include <functional>
#include <string>
#include <utility>

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/synth.hpp"

namespace wm::sounds {

inline synth::Samples Finished(synth::Samples s, float peak) {
    s = synth::HighPass(std::move(s), 30.0f);
    s = synth::Fade(std::move(s), 0.001f, 0.004f);
    return synth::Normalize(std::move(s), peak);
}

// `make` gives the recipe's samples before these last steps.
inline AudioClip FinishLater(std::string name, std::function<synth::Samples()> make, float peak) {
    return AudioClip(std::move(name), synth::kRate,
                     [make = std::move(make), peak] { return Finished(make(), peak); });
}

}  // namespace wm::sounds
