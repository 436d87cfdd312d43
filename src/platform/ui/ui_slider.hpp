#pragma once
// A horizontal slider: a value between MinValue and MaxValue (0..1 unless set), dragged by
// mouse or finger along the slider's own rectangle (the track), set at once by a press on
// the track, and stepped by the left and right moves of the focus navigator (arrows, d-pad,
// stick) while focused. Change listeners run whenever the value changes, whoever changed it
// except SetValueWithoutNotify.
//
// The look: FillGraphic (an image with a horizontal fill) shows the value as its fill, and
// HandleRect (a child of the slider) sits at the value's place along the track.
#include <functional>
#include <vector>

#include "platform/scene/ref.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_rect.hpp"
#include "platform/ui/ui_selectable.hpp"

namespace wm {

class UISlider final : public Cloneable<UISlider, UISelectable> {
  public:
    Ref<UIImage> FillGraphic;
    Ref<UIRect> HandleRect;
    // Values snap to whole numbers (a range of levels, say).
    bool WholeNumbers = false;
    // One key step as a fraction of the range (a tenth unless set); whole numbers step by 1
    // at least.
    float KeyStep = 0.1f;

    float MinValue() const { return min_; }
    float MaxValue() const { return max_; }
    // A range with max below min is taken the other way round.
    void SetRange(float min, float max);
    float Value() const { return value_; }
    // Clamped to the range (and snapped with whole numbers).
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // 0..1 along the range.
    float NormalizedValue() const;

    void AddListener(std::function<void(float)> listener);

    bool OnNavigate(NavDirection dir) override;
    void CancelPress() override { press_ = Press::None; }
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

  private:
    enum class Press { None, Mouse, Finger };
    float Clamp(float v) const;
    void SetFromScreenX(float x);
    void Show();

    std::vector<std::function<void(float)>> listeners_;
    float min_ = 0, max_ = 1, value_ = 0;
    Press press_ = Press::None;
    int finger_ = -1;
};

}  // namespace wm
