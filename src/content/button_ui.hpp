#pragma once
// A menu button: a tinted rounded shape with a label, which lightens under the mouse,
// darkens and shrinks a little while pressed.
#include <string>

#include "content/menu_art.hpp"
#include "platform/math/color.hpp"
#include "platform/math/vec.hpp"

namespace wm {

class Scene;
class SceneObject;
class UIButton;

struct ButtonLook {
    Color fill;  // at rest; hover and press are lighter and darker shades of it
    Color label;
};

// The menus' two kinds of button: the one that carries on, and any other choice.
inline constexpr ButtonLook kPrimaryButton{{0.22f, 0.59f, 0.56f, 1}, {1, 1, 1, 1}};
inline constexpr ButtonLook kSecondaryButton{{0.27f, 0.32f, 0.43f, 1}, {0.9f, 0.94f, 1, 1}};

// A button of `size` anchored at `anchor` of its parent (pivot at its centre) at `pos`.
UIButton* BuildButton(Scene& scene, SceneObject* parent, const MenuArt& art,
                      const std::string& name, const std::string& label, const ButtonLook& look,
                      Vec2 size, Vec2 anchor, Vec2 pos);

}  // namespace wm
