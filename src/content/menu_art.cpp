/*
 * Draws three small pictures in code and turns each into a sprite on the given backend. Two stay
 * white or light grey so that a tint shows true, while the cell carries its own dark colours.
 */
#include "content/menu_art.hpp"

#include "platform/render/procedural.hpp"
#include "platform/render/sprite_factory.hpp"

namespace wm {

namespace {
Image Rounded() {
    RoundedRectStyle st;
    // Equal to kRoundedBorderPixels, so a nine-slice cut there keeps the whole corner out of the
    // stretched middle; change both together.
    st.radius = 18;
    st.top = Color::White();
    st.bottom = {0.86f, 0.86f, 0.86f, 1};
    st.borderWidth = 2;
    st.borderColor = {1, 1, 1, 0.9f};
    return RoundedRect(64, 64, st);
}

Image Cell() {
    RoundedRectStyle st;
    // Tied to kCellBorderPixels in the same way.
    st.radius = 14;
    st.top = {0.03f, 0.05f, 0.09f, 0.75f};
    st.bottom = {0.05f, 0.07f, 0.12f, 0.75f};
    st.borderWidth = 1.5f;
    st.borderColor = {0.35f, 0.6f, 0.62f, 0.45f};
    return RoundedRect(48, 48, st);
}
}  // namespace

MenuArt MakeMenuArt(RenderBackend& backend) {
    MenuArt a;
    a.rounded = MakeSprite(backend, Rounded(), {1, 1}, "menu-rounded");
    a.cell = MakeSprite(backend, Cell(), {1, 1}, "menu-cell");
    a.white = MakeSprite(backend, Image(4, 4, PackRgba(Color::White())), {1, 1}, "menu-white");
    return a;
}

}  // namespace wm
