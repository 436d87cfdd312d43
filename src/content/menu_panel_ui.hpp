#pragma once
// The pieces every menu is made of: the menu's full-screen root (with its dark backdrop), the
// rounded slate panel in its middle with a title, a line of text, and the inset chip that
// shows one value under a small heading.
#include <string>

#include "content/menu_art.hpp"
#include "platform/math/color.hpp"
#include "platform/math/vec.hpp"
#include "platform/render/sprite.hpp"

namespace wm {

class Scene;
class SceneObject;
class UIText;

// The look the menus share with the results screen.
inline constexpr Color kMenuHeadingColor{0x39 / 255.0f, 0x96 / 255.0f, 0x8E / 255.0f, 1};
inline constexpr Color kMenuTextColor{0.93f, 0.96f, 1, 1};
inline constexpr Color kMenuQuietColor{0.66f, 0.74f, 0.84f, 1};
inline constexpr Color kMenuWarningColor{1, 0.55f, 0.45f, 1};

struct MenuLook {
    MenuArt art;
    SpritePtr panel;          // the rounded slate panel
    SceneObject* backdrop;    // template of a dialog's dark backdrop
    SceneObject* lightShade;  // template of the lighter shade under the main menus
};

// A hidden full-screen menu under `canvas`, with `shade` (a backdrop template) behind it
// while it is shown.
SceneObject* BuildMenuRoot(Scene& scene, SceneObject* canvas, const std::string& name,
                           SceneObject* shade);
// A panel of `size` centred in `menu` (lifted by `lift`), with `title` along its top.
SceneObject* BuildPanel(Scene& scene, SceneObject* menu, const MenuLook& look, Vec2 size,
                        const std::string& title, float lift = 0);
// A text of `size` whose top centre sits at `pos` from the top centre of `parent`.
UIText* BuildLine(Scene& scene, SceneObject* parent, const std::string& name,
                  const std::string& text, int fontSize, Color color, Vec2 size, Vec2 pos);
// An inset box with a small heading over a value; returns the value's text.
UIText* BuildChip(Scene& scene, SceneObject* parent, const MenuLook& look, const std::string& name,
                  const std::string& heading, Vec2 anchor, Vec2 size, Vec2 pos);

}  // namespace wm
