#pragma once
// A small arena for the worm-body tests, laid out like the game's: the worm and segment
// templates from the game's own builders under an inactive holder, an arena manager (disabled,
// so that its own step does not spawn or cull worms) with the segment pool as its first child,
// a camera with its (disabled) camera behaviour, a viewport trigger box at z = 0 and a
// (disabled) food field. The worms' speed, spacing and colours are the game's tuning.
#include <memory>
#include <utility>

#include "arena/camera_motion.hpp"
#include "arena/worm_manager.hpp"
#include "content/tuning.hpp"
#include "content/worm_art.hpp"
#include "content/worm_template.hpp"
#include "food/food_manager.hpp"
#include "platform/math/curve.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/camera.hpp"
#include "support/test_scene.hpp"
#include "worm/generation.hpp"
#include "worm/worm.hpp"

namespace wm::test {

struct WormSpawn {
    Vec3 pos;
    float rotation;  // degrees; 0 heads along +y
    bool ai;
    bool player;  // becomes the arena's Player (and is not computer-driven)
    int length;
    bool init;
    std::shared_ptr<WormSkin> skin;

    WormSpawn(Vec3 pos_ = {}, float rotation_ = 0, bool ai_ = true, bool player_ = false,
              int length_ = 0, bool init_ = true, std::shared_ptr<WormSkin> skin_ = nullptr)
        : pos(pos_),
          rotation(rotation_),
          ai(ai_),
          player(player_),
          length(length_),
          init(init_),
          skin(std::move(skin_)) {}
};

class WormWorld {
  public:
    WormWorld() {
        // A linear blend inside each length bracket, so that sizes between the table's
        // entries are exact.
        Generation::SetGraph(Curve::Linear(0, 0, 1, 1));
        Scene& s = *ts;

        camObj = s.CreateObject("Camera");
        camObj->SetPosition({0, 0, -10});
        cam = camObj->AddComponent<Camera>();
        motion = camObj->AddComponent<CameraMotion>();
        motion->SetEnabled(false);
        viewObj = s.CreateObject("Viewport");
        viewport = viewObj->AddComponent<BoxCollider>();
        viewport->SetSize({24, 14});
        viewport->SetTrigger(true);

        SceneObject* foodObj = s.CreateObject("Food");
        food = foodObj->AddComponent<FoodManager>();
        food->SetEnabled(false);

        templates = s.CreateObject("Templates");
        templates->SetActive(false);
        // Nothing here is drawn: the templates go without their pictures.
        const MaterialPtr material = MakeWormMaterial();
        wormTmpl = BuildWormTemplate(s, templates, WormArt{}, material);
        segTmpl = BuildSegmentTemplate(s, templates, WormArt{}, material);

        arena = s.CreateObject("Arena");
        pool = s.CreateObject("InactiveTails", arena);
        pool->SetActive(false);
        manager = arena->AddComponent<WormManager>();
        manager->SetEnabled(false);
        Worm* w = wormTmpl->GetComponentInChildren<Worm>(true);
        w->WManager = manager;
        w->FManager = food;

        manager->WormPref = wormTmpl;
        manager->tailPool.TailPref = segTmpl;
        manager->tailPool.InactiveTailParent = pool;
        manager->tailPool.DefaultTailTint = tuning::kDefaultTailTint;
        manager->Cam = cam;
        manager->ViewportCol = viewport;
        manager->FManager = food;
        manager->AreaSize = 300;
        // Touch path without a joystick: the player's sprint is PlayerSprint, its heading stays.
        manager->AndroidSimulated = true;
        // The idle wander never fires.
        manager->idleSprintRate = 1e9f;
    }

    Worm* Spawn(const WormSpawn& o) {
        SceneObject* root = ts->Instantiate(*wormTmpl, arena, o.pos, 0.0f);
        Worm* w = root->GetComponentInChildren<Worm>(true);
        w->Head()->SetLocalRotation(o.rotation);
        w->Skin = o.skin ? o.skin : std::make_shared<WormSkin>();
        w->Name = "worm";
        w->isAI = o.ai && !o.player;
        if (o.player) manager->Player = w;
        Calm(w);
        if (o.init) w->Initialize(o.length, viewport);
        Calm(w);
        return w;
    }

    // Pins the computer-driven steering so that only the test moves its fields: no new
    // destinations, sprints, weaving or obstacle probes.
    static void Calm(Worm* w) {
        w->steering.AIRandomDestinationTargetTick = 1e9f;
        w->steering.AIRandomSprintPickTargetTick = 1e9f;
        w->steering.AISprintTick = 0;
        w->steering.AIDirSpeed = 1e9f;
        w->steering.AiDirTick = 0;
        w->steering.AIRayDel = 1e9f;
        w->steering.AIMaxDirRot = 0;
        w->steering.AIDirMultiplier = 0;
    }

    // A computer-driven worm in full simulation, heading along +y from pos.
    Worm* VisibleRival(Vec3 pos = {60, 60, 0}, int length = 0) {
        Worm* w = Spawn({pos, 0, true, false, length});
        w->SetVisible();
        Calm(w);
        w->LookatPos = pos + Vec3{0, 1000, 0};
        return w;
    }

    void StartMatch() { manager->playing = true; }

    TestScene ts;
    SceneObject* camObj = nullptr;
    Camera* cam = nullptr;
    CameraMotion* motion = nullptr;
    SceneObject* viewObj = nullptr;
    BoxCollider* viewport = nullptr;
    FoodManager* food = nullptr;
    SceneObject* arena = nullptr;
    WormManager* manager = nullptr;
    SceneObject* templates = nullptr;
    SceneObject* pool = nullptr;
    SceneObject* segTmpl = nullptr;
    SceneObject* wormTmpl = nullptr;
};

}  // namespace wm::test
