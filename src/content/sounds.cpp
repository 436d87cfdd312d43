/*
 * Builds the scene objects that make the game's sounds heard. Pool turns a list of clips into a
 * parent with one audio source per clip; the two pool makers choose the clips and volumes for play
 * and for the menus. MakeMusic stands apart: one object holds a source and a MusicLoop filled with
 * the bars.
 */
#include "content/sounds.hpp"

#include <memory>

#include "content/menu_sound_recipes.hpp"
#include "content/music_loop.hpp"
#include "content/sound_recipes.hpp"
#include "platform/audio/audio_device.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/scene/scene.hpp"

namespace wm {

namespace {
// Child i plays clips[i], so the order of the list is the order of the children. An empty list
// gives a pool without children.
SceneObject* Pool(Scene& scene, SceneObject* parent, const char* name,
                  const std::vector<AudioClip>& clips, float volume) {
    SceneObject* pool = scene.CreateObject(name, parent);
    for (size_t i = 0; i < clips.size(); ++i) {
        SceneObject* o = scene.CreateObject(clips[i].Name(), pool);
        auto* src = o->AddComponent<AudioSource>();
        src->Clip = std::make_shared<AudioClip>(clips[i]);
        src->Volume = volume;
    }
    // Without an audio device the pool is still built; only the early preparation is skipped.
    if (AudioDevice* audio = scene.audio()) audio->PrepareAhead(clips);
    return pool;
}
}  // namespace

SoundPools MakeSoundPools(Scene& scene, SceneObject* parent) {
    SoundPools p;
    p.eat = Pool(scene, parent, "FoodEatSounds", {sounds::Eat(0), sounds::Eat(1), sounds::Eat(2)},
                 0.55f);
    // PowerUp wraps its variant at four, so a fifth entry, PowerUp(4), would only repeat
    // PowerUp(0).
    p.potion = Pool(
        scene, parent, "PotionEatSounds",
        {sounds::PowerUp(0), sounds::PowerUp(1), sounds::PowerUp(2), sounds::PowerUp(3)}, 0.7f);
    p.woohoo = Pool(scene, parent, "WoohooSounds", {sounds::Cheer(0), sounds::Cheer(1)}, 0.8f);
    p.coin = Pool(scene, parent, "CoinEatSound", {sounds::Coin()}, 0.7f);
    return p;
}

MenuSoundPools MakeMenuSoundPools(Scene& scene, SceneObject* parent) {
    MenuSoundPools p;
    p.click = Pool(scene, parent, "ClickSounds",
                   {sounds::Click(0), sounds::Click(1), sounds::Click(2)}, 0.8f);
    p.reward = Pool(scene, parent, "RewardSounds", {sounds::Reward(0), sounds::Reward(1)}, 0.8f);
    p.unlock = Pool(scene, parent, "UnlockSounds", {sounds::Unlock(0), sounds::Unlock(1)}, 0.8f);
    return p;
}

AudioSource* MakeMusic(Scene& scene) {
    SceneObject* o = scene.CreateObject("MusicBackground");
    auto* src = o->AddComponent<AudioSource>();
    auto* loop = o->AddComponent<MusicLoop>();
    loop->Bars = sounds::MusicBars();
    loop->BarSeconds = sounds::kMusicBarSeconds;
    // Made off the path to the first frame when they will be heard, not at all when not; the
    // first bar plays in the first frame, before any effect can.
    if (AudioDevice* audio = scene.audio(); audio && !loop->Bars.empty()) {
        // The empty check above keeps front() and begin() + 1 valid; with a single bar the second
        // list is simply empty.
        audio->PrepareAhead({loop->Bars.front()}, true);
        audio->PrepareAhead({loop->Bars.begin() + 1, loop->Bars.end()});
    }
    return src;
}

}  // namespace wm
