#pragma once
// The developer's debug view, switched with F3. On every drawn frame it outlines the arena's
// near range (red), the box that extra worms are placed in (green), the arena (white) and
// the box of the viewport trigger (yellow), over the engine's outlines of the colliders on
// screen, and it draws the picture far enough out that the near range fits. It only draws:
// the camera, and the match with it, go on exactly as with the view off.
#include "platform/math/bounds.hpp"
#include "platform/render/scene_draw.hpp"
#include "platform/scene/ref.hpp"

namespace wm {

class Camera;
class WormManager;

class DebugView final : public DebugPainter {
  public:
    // Room left around the near range, which moves only once a second while the view
    // follows the player every frame.
    static constexpr float kFitMargin = 1.2f;

    DebugView(Graphics& graphics, const Ref<WormManager>& arena);
    ~DebugView() override;
    DebugView(const DebugView&) = delete;
    DebugView& operator=(const DebugView&) = delete;

    bool On() const;
    void SetOn(bool on);
    void Toggle() { SetOn(!On()); }

    void PaintDebug(Graphics& g) override;

    // How many times farther out the picture must be drawn for the near range to fit the
    // camera's view with the margin; never below 1.
    static float FitScale(const Bounds& nearRange, const Camera& cam);

  private:
    Graphics& graphics_;
    Ref<WormManager> arena_;
    DebugCategory nearRange_;  // the arena's own category
};

}  // namespace wm
