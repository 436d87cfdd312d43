/*
 * Moves the arena between the menu state, with one idle worm, and a running match, and creates the
 * worms for both. Play empties the shared state before it spawns the player and rivals; Exit
 * clears it again and puts a new idle worm in place. Each worm made here comes from the
 * three-argument SpawnWorm, which picks place, skin and nickname, then chooses a role from its
 * flags and from Player, IdleWorm and the size of Worms. The order of clearing and spawning
 * therefore decides which worm becomes what.
 */
#include <algorithm>
#include <string>

#include "arena/camera_motion.hpp"
#include "arena/match_host.hpp"
#include "arena/worm_manager.hpp"
#include "arena/worm_name.hpp"
#include "food/food_manager.hpp"
#include "platform/math/scalar.hpp"
#include "platform/random/random.hpp"
#include "platform/render/scene_draw.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/routine/routine.hpp"
#include "platform/scene/scene.hpp"
#include "worm/generation.hpp"
#include "worm/worm.hpp"
#include "worm/worm_size.hpp"

namespace wm {

void WormManager::OnCreate() { HideLeaderboard(); }

void WormManager::Init() {
    tailPool.TailBlock = PropertySet();
    if (Graphics* g = scene().graphics()) g->SetTargetFrameRate(60);
    Generation::SetGraph(GenerationGraph);
    // More nicknames from the game's server, hosted by the arena.
    if (MatchHost* host = GManager.get()) host->StartNicknameUpdate(*this);
    SpawnWorm(false, false, true);
    SetBackground();
}

void WormManager::Play() {
    leaderboard.PlayerInTopTen = false;
    InactiveWormTick = 0;
    // SpawnWorm lists the menu's worm too, so the list is emptied before the loop below. With that
    // worm still in it, the first rival would see c = 2 and take its length from slot 1 instead of
    // slot 0.
    Worms.clear();
    Player = nullptr;
    playing = true;
    tailPool.ActiveTails.clear();
    Paused = false;
    CollectedCoinCount = 0;
    EstimatedTime = 0;
    if (FManager) FManager->AreaSize = AreaSize;
    // The player first, then its ranked rivals.
    for (int i = 0; i < RealWormCount; ++i) SpawnWorm(true, true, false);
    if (Camera* main = scene().graphics() ? scene().graphics()->MainCamera() : Cam.get())
        if (auto* motion = main->object()->GetComponent<CameraMotion>())
            motion->SetViewportCollider();
    UpdateNearWormCount();
    if (SceneObject* idle = IdleWorm.get()) scene().Destroy(idle);
    scene().routines().Invoke(this, "ServerNotif", 0.5f, [this] { ServerNotif(); });
    UpdateLeaderboard();
}

void WormManager::Exit() {
    InactiveWormTick = 0;
    SceneObject* self = object();
    for (int i = 1; i < self->ChildCount(); ++i) scene().Destroy(self->GetChild(i));
    if (SceneObject* pool = tailPool.InactiveTailParent.get())
        for (SceneObject* c : pool->Children()) scene().Destroy(c);
    tailPool.ActiveTails.clear();
    Worms.clear();
    Player = nullptr;
    playing = false;
    if (SceneObject* arrow = PlayerArrow.get()) arrow->SetActive(false);
    // This follows the loop and the clearing above: made earlier, the new menu worm would be
    // destroyed or dropped from Worms with the rest.
    SpawnWorm(false, false, true);
    HideLeaderboard();
}

void WormManager::RestartGame() {
    Exit();
    if (FManager) FManager->Exit();
    scene().routines().Invoke(this, "Restart", 0.1f, [this] { Restart(); });
}

void WormManager::Restart() {
    if (MatchHost* host = GManager.get()) {
        host->ExitGame(false);
        host->PlayGame();
        host->OpenMatchMenu(MatchMenu::InGame);
    }
}

void WormManager::ServerNotif() {
    int n = scene().random().Range(150, 999);
    ShowPotionNotif("You just joined Server " + std::to_string(n), Color::White());
}

std::vector<bool> WormManager::NicknamesWorn() const {
    // A crowded server wears every nickname many times over; the pass stops once each has
    // been seen instead of going on over every ranked worm.
    const std::vector<std::string>& pool = WormName::Names();
    nicknames_.Follow(pool);
    std::vector<bool> worn(pool.size(), false);
    // For a list A, B, A there are two distinct names: once A and B have both been seen the loop
    // ends, and the third entry is filled from the first afterwards.
    size_t unseen = nicknames_.Distinct();
    for (size_t step = 0; step < Worms.size() && unseen != 0; ++step) {
        const Worm* x = Worms[step].get();
        if (!x) continue;
        int at = nicknames_.FindAtStep(step, x->Name);
        if (at < 0 || worn[static_cast<size_t>(at)]) continue;
        worn[static_cast<size_t>(at)] = true;
        --unseen;
    }
    // A nickname the list holds twice is worn at both places.
    if (nicknames_.HasTwins())
        for (size_t i = 0; i < pool.size(); ++i) worn[i] = worn[nicknames_.FirstOf(i)];
    return worn;
}

std::vector<std::string> WormManager::NamesInUse() const {
    const std::vector<std::string>& pool = WormName::Names();
    // NicknamesWorn also brings nicknames_ in line with the list, so it has to run before FirstOf
    // is used below.
    const std::vector<bool> worn = NicknamesWorn();
    std::vector<std::string> names;
    for (size_t i = 0; i < pool.size(); ++i)
        if (worn[i] && nicknames_.FirstOf(i) == i) names.push_back(pool[i]);
    return names;
}

Worm* WormManager::PlayerWorm() const { return Player.get(); }

Worm* WormManager::SpawnWorm(bool AutoPlayer, bool initLength, bool isIdleWorm) {
    Random& rng = scene().random();
    float half = AreaSize / 2;
    // The spawn square keeps 20 units from each edge: with AreaSize 300, x and y lie between -130
    // and 130.
    float x = rng.Range(20 - half, half - 20);
    float y = rng.Range(20 - half, half - 20);
    float a = rng.Range(0.0f, 360.0f);

    SceneObject* tmpl = WormPref.get();
    if (!tmpl) return nullptr;
    SceneObject* root = scene().Instantiate(*tmpl, object(), Vec3{x, y, 0}, 0.0f);
    Worm* w = root ? root->GetComponentInChildren<Worm>(true) : nullptr;
    if (!w) return nullptr;
    // A random heading about the axis the arena turns on.
    w->Head()->SetLocalRotation(a);

    MatchHost* host = GManager.get();
    if (host && !host->RivalSkins().empty()) {
        const auto& skins = host->RivalSkins();
        int n = static_cast<int>(skins.size());
        // With four skins the draw gives 1 to 4 and the clamp makes that 1, 2, 3, 3: place 0 is
        // not drawn and the last skin comes up twice as often. With a single skin the clamp gives
        // 0.
        int i = Clamp(rng.Range(1, n + 1), 0, n - 1);
        w->Skin = skins[static_cast<size_t>(i)];
    }
    w->Name = WormName::GetRandomNameByPlace(NicknamesWorn(), rng);

    // The player and the menu's worm wear the saved look; the first of them lends its head's
    // property set to the tail segments.
    auto wearPlayerLook = [&] {
        if (!tailPool.HasBlock) {
            tailPool.HasBlock = true;
            if (auto* r = w->Head()->GetComponent<SpriteRenderer>())
                r->GetPropertyBlock(tailPool.TailBlock);
        }
        if (host) {
            w->Skin = host->SavedPlayerSkin();
            w->Name = host->SavedPlayerName();
        }
        // The rival branch below tests this flag, so a worm with the player's look is not
        // initialized again with a rival's length.
        w->isAI = false;
    };
    Collider* viewport = ViewportCol.get();

    if (!Player && AutoPlayer) {
        wearPlayerLook();
        Player = w;
        w->Initialize(0, viewport);
    }
    if (isIdleWorm && !IdleWorm) {
        wearPlayerLook();
        IdleWorm = root;
        w->Initialize(5000, viewport);
        w->SetLookatPoint({0.1f, -0.3f, 0});
        // The body was laid out where the worm was made; it comes along to the centre, so
        // the menu shows the worm's bent body rather than a line pulled across the arena.
        Vec3 shift = Vec3{} - root->Position();
        // The shift has to be taken before the root moves. For a worm made at (40, -25) it is
        // (-40, 25), and each tail point moves by that much.
        root->SetPosition({0, 0, 0});
        for (Vec3& p : w->TailPos) p += shift;
    }
    if (w->isAI && initLength && !Worms.empty()) {
        // The new worm is not in the list yet, so c counts those before it: the first rival finds
        // only the player, c = 1, and draws its length from slot 0.
        int c = static_cast<int>(Worms.size());
        w->Initialize(rng.Range(WormSize::GetMinSize(c - 1), WormSize::GetMaxSize(c - 1)),
                      viewport);
    }
    if (static_cast<int>(Worms.size()) < RealWormCount) Worms.push_back(w);
    return w;
}

// Spawns a rival for a given length slot. All flags are false, so the inner call neither makes it
// the player nor gives it a length, and the Initialize here is its only one. A slot at or beyond
// RealWormCount spawns nothing.
void WormManager::SpawnWorm(int prevIdx) {
    if (prevIdx >= RealWormCount) return;
    Worm* w = SpawnWorm(false, false, false);
    if (!w) return;
    Random& rng = scene().random();
    w->Initialize(rng.Range(WormSize::GetMinSize(prevIdx), WormSize::GetMaxSize(prevIdx)),
                  ViewportCol.get());
}

void WormManager::RemoveWorm(Worm* w) {
    Worms.erase(std::remove_if(Worms.begin(), Worms.end(),
                               [w](const Ref<Worm>& r) { return r.get() == w; }),
                Worms.end());
}

}  // namespace wm
