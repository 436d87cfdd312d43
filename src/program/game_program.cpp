#include "program/game_program.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <system_error>
#include <utility>

#include "arena/camera_motion.hpp"
#include "arena/worm_manager.hpp"
#include "arena/worm_name.hpp"
#include "content/worm_preview_content.hpp"
#include "food/food_manager.hpp"
#include "meta/game_manager.hpp"
#include "platform/app/app.hpp"
#ifdef __EMSCRIPTEN__
#include "platform/app/browser_download.hpp"
#endif
#include "platform/core/log.hpp"
#include "platform/input/input.hpp"
#include "platform/render/scene_draw.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/ui_text.hpp"
#include "program/recorded_run.hpp"
#include "services/advertisment.hpp"
#include "services/remote_version.hpp"
#include "services/sharing.hpp"
#include "services/social.hpp"
#include "worm/worm.hpp"

namespace wm {

namespace {

// Food items in play that the main camera shows.
int FoodsInView(const FoodManager& food, const Camera& cam) {
    int n = 0;
    for (const auto* list : {&food.Foods, &food.MiscFood})
        for (const Ref<SceneObject>& r : *list) {
            const SceneObject* item = r.get();
            if (!item) continue;
            Vec3 v = cam.WorldToViewportPoint(item->Position());
            n += v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1 ? 1 : 0;
        }
    return n;
}

}  // namespace

GameProgram::GameProgram(App& app, GameOptions options)
    : app_(app), options_(std::move(options)), matchLoop_(options_.autoplay && options_.bot) {
    // The services' settings: the scene's adverts and links read them.
    MSocial::Use(LoadServiceSettings(app.dataDir()));
    scene_ = BuildGameScene(app.scene(), app.graphics().backend(), options_.touch);
    // The ranked list holds the player and its rivals.
    if (WormManager* arena = scene_.arena.get()) arena->RealWormCount = options_.rivals + 1;
    // The joystick wants fingers; on a desktop the mouse plays them.
    if (options_.touch) app.input().SetMouseAsTouch(true);
    // The pilot: the player's worm follows the pointer it moves. In a replay its pointer moves
    // come from the recording.
    if (options_.bot && !app.Replaying())
        pilot_ = std::make_unique<BotPilot>(app.scene(), app.input(), scene_.arena, scene_.food,
                                            scene_.camera);
    debugView_ = std::make_unique<DebugView>(app.graphics(), scene_.arena);
    // The worm preview, shown on the main menu's empty upper half.
    if (options_.menuPreview && scene_.game && scene_.game->MainMenu) {
        WormPreviewPlace place;
        place.anchor = {0.5f, 1};
        place.position = {0, -80};
        place.size = {300, 90};
        BuildWormPreview(app.scene(), scene_.game->MainMenu.get(), scene_.templates.get(),
                         scene_.wormArt, *scene_.game->gameData.PlayerSkin, place);
    }
    // The game's server: the version check and more nicknames, started by the first frame.
    if (Game_Manager* game = scene_.game.get()) {
        // The fetched nicknames gather here and join the rivals' list between frames.
        fetchedNames_ = WormName::Names();
        fetchedJoined_ = fetchedNames_.size();
        const ServiceSettings& s = MSocial::Settings();
        RemoteVersionSettings remote;
        remote.RSAKey = s.RSAKey;
        remote.Encrypted = s.Encrypted;
        remote.UpdateLink = s.UpdateLink;
        remote.appVersion = s.VersionText();
        // A replay takes its nicknames from the file, never from the server.
        remote.offline = options_.offline || app.Replaying();
        game->Remote = std::make_shared<RemoteVersion>(
            std::move(remote), RemoteVersionTargets{&fetchedNames_, &WormName::UpdateLink()});
    }
    // Saved data: the records live in the data folder and are saved once more at the end.
    if (Game_Manager* game = scene_.game.get()) {
        // The exit confirmation's Yes ends the program.
        game->QuitRequest = [&app] { app.RequestQuit(); };
        game->SaveReplayRequest = [this](std::function<void(bool)> done) {
            SaveReplay(std::move(done));
        };
        game->Store = std::make_shared<PreferenceStore>(RecordsDir() + "/" + kPreferencesFile);
        app.AddExitHook([this] {
            if (Game_Manager* g = scene_.game.get(); g && g->Started()) g->SaveAll();
        });
    }
    // The UI script's hook goes first: its input is this frame's input for everything else.
    if (options_.uiScript) {
        uiScript_ = std::make_unique<UiScriptRunner>(app, std::move(*options_.uiScript));
        options_.uiScript.reset();
        app.AddFrameHook([this] { uiScript_->Step(); });
    }
    // The program's options: read now, so the first frame already steers as they say.
    if (WormManager* arena = scene_.arena.get())
        settings_ = std::make_unique<ProgramSettings>(RecordsDir(), *arena, options_.steering);
    FollowNicknames();
    FollowUpdateOffer();
    app.AddFrameHook([this] { OnFrame(); });
    app.AddStats([this](nlohmann::ordered_json& j) {
        WormManager* arena = scene_.arena.get();
        std::vector<Worm*> worms;
        app_.scene().FindAll(worms);
        int visible = 0;
        for (Worm* w : worms) visible += w->Visible ? 1 : 0;
        int ranked = 0;
        if (arena)
            for (auto& w : arena->Worms) ranked += w ? 1 : 0;
        Worm* player = arena ? arena->PlayerWorm() : nullptr;
        j["worms"] = worms.size();
        j["ranked"] = ranked;
        j["near_worms"] = arena ? arena->NearWorms.size() : 0;
        j["visible_worms"] = visible;
        j["active_tail_segments"] = arena ? arena->tailPool.ActiveTails.size() : 0;
        j["pool_segments"] = arena && arena->tailPool.InactiveTailParent
                                 ? arena->tailPool.InactiveTailParent->ChildCount()
                                 : 0;
        j["player_alive"] = player != nullptr;
        j["player_length"] = player ? player->Length : 0;
        j["player_tail_positions"] = player ? player->TailPos.size() : 0;
        j["camera_half_height"] = scene_.camera ? scene_.camera->OrthographicSize() : 0.0f;
        FoodManager* food = scene_.food.get();
        auto alive = [](const std::vector<Ref<SceneObject>>& v) {
            int n = 0;
            for (auto& r : v) n += r ? 1 : 0;
            return n;
        };
        j["foods"] = food ? alive(food->Foods) : 0;
        j["misc_foods"] = food ? alive(food->MiscFood) : 0;
        j["food_groups"] = food ? food->FoodGroups.size() : 0;
        j["food_pool"] =
            food && food->InactiveFoodParent ? food->InactiveFoodParent->ChildCount() : 0;
        j["corpse_pool"] =
            food && food->InactiveCorpseParent ? food->InactiveCorpseParent->ChildCount() : 0;
        j["player_eaten"] = player ? player->EatenCount : 0;
        j["markers"] = food ? food->ConsumePoints.size() : 0;
        j["foods_in_view"] = food && scene_.camera ? FoodsInView(*food, *scene_.camera) : 0;
        float zMax = 0;
        for (Worm* w : worms) zMax = std::max(zMax, std::fabs(w->Head()->Position().z));
        j["worm_z_max"] = zMax;

        // The match as a game: deaths, ranks, potions, the map and the results.
        j["deaths"] = arena ? arena->DeathCount : 0;
        j["player_kills"] = player ? player->KillCount : 0;
        nlohmann::ordered_json rows = nlohmann::ordered_json::array();
        if (arena)
            for (const LeaderboardRowTexts& row : arena->LeaderboardRows())
                rows.push_back({row.RankAndName, row.Length});
        j["leaderboard"] = rows;
        j["player_rank"] = arena ? arena->leaderboard.LatestPlayerRank : 0;
        nlohmann::ordered_json potions = nlohmann::ordered_json::array();
        if (player) {
            const WormPotions& p = player->potions;
            for (auto [on, name] :
                 {std::pair{p.MagnetFood, "MagnetFood"}, std::pair{p.SpeedBoost, "SpeedBoost"},
                  std::pair{p.ZoomOut, "ZoomOut"}, std::pair{p.MultiplyPoint, "MultiplyPoint"}})
                if (on) potions.push_back(name);
        }
        j["potions_active"] = potions;
        j["corpse_groups"] = arena ? arena->Corpses.size() : 0;
        j["map_dots"] = food ? food->MapDotCount() : 0;
        j["death_marks"] = food ? food->DeathMarkCount() : 0;
        const MatchResults* results = arena ? &arena->lastResults : nullptr;
        j["game_over"] = results && results->MatchesEnded > 0;
        if (results && results->MatchesEnded > 0)
            j["results"] = {results->Kills, results->Length, results->Rank, results->EstimatedTime,
                            results->CollectedCoin};
        else
            j["results"] = nlohmann::ordered_json::array();
        j["matches"] = MatchesStarted();
        j["corpses_eaten"] = arena ? arena->CorpsesEaten : 0;

        // Saved data: the balance, the name, the look and the unlocks, and where they live.
        const Game_Manager* game = scene_.game.get();
        j["coins"] = game ? game->Coins() : 0;
        j["player_name"] = game ? game->gameData.PlayerName : std::string();
        j["skin_index"] = game ? game->gameData.CurrentSkinIdx : 0;
        j["unlocks"] = game ? game->UnlockData().ToJson() : nlohmann::ordered_json::object();
        j["store_file"] = game ? game->Store->Path() : std::string();
        // The program's options.
        j["steering"] = SteeringModeName(arena ? arena->Steering() : SteeringMode{});
        // Menus: the one shown.
        const SceneObject* menu = game ? game->ShownMenu() : nullptr;
        j["menu"] = menu ? menu->Name() : std::string();
        // Coins for adverts: today's allowance and the rewarded-video channel.
        j["ads_chance"] = game ? game->gameData.AdsChance : 0;
        const Advertisment* ads = game ? game->ADManager.get() : nullptr;
        j["ad_state"] = ads ? RewardedVideoStateName(ads->State()) : "none";
        // The game's server: the nickname list, the update address, how the check went.
        j["names"] = WormName::Names().size();
        j["update_link"] = WormName::UpdateLink();
        const RemoteVersion* remote = game ? game->Remote.get() : nullptr;
        j["remote"] = remote ? RemoteStateText(*remote) : "off";
        // Sharing: the picture the last share wrote.
        const Sharing* sharing = game ? game->sharing.get() : nullptr;
        if (sharing && !sharing->LastFile().empty())
            j["share_file"] = sharing->LastFile();
        else
            j["share_file"] = nullptr;
    });
}

// Named by the day and the match's length, in the data folder's replays/.
void GameProgram::SaveReplay(std::function<void(bool)> done) {
    std::error_code ec;
    const std::filesystem::path dir = std::filesystem::path(app_.dataDir()) / "replays";
    std::filesystem::create_directories(dir, ec);
    CalendarDate d = app_.time().Today();
    const WormManager* arena = scene_.arena.get();
    int seconds = arena ? static_cast<int>(arena->EstimatedTime) : 0;
    char stem[64];
    std::snprintf(stem, sizeof stem, "replay-%04d-%02d-%02d-%ds", d.year, d.month, d.day, seconds);
    std::filesystem::path path = dir / (std::string(stem) + ".wmr");
    for (int n = 2; std::filesystem::exists(path, ec); ++n)
        path = dir / (std::string(stem) + "-" + std::to_string(n) + ".wmr");
#ifdef __EMSCRIPTEN__
    // A page has no folder the player can open: the copy goes to the browser's downloads too.
    app_.SaveRecordingCopy(
        path.string(), [path, done = std::move(done)](bool saved, const std::string&) {
            std::string why;
            if (saved && !DownloadToBrowser(path.string(), path.filename().string(),
                                            "application/octet-stream", &why)) {
                WM_LOG_WARN("replay: %s", why.c_str());
                saved = false;
            }
            if (saved) WM_LOG_INFO("replay: %s downloaded", path.filename().c_str());
            if (done) done(saved);
        });
#else
    app_.SaveRecordingCopy(path.string(), [done = std::move(done)](bool saved, const std::string&) {
        if (done) done(saved);
    });
#endif
}

std::string GameProgram::RecordsDir() const {
    return options_.recordsDir.empty() ? app_.dataDir() : options_.recordsDir;
}

// The version check's answer is an outside value too, and it opens a menu: it is taken at the
// start of the frame after it arrives, where a recording notes it and a replay repeats it.
void GameProgram::FollowUpdateOffer() {
    Game_Manager* game = scene_.game.get();
    if (!game) return;
    if (app_.Replaying()) {
        app_.OnReplayedText(kUpdateOfferNote, [this](const std::string& link) {
            WormName::UpdateLink() = link;
            if (Game_Manager* g = scene_.game.get()) g->ForceUpdate();
        });
        return;
    }
    game->OfferUpdate = [this] { updateOffered_ = true; };
}

void GameProgram::TakeUpdateOffer() {
    if (!updateOffered_) return;
    updateOffered_ = false;
    if (app_.recording()) app_.NoteText(kUpdateOfferNote, WormName::UpdateLink());
    if (Game_Manager* game = scene_.game.get()) game->ForceUpdate();
}

// The nickname list is an outside value (a server may send more): the names fetched join it
// at the start of a frame, a recording notes it at the start and whenever it changes, and a
// replay puts each noted list in place at its frame.
void GameProgram::FollowNicknames() {
    if (app_.Replaying()) {
        app_.OnReplayedText(kNicknamesNote, [](const std::string& text) {
            if (std::optional<std::vector<std::string>> names = NicknamesFromText(text))
                WormName::Names() = std::move(*names);
            else
                WM_LOG_WARN(
                    "the recording's nickname list cannot be read; the list in force stays");
        });
        return;
    }
    // Only what the fetch added since the last frame joins the list.
    std::vector<std::string>& names = WormName::Names();
    for (; fetchedJoined_ < fetchedNames_.size(); ++fetchedJoined_)
        names.push_back(fetchedNames_[fetchedJoined_]);
    if (!app_.recording() || WormName::Names() == nicknamesNoted_) return;
    nicknamesNoted_ = WormName::Names();
    app_.NoteText(kNicknamesNote, NicknamesText(nicknamesNoted_));
}

void GameProgram::OnFrame() {
    if (!app_.Replaying()) {
        FollowNicknames();
        TakeUpdateOffer();
    }
    Game_Manager* game = scene_.game.get();
    WormManager* arena = scene_.arena.get();
    if (!game || !arena) return;
    // A match asked for on the command line starts once every first-frame call has run.
    if (!started_ && game->Started()) {
        started_ = true;
        if (options_.autoplay) game->PlayGame();
    }
    Input& in = app_.input();
    if (in.KeyDown(Key::F3)) debugView_->Toggle();
    // The pilot and the run's matches: the results may send the run on to the next match,
    // and the pilot then lets go rather than play on.
    matchLoop_.Update(*arena, *game, app_.scene().time().DeltaTime());
    if (pilot_) pilot_->Fly();
}

int GameProgram::MatchesStarted() {
    if (const WormManager* arena = scene_.arena.get()) matchLoop_.NoteMatch(*arena);
    return matchLoop_.Matches();
}

}  // namespace wm
