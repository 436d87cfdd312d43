/*
 * Assembles the menus' common parts from scene objects, rects, images and texts. Each helper
 * creates its objects under the parent it is given and returns the one the caller goes on with: a
 * root or panel to fill, or a text to write to.
 */
#include "content/menu_panel_ui.hpp"

#include "content/ui_part.hpp"
#include "meta/menu.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_rect.hpp"
#include "platform/ui/ui_text.hpp"

namespace wm {

SceneObject* BuildMenuRoot(Scene& scene, SceneObject* canvas, const std::string& name,
                           SceneObject* shade) {
    SceneObject* menu = scene.CreateObject(name, canvas);
    AddFillRect(menu);
    menu->SetActive(false);
    menu->AddComponent<Menu>()->DarkBG = shade;
    return menu;
}

SceneObject* BuildPanel(Scene& scene, SceneObject* menu, const MenuLook& look, Vec2 size,
                        const std::string& title, float lift) {
    SceneObject* panel = scene.CreateObject("Panel", menu);
    AddRect(panel, {0.5f, 0.5f}, {0.5f, 0.5f}, size, {0, lift});
    auto* bg = panel->AddComponent<UIImage>();
    bg->SetSprite(look.panel);
    bg->SetSlice(18, 12);
    // The title is 24 narrower than the panel and centred, which leaves 12 free on each side.
    UIText* t =
        BuildLine(scene, panel, "Title", title, 20, kMenuTextColor, {size.x - 24, 30}, {0, -10});
    t->SetBold(true);
    t->SetShadow(true);
    return panel;
}

UIText* BuildLine(Scene& scene, SceneObject* parent, const std::string& name,
                  const std::string& text, int fontSize, Color color, Vec2 size, Vec2 pos) {
    SceneObject* o = scene.CreateObject(name, parent);
    // Anchor and pivot are both the top centre, so a negative y in `pos` moves the line down from
    // the parent's top edge.
    AddRect(o, {0.5f, 1}, {0.5f, 1}, size, pos);
    return AddText(o, text, fontSize, color, TextAlign::MiddleCenter);
}

UIText* BuildChip(Scene& scene, SceneObject* parent, const MenuLook& look, const std::string& name,
                  const std::string& heading, Vec2 anchor, Vec2 size, Vec2 pos) {
    SceneObject* chip = scene.CreateObject(name, parent);
    // The anchor doubles as the pivot: with {1, 1}, the chip's own top right corner is placed at
    // `pos` from the parent's top right corner.
    AddRect(chip, anchor, anchor, size, pos);
    auto* box = chip->AddComponent<UIImage>();
    box->SetSprite(look.art.cell);
    box->SetSlice(kCellBorderPixels, 8);
    SceneObject* h = scene.CreateObject("Heading", chip);
    AddRect(h, {0.5f, 1}, {0.5f, 1}, {size.x - 10, 13}, {0, -4});
    AddText(h, heading, 10, kMenuHeadingColor, TextAlign::UpperCenter, true);
    SceneObject* v = scene.CreateObject("Value", chip);
    // Stands 3 above the bottom edge and grows with the chip: a chip 40 high gets a value box 22
    // high. The text starts empty and is filled through the returned pointer.
    AddRect(v, {0.5f, 0}, {0.5f, 0}, {size.x - 10, size.y - 18}, {0, 3});
    return AddText(v, "", 15, kMenuTextColor, TextAlign::MiddleCenter, true);
}

}  // namespace wm
