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

}  // namespace wm
