#pragma once
// The player's potion bars: a panel under the frame-rate readout whose first holder stacks
// the bars on show (in the order they were started) and whose second, inactive holder keeps
// the others. A bar is a dark track with the potion's picture at its left end and a fill in
// the potion's colour that the arena drains; it slides in when it arrives on show and out on
// its trigger "Close" (and back in on "Open").
#include <memory>
#include <vector>

#include "content/food_art.hpp"
#include "platform/render/backend.hpp"
#include "platform/scene/component.hpp"
#include "platform/ui/animator.hpp"

namespace wm {

class Scene;
class SceneObject;
struct PotionBars;

// Keeps the bars on show stacked downwards from the holder's top-left corner, closing ranks
// smoothly when one leaves; a bar that has just arrived takes its place at once.
class PotionBarStack final : public Cloneable<PotionBarStack> {
  public:
    float Spacing = 42;  // from one bar's top to the next one's, UI units
    void OnUpdate() override;

  private:
    std::vector<Ref<SceneObject>> placed_;
};

// Slides a bar in from beyond the screen's left edge (entry, and trigger "Open") and out
// again on "Close", over the third of a second the arena waits before hiding it.
std::shared_ptr<const AnimatorController> PotionBarController();

// Builds the panel under `parent` and fills in the arena's panel and four bars.
SceneObject* BuildPotionPanel(Scene& scene, SceneObject* parent, RenderBackend& backend,
                              const FoodArt& food, PotionBars& bars);

}  // namespace wm
