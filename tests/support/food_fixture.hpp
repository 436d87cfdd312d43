#pragma once
// A small food field for tests: the food manager with its parents and two inactive pools; the
// food, corpse, points marker and worm templates from the game's own builders (pictures left
// out, the theme's two sprites aside); a food map panel; a camera at z = -10 with half-height
// 4 and a viewport box; one food theme; and an arena manager kept on an inactive holder so
// that only the calls the tests make reach it. Worms are copies of the worm template that are
// not initialised, so their own step stays idle.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "arena/worm_manager.hpp"
#include "content/food_templates.hpp"
#include "content/worm_art.hpp"
#include "content/worm_template.hpp"
#include "food/food_manager.hpp"
#include "meta/game_manager.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/animator.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_rect.hpp"
#include "platform/ui/ui_text.hpp"
#include "support/test_scene.hpp"
#include "worm/worm.hpp"

namespace wm::test {

class FoodFixture : public ::testing::Test {
  protected:
    static constexpr float kOrtho = 4;
    static constexpr float kHalfWidth = kOrtho * 1280.0f / 720.0f;  // the test screen is 16:9

    FoodFixture() {
        Scene& s = *ts;
        SceneObject* canvas = s.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        markerParent = s.CreateObject("ConsumePoints", canvas);
        markerParent->AddComponent<UIRect>();
        SceneObject* map = s.CreateObject("FoodMap", canvas);
        map->AddComponent<UIRect>()->SetSize({280, 280});
        s.CreateObject("Dots", map)->AddComponent<UIRect>();
        s.CreateObject("PlayerMarker", map)->AddComponent<UIRect>();

        holder = s.CreateObject("Templates");
        holder->SetActive(false);
        // Without a picture of its own, an item shows only what its theme gives it.
        const MaterialPtr glow = MakeFoodMaterial();
        foodPref = BuildFoodTemplate(s, holder, nullptr, glow);
        corpsePref = BuildCorpseTemplate(s, holder, nullptr, glow);
        markerPref = BuildPointsMarkerTemplate(s, holder);
        SceneObject* dotPref = s.CreateObject("MapDot", holder);
        dotPref->AddComponent<UIRect>();
        SceneObject* deathPref = s.CreateObject("DeathMark", holder);
        deathPref->AddComponent<UIRect>();

        SceneObject* camObj = s.CreateObject("Camera");
        camObj->SetPosition({0, 0, -10});
        cam = camObj->AddComponent<Camera>();
        cam->SetOrthographicSize(kOrtho);
        SceneObject* view = s.CreateObject("Viewport", camObj);
        view->SetLocalPosition({0, 0, 10});
        viewport = view->AddComponent<BoxCollider>();
        viewport->SetTrigger(true);
        viewport->SetSize({2 * kHalfWidth, 2 * kOrtho});

        SceneObject* managers = s.CreateObject("Managers");
        managers->SetActive(false);
        gm = s.CreateObject("GameManager", managers)->AddComponent<Game_Manager>();
        theme = std::make_shared<FoodTheme>();
        theme->Sprites = {Named("apple"), Named("pear")};
        theme->Corpse = corpsePref;
        gm->FoodThemes = {theme};
        arena = s.CreateObject("Arena", managers)->AddComponent<WormManager>();
        arena->sounds.FoodEatSounds = SoundPool("FoodEatSounds", 4);
        arena->sounds.PotionEatSounds = SoundPool("PotionEatSounds", 5);
        arena->sounds.CoinEatSound = SoundPool("CoinEatSound", 2);
        arena->sounds.WoohooSounds = SoundPool("WoohooSounds", 3);
        arena->GManager = gm;

        SceneObject* field = s.CreateObject("FoodManager");
        fm = field->AddComponent<FoodManager>();
        active = s.CreateObject("ActiveFood", field);
        idleFood = s.CreateObject("InactiveFood", field);
        idleFood->SetActive(false);
        idleCorpse = s.CreateObject("InactiveCorpse", field);
        idleCorpse->SetActive(false);
        fm->Cam = cam;
        gm->ServeFoodThemes(*fm);
        fm->GridForPlayer = &Worm::FieldGridOf;
        fm->FoodPref = foodPref;
        fm->FoodMarkerPref = dotPref;
        fm->FoodConsumePointPref = markerPref;
        fm->WormDeathMarkPref = deathPref;
        fm->ActiveFoodParent = active;
        fm->InactiveFoodParent = idleFood;
        fm->InactiveCorpseParent = idleCorpse;
        fm->FoodConsumePointParent = markerParent;
        fm->FoodMap = map;
        fm->CoinImage = coinSprite;
        fm->ViewportCol = viewport;
        for (const char* name : {"MagnetFood", "SpeedBoost", "ZoomOut", "MultiplyPoint"})
            fm->Potions.push_back({name, Named(name), 40});
        // Every colour drawn from a grey gradient is grey, whatever the draw.
        fm->FoodConsumePointGradient = Gradient({{0, Color::Black()}, {1, Color::White()}});
        fm->AreaSize = 300;
        arena->FManager = fm;

        wormPref = BuildWormTemplate(s, holder, WormArt{}, MakeWormMaterial());
        Worm* tmpl = wormPref->GetComponentInChildren<Worm>(true);
        tmpl->FManager = fm;
        tmpl->WManager = arena;
    }

    // A visible worm, not initialised, its root at the origin and its head at `pos`. It has
    // no body, so it takes part in no overlaps.
    Worm* MakeWorm(bool ai, Vec3 pos = {}) {
        SceneObject* root = ts->Instantiate(*wormPref, nullptr, {}, 0.0f);
        Worm* w = root->GetComponentInChildren<Worm>(true);
        w->Head()->SetPosition(pos);
        w->isAI = ai;
        w->Visible = true;
        return w;
    }

    static SceneObject* Body(const SceneObject* item) { return item->GetChild(0); }
    static float Size(const SceneObject* item) { return Body(item)->LocalScale().x; }
    static SpritePtr SpriteOf(const SceneObject* item) {
        return item->GetComponentInChildren<SpriteRenderer>(true)->GetSprite();
    }
    static bool Holds(const std::vector<Ref<SceneObject>>& list, const SceneObject* o) {
        for (const auto& r : list)
            if (r == o) return true;
        return false;
    }

    test::TestScene ts;
    SceneObject* holder = nullptr;
    SceneObject* foodPref = nullptr;
    SceneObject* corpsePref = nullptr;
    SceneObject* wormPref = nullptr;
    SceneObject* markerPref = nullptr;
    SceneObject* markerParent = nullptr;
    SceneObject* active = nullptr;
    SceneObject* idleFood = nullptr;
    SceneObject* idleCorpse = nullptr;
    Camera* cam = nullptr;
    BoxCollider* viewport = nullptr;
    Game_Manager* gm = nullptr;
    WormManager* arena = nullptr;
    FoodManager* fm = nullptr;
    std::shared_ptr<FoodTheme> theme;
    SpritePtr coinSprite = Named("coin");

  private:
    static SpritePtr Named(const std::string& n) { return std::make_shared<Sprite>(Sprite{n}); }

    SceneObject* SoundPool(const char* name, int n) {
        SceneObject* pool = ts->CreateObject(name, arenaHolder());
        for (int i = 0; i < n; ++i) ts->CreateObject("Sound", pool)->AddComponent<AudioSource>();
        return pool;
    }
    SceneObject* arenaHolder() { return arena->object(); }
};

}  // namespace wm::test
