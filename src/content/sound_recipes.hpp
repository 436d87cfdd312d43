#pragma once
// The game's sounds, made by code at start: short, soft, free of clicks (every clip starts
// and ends on a zero sample) and at gentle levels (peaks well below full scale, so several
// can overlap). Each call builds a new clip at synth::kRate with a stable name.
#include "platform/audio/audio_clip.hpp"

namespace wm::sounds {

inline constexpr int kEatVariants = 4;
// Food: round bloops and a pop ("eat_0".."eat_3"); the variant wraps around.
AudioClip Eat(int variant);

// Coin: a bright two-note ding, a fourth apart ("coin").
AudioClip Coin();

inline constexpr int kPowerUpVariants = 4;
// Potion: a rising arpeggio over a soft upward shimmer, each variant in its own key
// ("power_up_0".."power_up_3").
AudioClip PowerUp(int variant);

inline constexpr int kCheerVariants = 2;
// Results screen: a "woo-hoo" of two rising whistles over a major chord and a whoosh
// ("cheer_0", "cheer_1").
AudioClip Cheer(int variant);

// A breath of filtered noise that swells and fades ("whoosh").
AudioClip Whoosh();

// Interface: a short bright tick for confirm ("ui_click") and a lower one for back ("ui_back").
AudioClip UiClick();
AudioClip UiBack();

}  // namespace wm::sounds
