#pragma once
// The game's sounds, made by code, and the pools of audio sources that play them.
#include "platform/scene/scene_object.hpp"

namespace wm {

class Scene;

struct SoundPools {
    SceneObject* eat = nullptr;     // at least three sources
    SceneObject* potion = nullptr;  // at least four
    SceneObject* woohoo = nullptr;  // at least two
    SceneObject* coin = nullptr;    // one
};

SoundPools MakeSoundPools(Scene& scene, SceneObject* parent);

// The interface's sounds, one child per variant, under `parent`.
struct MenuSoundPools {
    SceneObject* click = nullptr;   // three, played in turn
    SceneObject* reward = nullptr;  // two
    SceneObject* unlock = nullptr;  // two
};

MenuSoundPools MakeMenuSoundPools(Scene& scene, SceneObject* parent);

class AudioSource;
// The music: an object of its own (the sound setting does not reach it) that plays the loop.
AudioSource* MakeMusic(Scene& scene);

}  // namespace wm
