#pragma once
// A UI text: UTF-8 with the game's rich-text markup, aligned in its rectangle. Text is drawn
// at the canvas's scale from a rasterised cache, so animating an element's scale is cheap.
#include <string>
#include <string_view>

#include "platform/ui/ui_graphic.hpp"

namespace wm {

enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class UIText final : public Cloneable<UIText, UIGraphic> {
  public:
    UIText() { SetRaycastTarget(false); }
    const std::string& Text() const { return text_; }
    void SetText(std::string_view t) { text_.assign(t); }
    int FontSize() const { return fontSize_; }
    void SetFontSize(int s) { fontSize_ = s; }
    TextAlign Align() const { return align_; }
    void SetAlign(TextAlign a) { align_ = a; }
    bool Bold() const { return bold_; }
    void SetBold(bool b) { bold_ = b; }
    bool RichText() const { return rich_; }
    void SetRichText(bool r) { rich_ = r; }
    // A soft dark shadow under the glyphs, for text over the busy arena.
    void SetShadow(bool on) { shadow_ = on; }
    float LineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float s) { lineSpacing_ = s; }

    void Draw(Graphics& g, const Canvas& canvas) override;

  private:
    std::string text_;
    int fontSize_ = 24;
    TextAlign align_ = TextAlign::MiddleCenter;
    bool bold_ = false;
    bool rich_ = true;
    bool shadow_ = false;
    float lineSpacing_ = 1.0f;
};

}  // namespace wm
