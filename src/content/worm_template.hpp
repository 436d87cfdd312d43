#pragma once
// The templates every worm of a match is copied from: the worm itself (the head with its
// face, the detector, the tail collider) and one tail segment, both wearing the worms' tinted
// material. Tests build their worms with the same functions, so the two cannot drift apart.
#include "platform/render/material.hpp"

namespace wm {

class Scene;
class SceneObject;
struct WormArt;

// The particle-style material of heads and segments: a tint of grey leaves the skin colour
// as it is, brighter tints make it glow.
MaterialPtr MakeWormMaterial();

// A worm template under `holder`: root, head (tag "WormTail", sprite, trigger, the Worm with
// the tuned speed, spacing and colours; child 0 eyes, child 1 mouth), detector and tail
// collider. The arena and the food field are left for the caller to fill in.
SceneObject* BuildWormTemplate(Scene& scene, SceneObject* holder, const WormArt& art,
                               const MaterialPtr& material);

// A tail segment template under `holder`: one sprite, drawn behind the head.
SceneObject* BuildSegmentTemplate(Scene& scene, SceneObject* holder, const WormArt& art,
                                  const MaterialPtr& material);

}  // namespace wm
