#include "meta/game_manager.hpp"

#include <algorithm>
#include <cmath>

#include "arena/camera_motion.hpp"
#include "arena/worm_manager.hpp"
#include "food/food_manager.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/log.hpp"
#include "platform/input/input.hpp"
#include "platform/random/random.hpp"
#include "platform/render/scene_draw.hpp"
#include "platform/scene/scene.hpp"
#include "platform/time/time.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_pointer.hpp"
#include "platform/ui/ui_selectable.hpp"
#include "services/advertisment.hpp"
#include "services/remote_version.hpp"
#include "worm/worm_preview.hpp"

namespace wm {

// The start sequence: the push handlers, the shop's cell templates, the saved data (or a first
// start, which asks for a name), the volume sliders and the readouts, the unlocks and the
// background in use, the shop's cells, then the arena.
void Game_Manager::OnStart() {
    SubscribePush();
    TakeShopTemplates();
    LoadSavedRecords();
    if (UISlider* m = MusicSlider.get()) m->SetValueWithoutNotify(gameData.MusicVolume);
    if (UISlider* a = AudioSlider.get()) a->SetValueWithoutNotify(gameData.SoundVolume);
    ShowSavedData();
    gameUnlockData.LoadData(*Store, Lists());
    ShowSelectedBackground();
    GenerateShop();
    if (WormManager* w = WManager.get()) w->Init();
    if (RemoteVersion* r = Remote.get())
        r->SyncUpdate(
            [self = Ref<Game_Manager>(this)] {
                Game_Manager* g = self.get();
                if (!g) return;
                if (g->OfferUpdate)
                    g->OfferUpdate();
                else
                    g->ForceUpdate();
            },
            *this);
    started_ = true;
}

void Game_Manager::ShowSavedData() {
    if (UIText* c = CoinInfo.get()) c->SetText(std::to_string(gameData.CoinCount));
    if (UIText* n = PlayerNameInfo.get()) n->SetText(gameData.PlayerName);
}

void Game_Manager::PlayGame() {
    if (Advertisment* ads = ADManager.get()) ads->RequestInterstitialAds();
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

namespace {
bool Shown(const Ref<SceneObject>& menu) {
    const SceneObject* o = menu.get();
    return o && o->ActiveInHierarchy();
}
}  // namespace

// The menus OpenMenu switches between, in the order it hides them.
std::vector<Ref<SceneObject>*> Game_Manager::Menus() {
    return {&ShopMenu,       &InGameMenu,    &MainMenu,      &GameOverMenu,      &PausedMenu,
            &BuyMenu,        &LoginMenu,     &SettingsMenu,  &NotEnoughCoinMenu, &AdMenu_Maximum,
            &AdMenu_Loading, &AdMenu_Failed, &AdMenu_Closed, &AdMenu_Rewarded,   &ExitMenu};
}

const SceneObject* Game_Manager::ShownMenu() const {
    if (Shown(UpdateMenu)) return UpdateMenu.get();
    for (Ref<SceneObject>* m : const_cast<Game_Manager*>(this)->Menus())
        if (Shown(*m)) return m->get();
    return nullptr;
}

void Game_Manager::OpenMenu(SceneObject* menu) {
    if (menu && menu == UpdateMenu.get() && !Shown(UpdateMenu))
        underUpdate_ = const_cast<SceneObject*>(ShownMenu());
    UISelectable* focused = UISelectable::FocusedIn(scene());
    bool focusShown = focused && focused->FocusShown();
    for (Ref<SceneObject>* m : Menus())
        if (SceneObject* o = m->get()) o->SetActive(false);
    if (menu) menu->SetActive(true);
    if (menu && menu == ShopMenu.get()) {
        UpdateBuyButton();
        if (WormPreview* p = WormPreview_Colorizer.get()) p->SetSkin(*gameData.PlayerSkin);
        if (WormPreview* p = WormPreview_Faces.get()) p->SetSkin(*gameData.PlayerSkin);
    }
    inMainMenu_ = menu && menu == MainMenu.get();
    // The keys steer the worm in a match; in a menu they move the focus, and a focus the
    // keys had goes on to the new menu's first control.
    bool inMatch = !menu || menu == InGameMenu.get();
    if (UIFocusNavigator* nav = Navigator.get()) nav->SetEnabled(!inMatch);
    if (focusShown && !inMatch) FocusMenu(menu);
}

// The menu's default button takes a focus the keys carried over (so that Enter there means
// what it means with nothing focused); a menu without one gives it to its first control.
void Game_Manager::FocusMenu(SceneObject* menu) {
    std::vector<UIButton*> buttons;
    if (menu) menu->GetComponentsInChildren(buttons);
    for (UIButton* b : buttons)
        if (b->IsDefault && b->Navigable()) {
            b->Select(true);
            return;
        }
    UIFocusNavigator::FocusFirst(scene(), true);
}

void Game_Manager::CloseUpdateMenu() {
    if (SceneObject* u = UpdateMenu.get()) u->SetActive(false);
    SceneObject* under = underUpdate_.get();
    underUpdate_ = nullptr;
    if (!ShownMenu()) OpenMenu(under ? under : (Played ? InGameMenu.get() : MainMenu.get()));
}

void Game_Manager::StartNicknameUpdate(Behaviour& arena) {
    if (RemoteVersion* r = Remote.get()) r->SyncData(arena);
}

void Game_Manager::PauseGame() {
    if (!Played) return;
    if (WormManager* w = WManager.get()) w->Paused = true;
    OpenMenu(PausedMenu.get());
}

void Game_Manager::ResumeGame() {
    if (!Played) return;
    if (WormManager* w = WManager.get()) w->Paused = false;
}

void Game_Manager::ResumeToMatch() {
    if (!Played) return;
    ResumeGame();
    OpenMenu(InGameMenu.get());
}

void Game_Manager::ExitApp() {
    if (QuitRequest) QuitRequest();
}

void Game_Manager::AnswerExit(bool yes) {
    if (Played) {
        if (yes)
            ExitGame(true);
        else
            OpenMenu(PausedMenu.get());
    } else if (yes) {
        ExitApp();
    } else {
        OpenMenu(MainMenu.get());
    }
}

bool Game_Manager::SetUsername(const std::string& nameText) {
    const char* blanks = " \t";
    size_t from = nameText.find_first_not_of(blanks);
    if (from == std::string::npos) return false;
    size_t to = nameText.find_last_not_of(blanks);
    gameData.PlayerName = nameText.substr(from, to - from + 1);
    gameData.SaveData(*Store);
    ShowSavedData();
    OpenMenu(MainMenu.get());
    return true;
}

void Game_Manager::PlayFrom(SceneObject* parent, int child) {
    if (!parent || parent->ChildCount() == 0) return;
    SceneObject* o = parent->GetChild(std::clamp(child, 0, parent->ChildCount() - 1));
    if (auto* src = o->GetComponent<AudioSource>()) src->Play();
    o->SetAsLastSibling();
}

void Game_Manager::PlayClickSound() { PlayFrom(ClickSounds.get(), 0); }

void Game_Manager::PlayRewardSound() {
    PlayFrom(RewardSounds.get(), std::clamp(scene().random().Range(0, 3), 0, 1));
}

void Game_Manager::PlayUnlockSound() {
    PlayFrom(UnlockSounds.get(), std::clamp(scene().random().Range(0, 3), 0, 1));
}

bool Game_Manager::BackKeyDown() const {
    const Input& in = scene().input();
    return in.KeyDown(Key::Escape) || in.PadDown(PadButton::B) || in.PadDown(PadButton::Start);
}

// The back key answers the menu that is shown, once per frame: in a match it pauses, in the
// main menu it asks whether to quit, in the pause menu it resumes, and elsewhere it goes back
// to where the menu was opened from.
void Game_Manager::OnUpdate() {
    LogShownMenu();
    // The update offer lies over everything: the back key closes it first.
    bool back = BackKeyDown();
    if (back && Shown(UpdateMenu)) {
        CloseUpdateMenu();
        back = false;
    }
    if (UIImage* icon = ShopColorizeIcon.get(); icon && icon->object()->ActiveInHierarchy()) {
        ShopColorizeTick += scene().time().DeltaTime() * 0.5f;
        icon->SetColor(ShopColorizeGrad.Evaluate(ShopColorizeTick));
        if (ShopColorizeTick > 1) ShopColorizeTick = 0;
    }
    if (back && Played && Shown(InGameMenu)) {
        PauseGame();
        back = false;
    }
    if (CallRewardSound) {
        PlayRewardSound();
        CallRewardSound = false;
    }
    if (back && !Played && inMainMenu_ && Shown(MainMenu)) {
        OpenMenu(ExitMenu.get());
        back = false;
    }
    if (!back) return;
    if (Shown(PausedMenu))
        ResumeToMatch();
    else if (Shown(ExitMenu))
        AnswerExit(false);
    else if (Shown(AdMenu_Loading))
        CancelWatchAd();
    else if (Shown(SettingsMenu) || Shown(ShopMenu))
        OpenMenu(MainMenu.get());
    else if (Shown(BuyMenu) || Shown(NotEnoughCoinMenu) || Shown(AdMenu_Maximum) ||
             Shown(AdMenu_Loading) || Shown(AdMenu_Failed) || Shown(AdMenu_Closed) ||
             Shown(AdMenu_Rewarded))
        OpenMenu(ShopMenu.get());
}

// One line each time another menu comes up: the log tells what the player was shown, and the
// browser's smoke run follows the game through it.
void Game_Manager::LogShownMenu() {
    const SceneObject* shown = ShownMenu();
    if (shown == loggedMenu_) return;
    loggedMenu_ = shown;
    if (shown) WM_LOG_INFO("menu: %s", shown->Name().c_str());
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

// The price snapshot, then the saved data or a first start with the daily advert allowance.
// A player without a name is asked for one.
void Game_Manager::LoadSavedRecords() {
    priceData = Prices::GetPriceData();
    SavedLists lists = Lists();
    Store->Load(SavedRecordsCheck(lists));
    LoginTime today = Today ? Today() : LoginTime::Of(scene().time().Today());
    if (gameData.LoadSavedData(*Store, lists)) {
        if (WormManager* w = WManager.get()) w->EatVolume = gameData.SoundVolume;
        if (AudioSource* music = MusicBackground.get()) music->Volume = gameData.MusicVolume;
        if (gameData.PlayerName.empty()) OpenMenu(LoginMenu.get());
        gameData.GrantDailyAds(today);
    } else {
        gameData.FirstStart(*priceData, WormSkins.empty() ? WormSkin() : *WormSkins.front(), today);
        SetMusicVolume(1);
        SetSoundVolume(1);
        OpenMenu(LoginMenu.get());
        gameData.SaveData(*Store);
    }
}

SavedLists Game_Manager::Lists() const {
    SavedLists l;
    l.Skins = WormSkins.size();
    l.Foods = FoodThemes.size();
    l.Backgrounds = Backgrounds.size();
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
    if (AudioSource* music = MusicBackground.get()) music->Volume = gameData.MusicVolume;
    gameData.SaveData(*Store);
}

void Game_Manager::SetSoundVolume(float Volume) {
    if (!std::isfinite(Volume)) return;
    gameData.SoundVolume = std::clamp(Volume, 0.0f, 1.0f);
    if (WormManager* w = WManager.get()) w->EatVolume = gameData.SoundVolume;
    std::vector<AudioSource*> sources;
    if (SceneObject* p = SoundParent.get()) p->GetComponentsInChildren(sources);
    for (AudioSource* s : sources) s->Volume = gameData.SoundVolume;
    gameData.SaveData(*Store);
}

void Game_Manager::AddCoin(int count) {
    long long balance = static_cast<long long>(gameData.CoinCount) + count;
    gameData.CoinCount = static_cast<int>(std::clamp<long long>(balance, 0, 0x7fffffff));
    gameData.SaveData(*Store);
    ShowSavedData();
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
