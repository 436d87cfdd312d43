#include "content/worm_preview_content.hpp"

#include <algorithm>
#include <cmath>

#include "content/tuning.hpp"
#include "content/ui_part.hpp"
#include "content/worm_art.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_rect.hpp"
#include "worm/worm_preview.hpp"

namespace wm {

namespace {

// Segments lie closer than their width so that the flat body reads as one tube, as in the
// arena, but a little looser so that a striped skin's colours stay apart.
constexpr float kSpacingPerWidth = 0.4f;
// The face pictures point their top where the worm goes; the preview's worm faces right.
constexpr float kFaceTurn = -90;

UIImage* AddPicture(SceneObject* o, const SpritePtr& sprite) {
    auto* image = o->AddComponent<UIImage>();
    image->SetSprite(sprite);
    // A preview shows; it takes no clicks from the panel it sits on.
    image->SetRaycastTarget(false);
    return image;
}

}  // namespace

WormPreview* BuildWormPreview(Scene& scene, SceneObject* parent, SceneObject* templates,
                              const WormArt& art, const WormSkin& skin,
                              const WormPreviewPlace& place) {
    // UI units per world unit: the arena's segment body becomes `bodyWidth` wide.
    float unit = place.bodyWidth / tuning::kSegmentDiameter;
    Vec2 segmentSize = art.segment ? art.segment->size * unit : Vec2{1, 1} * place.bodyWidth;

    SceneObject* tailPref = scene.CreateObject("PreviewSegment", templates);
    AddRect(tailPref, {0.5f, 0.5f}, {0.5f, 0.5f}, segmentSize, {0, 0});
    AddPicture(tailPref, art.segment);

    SceneObject* root = scene.CreateObject("WormPreview", parent);
    // Built switched off: the preview draws itself as soon as it is first active.
    root->SetActive(false);
    AddRect(root, place.anchor, {0.5f, 0.5f}, place.size, place.position);
    SceneObject* holder = scene.CreateObject("Segments", root);
    AddFillRect(holder);
    SceneObject* face = scene.CreateObject("Face", root);
    AddRect(face, {0.5f, 0.5f}, {0.5f, 0.5f}, {place.bodyWidth, place.bodyWidth}, {0, 0});
    face->SetLocalRotation(kFaceTurn);
    AddFillRect(scene.CreateObject("Eyes", face));
    AddPicture(face->GetChild(0), nullptr);
    AddFillRect(scene.CreateObject("Mouth", face));
    AddPicture(face->GetChild(1), nullptr);

    auto* preview = root->AddComponent<WormPreview>();
    preview->TailPref = tailPref;
    preview->Face = face;
    preview->Density = place.bodyWidth * kSpacingPerWidth;
    // As many segments as fit the width, glow included.
    float room = std::max(0.0f, place.size.x - segmentSize.x);
    preview->Length = static_cast<int>(std::floor(room / preview->Density)) + 1;
    preview->SetSkin(skin);
    root->SetActive(true);
    return preview;
}

}  // namespace wm
