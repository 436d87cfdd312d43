#include "meta/game_manager.hpp"

#include <algorithm>
#include <cmath>

#include "arena/camera_motion.hpp"
#include "arena/worm_manager.hpp"
#include "food/food_manager.hpp"
#include "platform/input/input.hpp"
#include "platform/render/scene_draw.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/ui_pointer.hpp"

namespace wm {

// The start sequence and the flow into and out of a match.
void Game_Manager::OnStart() {
    LoadSavedRecords();
    if (WormManager* w = WManager.get()) w->Init();
    started_ = true;
}

void Game_Manager::PlayGame() {
    if (WormManager* w = WManager.get()) w->Play();
    if (FoodManager* f = FManager.get()) f->Play();
    OpenMenu(InGameMenu.get());
    Played = true;
}

void Game_Manager::ExitGame(bool toMainMenu) {
    if (WormManager* w = WManager.get()) w->Exit();
    if (FoodManager* f = FManager.get()) f->Exit();
    if (toMainMenu) {
        if (Graphics* g = scene().graphics())
            if (Camera* cam = g->MainCamera())
                if (auto* motion = cam->object()->GetComponent<CameraMotion>())
                    motion->SetDefault();
        OpenMenu(MainMenu.get());
    }
    Played = false;
}

void Game_Manager::OpenMenu(SceneObject* menu) {
    for (const Ref<SceneObject>* m : {&InGameMenu, &MainMenu, &GameOverMenu})
        if (SceneObject* o = m->get()) o->SetActive(false);
    if (menu) menu->SetActive(true);
    inMainMenu_ = menu && menu == MainMenu.get();
}

bool Game_Manager::isPointerOverUI() const {
    const Input& in = scene().input();
    if (PointerOverUI(scene(), in.MousePosition())) return true;
    for (int i = 0; i < in.TouchCount(); ++i)
        if (PointerOverUI(scene(), in.GetTouch(i).position)) return true;
    return false;
}

// --- saved data and prices ---
namespace {
// A stored record that cannot be used is kept aside by the store, which then loads its backup.
PreferenceStore::Check SavedRecordsCheck(const SavedLists& lists) {
    return [lists](const std::string& key, const std::string& text) -> std::string {
        std::string why;
        if (key == GameData().DataName()) GameData::FromJson(text, lists, &why);
        if (key == GameUnlockData::DataName) GameUnlockData::FromJson(text, lists, &why);
        return why;
    };
}
}  // namespace

// The price snapshot, the saved data or a first start with the daily advert allowance, then
// the unlocks.
void Game_Manager::LoadSavedRecords() {
    priceData = Prices::GetPriceData();
    SavedLists lists = Lists();
    Store->Load(SavedRecordsCheck(lists));
    if (gameData.LoadSavedData(*Store, lists)) {
        if (WormManager* w = WManager.get()) w->EatVolume = gameData.SoundVolume;
        gameData.GrantDailyAds(Today());
    } else {
        gameData.FirstStart(*priceData, WormSkins.empty() ? WormSkin() : *WormSkins.front(),
                            Today());
        SetMusicVolume(1);
        SetSoundVolume(1);
        gameData.SaveData(*Store);
    }
    gameUnlockData.LoadData(*Store, lists);
}

SavedLists Game_Manager::Lists() const {
    SavedLists l;
    l.Skins = WormSkins.size();
    l.Foods = FoodThemes.size();
    l.EyeImages = EyeImages;
    l.MouthImages = MouthImages;
    l.FaceImages = FaceImages;
    return l;
}

void Game_Manager::SaveAll() {
    gameData.SaveData(*Store);
    gameUnlockData.SaveData(*Store);
}

// A volume is a number from 0 to 1: anything else would be stored as a text no load accepts.
void Game_Manager::SetMusicVolume(float Volume) {
    if (!std::isfinite(Volume)) return;
    gameData.MusicVolume = std::clamp(Volume, 0.0f, 1.0f);
    gameData.SaveData(*Store);
}

void Game_Manager::SetSoundVolume(float Volume) {
    if (!std::isfinite(Volume)) return;
    gameData.SoundVolume = std::clamp(Volume, 0.0f, 1.0f);
    if (WormManager* w = WManager.get()) w->EatVolume = gameData.SoundVolume;
    gameData.SaveData(*Store);
}

void Game_Manager::AddCoin(int count) {
    long long balance = static_cast<long long>(gameData.CoinCount) + count;
    gameData.CoinCount = static_cast<int>(std::clamp<long long>(balance, 0, 0x7fffffff));
    gameData.SaveData(*Store);
}

const std::string& Game_Manager::SavedPlayerName() const {
    static const std::string kUnnamed = "You";
    return gameData.PlayerName.empty() ? kUnnamed : gameData.PlayerName;
}

void Game_Manager::ServeFoodThemes(FoodManager& field) {
    field.SelectedTheme = [self = Ref<Game_Manager>(this)]() -> const FoodTheme* {
        const Game_Manager* g = self.get();
        return g ? g->SelectedFoodTheme() : nullptr;
    };
}

const FoodTheme* Game_Manager::SelectedFoodTheme() const {
    int i = gameData.CurrentFoodType;
    if (i < 0 || i >= static_cast<int>(FoodThemes.size())) return nullptr;
    return FoodThemes[static_cast<size_t>(i)].get();
}

}  // namespace wm
