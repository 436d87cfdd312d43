/*
 * Assembles a button from an object that carries both the picture and the click handling, with a
 * child for the label. The corner size and the font size are taken from the height, and the hover
 * and pressed colours from the look's fill.
 */
#include "content/button_ui.hpp"

#include "content/ui_part.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_image.hpp"

namespace wm {

namespace {
// Above 1, k moves each channel towards white, otherwise it scales it towards black: 0.22 becomes
// about 0.36 at 1.18 and 0.17 at 0.78. Alpha stays as it is.
Color Shade(Color c, float k) {
    auto ch = [k](float v) { return k >= 1 ? v + (1 - v) * (k - 1) : v * k; };
    return {ch(c.r), ch(c.g), ch(c.b), c.a};
}
}  // namespace

UIButton* BuildButton(Scene& scene, SceneObject* parent, const MenuArt& art,
                      const std::string& name, const std::string& label, const ButtonLook& look,
                      Vec2 size, Vec2 anchor, Vec2 pos) {
    SceneObject* o = scene.CreateObject(name, parent);
    AddRect(o, anchor, {0.5f, 0.5f}, size, pos);
    auto* image = o->AddComponent<UIImage>();
    image->SetSprite(art.rounded);
    image->SetSlice(kRoundedBorderPixels, size.y * 0.32f);
    SceneObject* text = scene.CreateObject("Label", o);
    AddFillRect(text);
    UIText* t = AddText(text, label, static_cast<int>(size.y * 0.42f), look.label,
                        TextAlign::MiddleCenter, true);
    t->SetShadow(true);
    auto* button = o->AddComponent<UIButton>();
    button->TargetGraphic = image;
    button->NormalColor = look.fill;
    button->HoverColor = Shade(look.fill, 1.18f);
    button->PressedColor = Shade(look.fill, 0.78f);
    button->DisabledColor = {0.4f, 0.4f, 0.45f, 0.6f};
    button->PressedScale = 0.95f;
    return button;
}

}  // namespace wm
