/*
 * Supplies the worms' colours: a fixed palette and the list of ready-made skins. MakeBaseSkins
 * passes colour lists, written out by Repeat or blended by Gradient, to a local helper that wraps
 * each in a WormSkin and picks its face from the art. The face depends on the skin's place in the
 * list, so inserting or moving a skin changes the faces of those after it.
 */
#include "content/skins.hpp"

#include <initializer_list>

#include "platform/math/scalar.hpp"

namespace wm {

namespace {
Color H(uint32_t rgb) { return Color::Rgb(rgb); }

// A smooth run through the given colours and back, `steps` segments per leg.
std::vector<Color> Gradient(std::initializer_list<uint32_t> stops, int steps) {
    // Gives 2 * (stops - 1) * steps colours: three stops at 4 steps make 16. It needs at least two
    // stops, as a single one has no leg to blend and yields an empty list.
    std::vector<Color> keys;
    for (uint32_t s : stops) keys.push_back(H(s));
    std::vector<Color> out;
    auto leg = [&](Color a, Color b) {
        // The blend stops short of b: with 4 steps it takes 0, 0.25, 0.5 and 0.75. The next leg
        // begins with b itself, so no stop is doubled at a turn.
        for (int i = 0; i < steps; ++i) out.push_back(Lerp(a, b, static_cast<float>(i) / steps));
    };
    for (size_t i = 0; i + 1 < keys.size(); ++i) leg(keys[i], keys[i + 1]);
    // The way back ends one step before the first colour, so the list can start over without
    // showing that colour twice.
    for (size_t i = keys.size() - 1; i > 0; --i) leg(keys[i], keys[i - 1]);
    return out;
}

// Each colour is repeated for its own run, and the pattern is written out once: {red, 2}, {white,
// 2} gives four entries.
std::vector<Color> Repeat(std::initializer_list<std::pair<uint32_t, int>> runs) {
    std::vector<Color> out;
    for (auto [c, n] : runs)
        for (int i = 0; i < n; ++i) out.push_back(H(c));
    return out;
}
}  // namespace

// Holds 24 colours, from the bright hues through pastels to greys and dark tones.
std::vector<Color> MakeTailPalette() {
    std::vector<Color> out;
    for (uint32_t c :
         {0xff4d5eU, 0xff7a3cU, 0xffb347U, 0xffd93dU, 0xd8f27aU, 0x9be15dU, 0x39d98aU, 0x2ec4b6U,
          0x3ab0ffU, 0x5b6cffU, 0xa35bffU, 0xff6ec7U, 0xffffffU, 0xf4f1eaU, 0xffb3deU, 0xfff1a8U,
          0xb3f0ffU, 0xc9b3ffU, 0x8a94a6U, 0x4a5060U, 0x22242eU, 0x7a3b1fU, 0x1f6b3aU, 0x0c4a8aU})
        out.push_back(H(c));
    return out;
}

std::vector<std::shared_ptr<WormSkin>> MakeBaseSkins(const WormArt& art) {
    std::vector<std::shared_ptr<WormSkin>> skins;
    // Counts the skins added so far; the helper captures it by reference, so it carries on across
    // the groups below.
    size_t faceTurn = 0;
    // Faces cycle through the eyes and mouths; every fifth skin wears a whole face.
    auto add = [&](std::vector<Color> colors, std::vector<float> sizes = {1}) {
        auto s = std::make_shared<WormSkin>();
        s->Colors = std::move(colors);
        s->Sizes = std::move(sizes);
        size_t i = faceTurn++;
        // Skins 4, 9, 14 and so on take whole faces 0, 1, 2 in turn. If the art has no whole
        // faces, they get eyes and a mouth like the rest.
        if (i % 5 == 4 && !art.faces.empty()) {
            s->EyeImage = art.faces[(i / 5) % art.faces.size()];
            // A whole face has its mouth drawn in, so a separate one would lie on top of it.
            s->MouthImage = nullptr;
        } else {
            if (!art.eyes.empty()) s->EyeImage = art.eyes[i % art.eyes.size()];
            // Mouths advance at half the pace of the eyes: skins 0 and 1 share mouth 0, and skins
            // 2 and 3 take mouth 1. This varies the pairs even when both lists are equally long.
            if (!art.mouths.empty()) s->MouthImage = art.mouths[(i / 2) % art.mouths.size()];
        }
        skins.push_back(std::move(s));
    };

    // Single colours.
    for (uint32_t c : {0x39d98aU, 0xff4d5eU, 0xff9a3cU, 0xffd93dU, 0x9be15dU, 0x2ec4b6U, 0x3ab0ffU,
                       0x5b6cffU, 0xa35bffU, 0xff6ec7U})
        add({H(c)});

    // Stripes.
    add(Repeat({{0xff4d5e, 2}, {0xffffff, 2}}));
    add(Repeat({{0xffd93d, 2}, {0x22242e, 2}}));
    add(Repeat({{0x3ab0ff, 3}, {0xe8f6ff, 1}}));
    add(Repeat({{0x9be15d, 2}, {0x2b7a3d, 2}}));
    add(Repeat({{0xa35bff, 2}, {0xff6ec7, 2}}));
    add(Repeat({{0xff9a3c, 1}, {0xfff1e0, 1}}));
    add(Repeat({{0x2ec4b6, 2}, {0x11324a, 1}}));
    add(Repeat({{0xff4d5e, 1}, {0xffd93d, 1}, {0x3ab0ff, 1}}));
    add(Repeat({{0xffffff, 3}, {0x5b6cff, 3}}));
    add(Repeat({{0x22242e, 1}, {0xff6ec7, 3}}));

    // Gradients.
    add(Gradient({0xff3b3b, 0xff9a3c, 0xffe45e}, 4));                                // fire
    add(Gradient({0x0c4a8a, 0x2ec4b6, 0xa8f0e8}, 4));                                // ocean
    add(Gradient({0xff6ec7, 0xff9a3c, 0xffd93d}, 4));                                // sunset
    add(Gradient({0x39d98a, 0x3ab0ff, 0xa35bff}, 4));                                // aurora
    // Six stops at 2 steps give 2 * 5 * 2 = 20 colours, close to the 16 of the three-stop
    // gradients at 4 steps.
    add(Gradient({0xff4d5e, 0xff9a3c, 0xffd93d, 0x9be15d, 0x3ab0ff, 0xa35bff}, 2));  // rainbow
    add(Gradient({0xffb3de, 0xfff1a8, 0xb3f0ff}, 4));                                // candy
    add(Gradient({0x1f6b3a, 0x6fcf4a, 0xd8f27a}, 4));                                // forest
    add(Gradient({0xffffff, 0xb8e6ff, 0x5fa8ff}, 4));                                // ice
    add(Gradient({0x3a0a0a, 0xd6201f, 0xffb347}, 4));                                // lava
    add(Gradient({0x00ffc8, 0x00a2ff, 0xff00d4}, 3));                                // neon

    // Patterns, several with segment sizes that ripple along the body.
    add(Repeat({{0xffd93d, 3}, {0x22242e, 2}}), {1, 1, 1, 0.86f, 0.86f});       // bee
    add(Repeat({{0xff4d5e, 2}, {0x22242e, 1}, {0xffd93d, 1}, {0x22242e, 1}}));  // coral
    add({H(0xf4f1ea), H(0xe6dcff), H(0xdff6ff)}, {1, 0.92f, 0.85f, 0.92f});     // pearl
    add(Repeat({{0x39d98a, 1}, {0x1b8a5a, 1}}), {1, 0.8f});                     // beads
    add(Repeat({{0xff6ec7, 4}, {0xffffff, 1}}), {1, 1, 1, 1, 0.75f});           // candy cane
    add(Repeat({{0x5b6cff, 2}, {0x3ab0ff, 2}, {0xffffff, 1}}), {1, 0.95f, 0.9f, 0.95f, 0.8f});
    // The two lists need not be equally long: this gradient has six colours and four sizes.
    add(Gradient({0xffd93d, 0xff9a3c}, 3), {1.0f, 0.9f, 0.82f, 0.9f});               // honey
    add(Repeat({{0x22242e, 3}, {0x39d98a, 1}}), {1, 1, 1, 0.9f});                    // circuit
    add(Gradient({0xa35bff, 0x22242e}, 3), {1, 0.88f});                              // night
    add(Repeat({{0xff9a3c, 2}, {0xffffff, 1}, {0x22242e, 1}}), {1, 1, 0.9f, 0.8f});  // tiger
    return skins;
}

}  // namespace wm
