#pragma once
// The worm previews of the menus and the shop, dressed the way the arena draws its worms:
// the body sprite tinted with the skin's colours and the face pictures on the front segment.
#include "platform/math/vec.hpp"

namespace wm {

class Scene;
class SceneObject;
class WormPreview;
struct WormArt;
struct WormSkin;

// Where a preview goes in its panel and how big its body is, in the panel's UI units.
struct WormPreviewPlace {
    Vec2 anchor{0.5f, 0.5f};  // point of the parent's rectangle the preview is centred on
    Vec2 position;            // offset of the preview's centre from that point
    Vec2 size{260, 80};       // the preview's rectangle: the worm fills its width
    float bodyWidth = 28;     // drawn width of a segment of size 1, glow left out
};

// A preview under `parent`, showing a copy of `skin`. Its segment template is kept under
// `templates` (an inactive holder). The worm spans the rectangle's width; its wave keeps the
// default amplitude and speed.
WormPreview* BuildWormPreview(Scene& scene, SceneObject* parent, SceneObject* templates,
                              const WormArt& art, const WormSkin& skin,
                              const WormPreviewPlace& place = {});

}  // namespace wm
