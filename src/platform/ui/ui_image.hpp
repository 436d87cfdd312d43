#pragma once
// A UI image: a sprite (or a flat colour) filling its rectangle, optionally filled only in
// part (bars), optionally drawn as a nine-slice so that rounded panels keep
// their corners at any size.
#include "platform/render/sprite.hpp"
#include "platform/ui/ui_graphic.hpp"

namespace wm {

enum class FillMethod { None, Horizontal, Vertical };

class UIImage final : public Cloneable<UIImage, UIGraphic> {
  public:
    const SpritePtr& GetSprite() const { return sprite_; }
    void SetSprite(SpritePtr s) { sprite_ = std::move(s); }
    float FillAmount() const { return fill_; }
    void SetFillAmount(float f);
    FillMethod GetFillMethod() const { return method_; }
    void SetFillMethod(FillMethod m) { method_ = m; }
    // Nine-slice border in the sprite's pixels (left, bottom, right, top), drawn at this many
    // UI units; 0 draws the sprite stretched.
    void SetSlice(float borderPixels, float borderUnits) {
        sliceTexels_ = borderPixels;
        sliceUnits_ = borderUnits;
    }
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool on) { preserveAspect_ = on; }

    void Draw(Graphics& g, const Canvas& canvas) override;

  private:
    SpritePtr sprite_;
    float fill_ = 1;
    FillMethod method_ = FillMethod::None;
    float sliceTexels_ = 0, sliceUnits_ = 0;
    bool preserveAspect_ = false;
};

}  // namespace wm
