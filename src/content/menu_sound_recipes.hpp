#pragma once
// The interface's sounds and the music, made by code like the match's sounds: soft ticks for
// the buttons, a coin shower for a reward, a bright chord for an unlock, and the bars of a calm
// music loop (a warm pad under a slow plucked arpeggio).
#include <vector>

#include "platform/audio/audio_clip.hpp"

namespace wm::sounds {

inline constexpr int kClickVariants = 3;
// A button: three ticks a little apart in pitch ("click_0".."click_2"), played in turn.
AudioClip Click(int variant);

inline constexpr int kRewardVariants = 2;
// Coins credited: a quick rising run of dings ("reward_0", "reward_1").
AudioClip Reward(int variant);

inline constexpr int kUnlockVariants = 2;
// An item bought: a rising chord with a shimmer ("unlock_0", "unlock_1").
AudioClip Unlock(int variant);

// The music: bars of kMusicBarSeconds, each clip ringing on past its bar's end so that the
// next bar starts over its tail ("music_bar_0"..). Made once per run and shared.
inline constexpr float kMusicBarSeconds = 2.4f;
const std::vector<AudioClip>& MusicBars();

}  // namespace wm::sounds
