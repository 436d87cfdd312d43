#pragma once
// A one-line text field: the player types into it while it has the focus.
//
// A press (mouse or finger) on it gives it the focus; a press elsewhere takes it away. While
// focused it asks for the platform's text input (a phone shows its keyboard), takes typed
// UTF-8, Backspace and Delete (with key repeat), Home and End, the left and right moves of
// the focus navigator (the arrows) for the caret, Ctrl+V to paste the clipboard, and Enter to
// submit. There is no selection: editing happens at the caret.
//
// The length limit counts characters (code points), not bytes: text typed or pasted past it
// is cut at a code point boundary. Line breaks and other control characters never enter.
//
// The field shows its text in TextGraphic (as typed: markup is not interpreted), the
// placeholder graphic while the text is empty, and a caret graphic (an image child of the text
// object) that blinks while focused: shown for the first half of every kBlinkPeriod after the
// last edit or caret move.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/ref.hpp"
#include "platform/ui/ui_graphic.hpp"
#include "platform/ui/ui_selectable.hpp"
#include "platform/ui/ui_text.hpp"

namespace wm {

class UITextField final : public Cloneable<UITextField, UISelectable> {
  public:
    static constexpr float kBlinkPeriod = 1.0f;

    Ref<UIText> TextGraphic;
    Ref<UIText> PlaceholderGraphic;
    Ref<UIGraphic> CaretGraphic;
    // In code points; 0: no limit.
    size_t MaxLength = 0;

    UITextField() = default;
    UITextField(const UITextField& o);

    const std::string& Text() const { return text_; }
    // Replaces the text (cut to the limit, made one line) and puts the caret at its end; the
    // change listeners do not run (only the player's edits run them).
    void SetText(std::string_view utf8);
    // The caret's place in code points from the start.
    size_t Caret() const { return caret_; }
    void SetCaret(size_t codePoints);
    bool CaretVisible() const;

    void AddSubmitListener(std::function<void(const std::string&)> listener);
    void AddChangeListener(std::function<void(const std::string&)> listener);

    // Inserts at the caret as typing would (the limit holds; the change listeners run).
    void Insert(std::string_view utf8);

    bool OnNavigate(NavDirection dir) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

  protected:
    void OnFocusChanged(bool focused) override;

  private:
    void ReadPointer();
    void ReadKeys();
    void Erase(size_t from, size_t to);  // code points [from, to)
    void Edited();
    void Show();
    float TextWidth(std::string_view utf8) const;
    void HoldTextInput(bool on);

    std::string text_;
    size_t caret_ = 0;
    float blink_ = 0;
    bool holdsTextInput_ = false;
    std::vector<std::function<void(const std::string&)>> submitListeners_;
    std::vector<std::function<void(const std::string&)>> changeListeners_;
};

}  // namespace wm
