/*
 * Edits one line of UTF-8 at a caret and keeps the text, placeholder and caret graphics in step
 * with it. OnUpdate reads the pointer first, which may move the focus, and then the keys if the
 * field is focused. Player edits go through Insert and Erase, which end in Edited to redraw and
 * run the change listeners. caret_ counts code points, so it is turned into a byte offset wherever
 * text_ is cut.
 */
#include "platform/ui/ui_text_field.hpp"

#include <cmath>
#include <utility>

#include "platform/input/input.hpp"
#include "platform/render/scene_draw.hpp"
#include "platform/render/text_cache.hpp"
#include "platform/scene/scene.hpp"
#include "platform/time/time.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_rect.hpp"
#include "platform/ui/utf8_text.hpp"

namespace wm {

// A copy is a field of its own: the text and the look are copied, the focus and the hold on
// the platform's text input are not.
UITextField::UITextField(const UITextField& o)
    : Cloneable(o),
      TextGraphic(o.TextGraphic),
      PlaceholderGraphic(o.PlaceholderGraphic),
      CaretGraphic(o.CaretGraphic),
      MaxLength(o.MaxLength),
      text_(o.text_),
      caret_(o.caret_),
      submitListeners_(o.submitListeners_),
      changeListeners_(o.changeListeners_) {}

void UITextField::SetText(std::string_view utf8) {
    // The cleaned line is a string of its own, so utf8 may be a view of text_ itself.
    std::string line = Utf8SingleLine(utf8);
    text_.assign(MaxLength > 0 ? Utf8Prefix(line, MaxLength) : std::string_view(line));
    caret_ = Utf8Count(text_);
    blink_ = 0;
    Show();
}

void UITextField::SetCaret(size_t codePoints) {
    size_t n = Utf8Count(text_);
    // Places past the end stop at the end, which lets OnNavigate pass caret_ + 1 without a check.
    caret_ = codePoints < n ? codePoints : n;
    blink_ = 0;
    Show();
}

bool UITextField::CaretVisible() const {
    return Focused() && std::fmod(blink_, kBlinkPeriod) < kBlinkPeriod * 0.5f;
}

void UITextField::AddSubmitListener(std::function<void(const std::string&)> listener) {
    if (listener) submitListeners_.push_back(std::move(listener));
}

void UITextField::AddChangeListener(std::function<void(const std::string&)> listener) {
    if (listener) changeListeners_.push_back(std::move(listener));
}

void UITextField::Insert(std::string_view utf8) {
    std::string line = Utf8SingleLine(utf8);
    std::string_view add = line;
    if (MaxLength > 0) {
        size_t have = Utf8Count(text_);
        // Typed text is cut to the room left: with a limit of 5 and 4 characters present, pasting
        // "abc" adds "a".
        add = have >= MaxLength ? std::string_view() : Utf8Prefix(add, MaxLength - have);
    }
    // ReadKeys calls this even when nothing was typed; leaving here keeps such a frame from
    // restarting the blink and running the listeners.
    if (add.empty()) return;
    // In "Zoë" the caret after the last letter is 3, but the byte offset is 4.
    text_.insert(Utf8Offset(text_, caret_), add);
    caret_ += Utf8Count(add);
    Edited();
}

void UITextField::Erase(size_t from, size_t to) {
    size_t a = Utf8Offset(text_, from), b = Utf8Offset(text_, to);
    // Both offsets stop at the end of the text, so Delete with the caret there finds an empty
    // range and changes nothing.
    if (a >= b) return;
    text_.erase(a, b - a);
    caret_ = from;
    Edited();
}

void UITextField::Edited() {
    blink_ = 0;
    Show();
    // Runs a copy, as a listener may add another. The text goes by reference: if one listener
    // replaces it, the ones after it get the new text.
    std::vector<std::function<void(const std::string&)>> run = changeListeners_;
    for (auto& f : run) f(text_);
}

bool UITextField::OnNavigate(NavDirection dir) {
    if (dir == NavDirection::Left) {
        // At the start the move is still reported as used, so the focus stays in the field.
        if (caret_ > 0) SetCaret(caret_ - 1);
        return true;
    }
    if (dir == NavDirection::Right) {
        SetCaret(caret_ + 1);
        return true;
    }
    return false;  // up and down leave the field
}

void UITextField::HoldTextInput(bool on) {
    // Keeps requests and releases paired, however often the same state is asked for.
    if (on == holdsTextInput_) return;
    holdsTextInput_ = on;
    if (on)
        scene().input().RequestTextInput();
    else
        scene().input().ReleaseTextInput();
}

void UITextField::OnFocusChanged(bool focused) {
    HoldTextInput(focused);
    if (focused) caret_ = Utf8Count(text_);
    blink_ = 0;
    Show();
}

void UITextField::OnEnable() {
    UISelectable::OnEnable();
    Show();
}

void UITextField::OnDisable() {
    // Dropping the focus already releases the text input through OnFocusChanged; the call below
    // then does nothing, and matters only if the hold outlived the focus.
    UISelectable::OnDisable();
    HoldTextInput(false);
    Show();
}

void UITextField::ReadPointer() {
    const Input& in = scene().input();
    // Several fingers may go down in one frame; a press on the field outweighs one elsewhere.
    bool pressed = false, pressedElsewhere = false;
    Rect2 r = ScreenRectNow();
    if (in.MouseDown(MouseButton::Left))
        (r.Contains(in.MousePosition()) ? pressed : pressedElsewhere) = true;
    for (int i = 0; i < in.TouchCount(); ++i) {
        const Touch& t = in.GetTouch(i);
        if (t.phase == TouchPhase::Began)
            (r.Contains(t.position) ? pressed : pressedElsewhere) = true;
    }
    if (pressed && !Focused())
        Select();
    else if (pressedElsewhere && !pressed && Focused())
        Deselect();
}

void UITextField::ReadKeys() {
    const Input& in = scene().input();
    // Typed text comes whatever modifiers are held (AltGr is Ctrl+Alt on some systems).
    Insert(in.Text());
    // Pasting goes through Insert, so line breaks turn into spaces and the limit holds.
    if (in.CtrlHeld() && in.KeyRepeated(Key::V)) Insert(in.ClipboardText());
    // Typed text went in first, so a Backspace in the same frame removes the character just typed.
    if (in.KeyRepeated(Key::Backspace) && caret_ > 0) Erase(caret_ - 1, caret_);
    if (in.KeyRepeated(Key::Delete)) Erase(caret_, caret_ + 1);
    if (in.KeyDown(Key::Home)) SetCaret(0);
    if (in.KeyDown(Key::End)) SetCaret(Utf8Count(text_));
    if (in.KeyDown(Key::Return)) {
        std::vector<std::function<void(const std::string&)>> run = submitListeners_;
        for (auto& f : run) f(text_);
    }
}

void UITextField::OnUpdate() {
    if (!Interactable() || InputBlocked()) {
        // Deselecting also gives up the platform's text input, so it is not held while the field
        // takes none.
        if (Focused()) Deselect();
        Show();
        return;
    }
    ReadPointer();
    // Keys typed in the frame the field got the focus were meant for what had it before.
    if (Focused() && !FreshThisFrame()) ReadKeys();
    blink_ += scene().time().DeltaTime();
    Show();
}

// Width in canvas units of text drawn in TextGraphic's font size and weight, or 0 when something
// needed to measure it is absent. The pixel size and style are worked out as in UIText::Draw; if
// the two differ, the caret drifts away from the glyphs.
float UITextField::TextWidth(std::string_view utf8) const {
    Graphics* g = scene().graphics();
    UIText* t = TextGraphic.get();
    auto* canvas = object()->GetComponentInParent<Canvas>();
    if (!g || !g->Texts() || !t || !canvas || utf8.empty()) return 0;
    float f = canvas->ScaleFactor();
    int px = std::max(1, static_cast<int>(std::lround(static_cast<float>(t->FontSize()) * f)));
    TextStyle style;
    style.weight = t->Bold() ? FontWeight::Bold : FontWeight::Regular;
    return g->Texts()->Get(utf8, px, style).size.x / f;
}

void UITextField::Show() {
    if (UIText* t = TextGraphic.get()) {
        t->SetRichText(false);  // a typed "<b>" is text
        t->SetAlign(TextAlign::MiddleLeft);
        t->SetText(text_);
    }
    if (UIText* p = PlaceholderGraphic.get()) p->SetEnabled(text_.empty());
    if (UIGraphic* c = CaretGraphic.get()) {
        c->SetEnabled(CaretVisible());
        if (auto* r = c->object()->GetComponent<UIRect>()) {
            r->SetAnchor({0, 0.5f});
            r->SetPivot({0.5f, 0.5f});
            // Measured from the left edge, where the left-aligned text starts, so the caret stands
            // right after the characters before it.
            r->SetAnchoredPosition({TextWidth(Utf8Prefix(text_, caret_)), 0});
        }
    }
}

}  // namespace wm
