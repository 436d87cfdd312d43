/*
 * Assembles the objects that worms are copied from. A worm is a root with the head, the detector
 * and the tail side by side under it; the Worm component sits on the head and is wired to the
 * other two. The material is passed in, so heads and segments can share one.
 */
#include "content/worm_template.hpp"

#include <memory>

#include "ai/worm_detector.hpp"
#include "content/sprite_part.hpp"
#include "content/tuning.hpp"
#include "content/worm_art.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/collider_system.hpp"
#include "platform/scene/scene.hpp"
#include "worm/worm.hpp"

namespace wm {

MaterialPtr MakeWormMaterial() {
    auto m = std::make_shared<Material>();
    m->name = "WormGlow";
    m->tinted = true;
    // A mid-grey tint comes out neutral, 0.5 * 2 = 1; a brighter channel passes 1 and glows.
    m->tintScale = 2;
    return m;
}

SceneObject* BuildWormTemplate(Scene& scene, SceneObject* holder, const WormArt& art,
                               const MaterialPtr& material) {
    int tailLayer = scene.physics().layers().NameToLayer("TailCollider");
    SceneObject* root = scene.CreateObject("Worm", holder);
    SceneObject* head = scene.CreateObject("Head", root);
    // The detector's sweep looks for this tag; the head stands for its worm there.
    head->SetTag("WormTail");
    AddSprite(head, art.head, tuning::kLayerWorms, 0, material);
    auto* trigger = head->AddComponent<CircleCollider>();
    trigger->SetRadius(tuning::kHeadTriggerRadius);
    trigger->SetTrigger(true);
    // Eyes come before the mouth because the header promises them as children 0 and 1; neither has
    // a picture yet.
    SceneObject* eyes = scene.CreateObject("Eyes", head);
    AddSprite(eyes, nullptr, tuning::kLayerWorms, 2);
    SceneObject* mouth = scene.CreateObject("Mouth", head);
    AddSprite(mouth, nullptr, tuning::kLayerWorms, 1);

    SceneObject* detObj = scene.CreateObject("Detector", root);
    detObj->SetLayer(Layers::kIgnoreRaycast);
    auto* detector = detObj->AddComponent<WormDetector>();
    detector->Radius = tuning::kDetectorRadius;
    // Only its radius matters; it takes no part in overlaps.
    auto* detCol = detObj->AddComponent<CircleCollider>();
    detCol->SetRadius(tuning::kDetectorRadius * 2);
    detCol->SetTrigger(true);
    detCol->SetEnabled(false);

    SceneObject* tail = scene.CreateObject("Tail", root);
    tail->SetTag("Tail");
    tail->SetLayer(tailLayer);
    auto* poly = tail->AddComponent<PolylineCollider>();
    // The tail has no shape until it is given points; the radius then thickens the line by 0.25 on
    // either side.
    poly->SetPoints({});
    poly->SetEdgeRadius(0.25f);

    // Added last, since it needs the detector and the tail collider built above.
    auto* worm = head->AddComponent<Worm>();
    worm->MoveSpeed = tuning::kMoveSpeed;
    worm->DefaultDensity = tuning::kDefaultDensity;
    worm->Detector = detector;
    worm->TailCollider = poly;
    worm->DefaultColor = tuning::kDefaultColor;
    worm->GlowColor = tuning::kGlowColor;
    return root;
}

SceneObject* BuildSegmentTemplate(Scene& scene, SceneObject* holder, const WormArt& art,
                                  const MaterialPtr& material) {
    SceneObject* segment = scene.CreateObject("Segment", holder);
    // Order -2 puts segments below the head's 0.
    AddSprite(segment, art.segment, tuning::kLayerWorms, -2, material);
    return segment;
}

}  // namespace wm
