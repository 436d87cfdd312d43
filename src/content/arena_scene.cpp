#include "content/arena_scene.hpp"

#include "arena/camera_motion.hpp"
#include "arena/viewport_worm_checker.hpp"
#include "arena/virtual_joystick.hpp"
#include "arena/worm_manager.hpp"
#include "content/animations.hpp"
#include "content/backgrounds.hpp"
#include "content/food_content.hpp"
#include "content/match_hud.hpp"
#include "content/menus_ui.hpp"
#include "content/services_content.hpp"
#include "content/skins.hpp"
#include "content/sounds.hpp"
#include "content/sprite_part.hpp"
#include "content/tuning.hpp"
#include "content/ui_part.hpp"
#include "content/worm_template.hpp"
#include "food/food_manager.hpp"
#include "meta/game_manager.hpp"
#include "platform/physics/body.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/collider_system.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/scene_draw.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/animator.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_rect.hpp"
#include "platform/ui/ui_text.hpp"
#include "worm/generation.hpp"
#include "worm/worm.hpp"

namespace wm {

namespace {

// Keeps a second camera's zoom on the main camera's; the food field follows the player with
// its own camera so that it does not fight the main camera's easing.
class ZoomMirror final : public Cloneable<ZoomMirror> {
  public:
    Ref<Camera> source;
    void OnUpdate() override {
        if (Camera* s = source.get())
            if (auto* own = object()->GetComponent<Camera>())
                own->SetOrthographicSize(s->OrthographicSize());
    }
};

SceneObject* BuildBackground(Scene& scene, const ArenaArt& art) {
    SceneObject* bg = scene.CreateObject("Background");
    bg->SetPosition({0, 0, 1});
    auto* floor = AddSprite(bg, art.floorTile, tuning::kLayerBackground, 0);
    floor->SetTileSize(art.floorTile->size);
    SceneObject* vignette = scene.CreateObject("Vignette", bg);
    AddSprite(vignette, art.vignette, tuning::kLayerBackground, 1);
    int tailLayer = scene.physics().layers().NameToLayer("TailCollider");
    // Top, bottom, right, left. Each wall's band is 24 world units across; its bright line
    // lies 4.32 units above the band's inner edge and is placed on the wall's inner face,
    // 10 units (the edge radius) inside the wall's centre line.
    const char* names[4] = {"WallTop", "WallBottom", "WallRight", "WallLeft"};
    float angles[4] = {0, 180, -90, 90};
    for (int i = 0; i < 4; ++i) {
        SceneObject* wall = scene.CreateObject(names[i], bg);
        wall->SetTag("Border");
        wall->SetLayer(tailLayer);
        wall->SetLocalRotation(angles[i]);
        auto* poly = wall->AddComponent<PolylineCollider>();
        poly->SetPoints({{-0.5f, 0}, {0.5f, 0}});
        SceneObject* band = scene.CreateObject("Band", wall);
        auto* r = AddSprite(band, art.wall, tuning::kLayerWalls, 0);
        // Sizes in the wall's local units (the wall is scaled to about 320 units).
        r->SetSize({1.0f, 24.0f / 319.29f});
        band->SetLocalPosition({0, (12.0f - 10.0f - 4.32f) / 319.29f, 0});
    }
    return bg;
}

SceneObject* BuildNotice(Scene& scene, SceneObject* canvas, const ArenaArt& art) {
    SceneObject* n = scene.CreateObject("PotionNotif", canvas);
    AddRect(n, {0.5f, 1}, {0.5f, 0.5f}, {520, 46}, {0, 60});
    auto* bg = n->AddComponent<UIImage>();
    bg->SetSprite(art.panel);
    bg->SetSlice(18, 16);
    SceneObject* text = scene.CreateObject("Text", n);
    auto* tr = text->AddComponent<UIRect>();
    tr->SetAnchors({0, 0}, {1, 1});
    tr->SetSizeDelta({0, 0});
    auto* t = text->AddComponent<UIText>();
    t->SetFontSize(22);
    t->SetBold(true);
    t->SetShadow(true);
    // The banner's text must be child 0; the background is the notice itself.
    n->AddComponent<Animator>()->SetController(NoticeController());
    return n;
}

}  // namespace

GameScene BuildGameScene(Scene& scene, RenderBackend& backend, bool touch) {
    GameScene gs;
    gs.wormArt = MakeWormArt(backend);
    gs.arenaArt = MakeArenaArt(backend);
    const ArenaArt& art = gs.arenaArt;
    MaterialPtr wormMat = MakeWormMaterial();

    int food = scene.physics().layers().NameToLayer("Food");
    scene.physics().IgnoreLayerCollision(Layers::kIgnoreRaycast, food);

    // --- cameras ---
    SceneObject* camObj = scene.CreateObject("Main Camera");
    camObj->SetPosition({0, 0, tuning::kCameraZ});
    auto* cam = camObj->AddComponent<Camera>();
    cam->SetOrthographicSize(tuning::kMenuZoom);
    cam->SetBackground(Color{0.03f, 0.035f, 0.06f, 1});
    if (Graphics* g = scene.graphics()) g->SetMainCamera(cam);
    camObj->AddComponent<Animator>()->SetController(CameraIdleController());
    SceneObject* viewport = scene.CreateObject("Viewport", camObj);
    // The box rides with the camera but lies in the arena plane, where every worm and food
    // item is: its containment tests are made against points at z = 0.
    viewport->SetLocalPosition({0, 0, -tuning::kCameraZ});
    viewport->SetLayer(Layers::kIgnoreRaycast);
    auto* vbox = viewport->AddComponent<BoxCollider>();
    vbox->SetTrigger(true);
    viewport->AddComponent<KinematicBody>();
    viewport->AddComponent<ViewportWormChecker>();
    auto* motion = camObj->AddComponent<CameraMotion>();
    motion->ViewportCollider = vbox;
    motion->MyCam = cam;
    motion->SetViewportCollider();

    SceneObject* foodCamObj = scene.CreateObject("Food Camera");
    foodCamObj->SetPosition({0, 0, tuning::kCameraZ});
    auto* foodCam = foodCamObj->AddComponent<Camera>();
    foodCam->SetOrthographicSize(tuning::kMenuZoom);
    foodCamObj->AddComponent<ZoomMirror>()->source = cam;
    if (Graphics* g = scene.graphics()) g->SetMainCamera(cam);

    // --- templates (kept under an inactive holder) ---
    SceneObject* templates = scene.CreateObject("Templates");
    templates->SetActive(false);
    SceneObject* wormPref = BuildWormTemplate(scene, templates, gs.wormArt, wormMat);
    SceneObject* tailPref = BuildSegmentTemplate(scene, templates, gs.wormArt, wormMat);

    // --- overlay ---
    SceneObject* canvasObj = scene.CreateObject("Canvas");
    canvasObj->AddComponent<Canvas>();
    SceneObject* fps = scene.CreateObject("FPSText", canvasObj);
    AddRect(fps, {0, 1}, {0, 1}, {220, 32}, {14, -10});
    auto* fpsText = fps->AddComponent<UIText>();
    fpsText->SetFontSize(18);
    fpsText->SetAlign(TextAlign::UpperLeft);
    fpsText->SetColor({0.75f, 0.85f, 1, 0.8f});
    fpsText->SetShadow(true);
    SceneObject* notice = BuildNotice(scene, canvasObj, art);

    SceneObject* arrow = scene.CreateObject("PlayerArrow", canvasObj);
    AddRect(arrow, {0, 0}, {0.5f, 0.5f}, {26, 26}, {0, 0});
    arrow->AddComponent<UIImage>()->SetSprite(art.arrow);
    arrow->SetActive(false);

    SceneObject* joyBody = scene.CreateObject("Joystick", canvasObj);
    AddRect(joyBody, {0, 0}, {0.5f, 0.5f}, {tuning::kJoystickBaseWidth, tuning::kJoystickBaseWidth},
            {200, 200});
    joyBody->AddComponent<UIImage>()->SetSprite(art.joystickBase);
    SceneObject* joyHead = scene.CreateObject("Knob", joyBody);
    AddRect(joyHead, {0.5f, 0.5f}, {0.5f, 0.5f}, {64, 64}, {0, 0});
    joyHead->AddComponent<UIImage>()->SetSprite(art.joystickKnob);
    auto* joystick = joyBody->AddComponent<VirtualJoystick>();
    joystick->Body = joyBody;
    joystick->Head = joyHead;
    joyBody->SetActive(false);

    SceneObject* sprint = scene.CreateObject("SprintIcon", canvasObj);
    AddRect(sprint, {0, 0}, {0.5f, 0.5f}, {110, 110}, {0, 0});
    sprint->AddComponent<UIImage>()->SetSprite(art.sprintIcon);
    sprint->SetActive(false);

    // --- sounds ---
    SceneObject* soundRoot = scene.CreateObject("Sounds");
    SoundPools pools = MakeSoundPools(scene, soundRoot);

    // --- background and walls ---
    SceneObject* bg = BuildBackground(scene, art);

    // --- food field ---
    SceneObject* foodObj = scene.CreateObject("Food");
    auto* fm = foodObj->AddComponent<FoodManager>();
    SceneObject* activeFood = scene.CreateObject("ActiveFood", foodObj);
    SceneObject* idleFood = scene.CreateObject("InactiveFood", foodObj);
    idleFood->SetActive(false);
    SceneObject* idleCorpses = scene.CreateObject("InactiveCorpses", foodObj);
    idleCorpses->SetActive(false);
    SceneObject* markers = scene.CreateObject("FoodConsumePoints", canvasObj);
    AddRect(markers, {0, 0}, {0, 0}, {0, 0}, {0, 0});
    fm->Cam = foodCam;
    fm->ActiveFoodParent = activeFood;
    fm->InactiveFoodParent = idleFood;
    fm->InactiveCorpseParent = idleCorpses;
    fm->FoodConsumePointParent = markers;
    fm->ViewportCol = vbox;

    // --- application controller ---
    SceneObject* gameObj = scene.CreateObject("Game");
    auto* game = gameObj->AddComponent<Game_Manager>();
    game->WormSkins = MakeBaseSkins(gs.wormArt);
    *game->gameData.PlayerSkin = *game->WormSkins.front();
    // Saved data: the face pictures the saved indices point into; base skin 0 wears eyes and
    // a mouth, so a first start is in eye-and-mouth mode.
    game->EyeImages = gs.wormArt.eyes;
    game->MouthImages = gs.wormArt.mouths;
    game->FaceImages = gs.wormArt.faces;
    game->gameData.CurrentFaceIdx = -1;
    game->FManager = fm;
    // Menus: the sound setting reaches every sound effect; the interface's sounds; the music.
    game->SoundParent = soundRoot;
    MenuSoundPools menuSounds = MakeMenuSoundPools(scene, soundRoot);
    game->ClickSounds = menuSounds.click;
    game->RewardSounds = menuSounds.reward;
    game->UnlockSounds = menuSounds.unlock;
    game->MusicBackground = MakeMusic(scene);
    game->ServeFoodThemes(*fm);
    game->TailColorsPallete = MakeTailPalette();
    game->Backgrounds = MakeBackgrounds(backend, art.floorTile);
    game->BackgroundImage = bg;
    fm->NoPlayerGrid = {Generation::GetFoodColumn(0), Generation::GetFoodGroupLength(0)};
    fm->GridForPlayer = &Worm::FieldGridOf;
    gs.foodArt = SetUpFoodContent(scene, backend, templates, *fm, *game);
    game->FoodPrefab = fm->FoodPref;

    // --- the arena ---
    SceneObject* arenaObj = scene.CreateObject("Arena");
    SceneObject* tailPool = scene.CreateObject("InactiveTails", arenaObj);
    tailPool->SetActive(false);
    auto* arena = arenaObj->AddComponent<WormManager>();
    arena->AndroidSimulated = touch;
    arena->PotionNotif = notice;
    arena->WormPref = wormPref;
    arena->tailPool.TailPref = tailPref;
    arena->sounds.FoodEatSounds = pools.eat;
    arena->sounds.PotionEatSounds = pools.potion;
    arena->sounds.WoohooSounds = pools.woohoo;
    arena->sounds.CoinEatSound = pools.coin;
    arena->tailPool.InactiveTailParent = tailPool;
    arena->Background = bg;
    arena->PlayerArrow = arrow;
    arena->FPSText = fpsText;
    arena->Cam = cam;
    arena->ViewportCol = vbox;
    arena->JoystickControl = joystick;
    arena->SprintIcon = sprint;
    arena->GenerationGraph = Curve::Smooth({{0, 0}, {0.5f, 0.62f}, {1, 1}});
    arena->FManager = fm;
    arena->GManager = game;
    arena->tailPool.DefaultTailTint = tuning::kDefaultTailTint;
    // The potion bars and the food map, drawn under the notices, just above the readout.
    BuildMatchHud(scene, canvasObj, templates, backend, gs.foodArt, *arena, *fm)
        ->SetSiblingIndex(fps->SiblingIndex() + 1);
    game->WManager = arena;
    // Leaderboard, notices and results: the menus, their canvas and the match's panels.
    MatchMenus menus = BuildMatchMenus(scene, backend, art.panel, gs.wormArt, *arena, *game);
    gs.title = menus.title;
    SetUpServices(scene, templates, gs.wormArt, MenuLook{menus.art, art.panel, nullptr, nullptr},
                  *game);
    // Every worm is a copy of the template and keeps its managers.
    if (Worm* w = wormPref->GetComponentInChildren<Worm>(true)) {
        w->WManager = arena;
        w->FManager = fm;
    }

    gs.arena = arena;
    gs.food = fm;
    gs.game = game;
    gs.cameraMotion = motion;
    gs.camera = cam;
    gs.templates = templates;
    return gs;
}

}  // namespace wm
