/*
 * Turns two tables of colours into the list of floors. The caller's standard floor goes in first,
 * uncopied as a picture, under the name "Slate"; after it each table row fills a tile style, the
 * style is drawn as an image, and MakeFloorSprite makes that a sprite. The order is fixed by the
 * tables: Slate is 0, the honeycombs 1 to 6 and the dot lattices 7 to 10.
 */
#include "content/backgrounds.hpp"

#include "content/arena_art.hpp"
#include "platform/render/procedural.hpp"
#include "platform/render/sprite_factory.hpp"

namespace wm {

namespace {

Color H(uint32_t rgb) { return Color::Rgb(rgb); }

struct HexLook {
    const char* name;
    uint32_t line, fill, centre;
    float glow;
};

// The radius is in the units of the 40 spacing set in MakeBackgrounds: 3.2 gives dots 6.4 across.
struct DotLook {
    const char* name;
    uint32_t dot, ground;
    float radius;
};

// Dark grounds keep the worms' colours the brightest thing on the screen.
constexpr HexLook kHexLooks[] = {
    {"Deep Sea", 0x1d4f63, 0x081b26, 0x06141d, 0.3f},
    {"Moss", 0x2c5a2e, 0x0b1a0d, 0x081309, 0.24f},
    {"Ember", 0x6a2a1c, 0x1e0b08, 0x170806, 0.3f},
    {"Amethyst", 0x4a2f6e, 0x140d22, 0x0f0a1a, 0.28f},
    {"Honeycomb", 0x6b5420, 0x1c1607, 0x151105, 0.26f},
    {"Glacier", 0x3f6f8f, 0x0f1d2a, 0x0b1620, 0.34f},
};

constexpr DotLook kDotLooks[] = {
    {"Starfield", 0x8fa3c8, 0x05070d, 1.6f},
    {"Mint Dots", 0x3f9d7a, 0x071511, 2.6f},
    {"Candy Dots", 0xb0467e, 0x1a0a14, 2.8f},
    {"Graphite", 0x3a3f4a, 0x111318, 3.2f},
};

}  // namespace

std::vector<Background> MakeBackgrounds(RenderBackend& be, const SpritePtr& standard) {
    std::vector<Background> out;
    out.push_back({standard, "Slate"});
    // The honeycombs share one geometry; a row changes only colours and glow strength.
    for (const HexLook& l : kHexLooks) {
        HexTileStyle hex;
        hex.cellRadius = 40;
        hex.lineWidth = 2.5f;
        hex.lineColor = H(l.line);
        hex.fillColor = H(l.fill);
        hex.centerColor = H(l.centre);
        hex.glowWidth = 6;
        hex.glowStrength = l.glow;
        out.push_back({MakeFloorSprite(be, HexTile(hex), l.name), l.name});
    }
    for (const DotLook& l : kDotLooks) {
        DotTileStyle dots;
        dots.spacing = 40;
        dots.dotRadius = l.radius;
        dots.dotColor = H(l.dot);
        dots.background = H(l.ground);
        out.push_back({MakeFloorSprite(be, DotTile(dots), l.name), l.name});
    }
    return out;
}

}  // namespace wm
