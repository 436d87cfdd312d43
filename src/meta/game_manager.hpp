#pragma once
// The application controller: owns the run's saved records and the shop's skin list, starts
// and ends matches and switches the menus.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "arena/match_host.hpp"
#include "meta/game_data.hpp"
#include "meta/prices.hpp"
#include "meta/shop_page.hpp"
#include "meta/unlock_data.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/files/preference_store.hpp"
#include "platform/math/curve.hpp"
#include "platform/render/image.hpp"
#include "platform/render/sprite.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/ui/ui_focus_navigator.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_slider.hpp"
#include "platform/ui/ui_text.hpp"
#include "worm/worm_skin.hpp"

namespace wm {

class WormManager;
class FoodManager;
class WormPreview;
class Sharing;
class RemoteVersion;
class UIButton;
class UIGridLayout;
struct FoodTheme;
class Advertisment;
class PushProvider;

// One of the pictures the arena's floor (and so the menus behind) can wear.
struct Background {
    SpritePtr Image;
    std::string Name;  // shown on its card
};

class Game_Manager final : public Cloneable<Game_Manager, MatchHost> {
  public:
    // The shop's base skins; rivals wear these (entry 0 is the plain default look).
    std::vector<std::shared_ptr<WormSkin>> WormSkins;
    std::vector<std::shared_ptr<FoodTheme>> FoodThemes;
    std::vector<Background> Backgrounds;
    // The colour editor's palette.
    std::vector<Color> TailColorsPallete;
    // The face list's section label, copied over the middle of each header row.
    Ref<SceneObject> FacesListSeparatorText;
    // The buy dialog's title and question.
    Ref<UIText> BuyHeaderInfo, BuyMenuInfo;
    // The shop's one action button under every page; child 1 of its object holds the label.
    Ref<UIButton> BuyButtonComp;
    Ref<SceneObject> BuyButton;
    // What the action button stands for when its label is hidden (the item in use, a look
    // left as it is); shown behind the label.
    Ref<UIText> BuyButtonNote;
    // The price of what the action button would buy, and where the arrows are ("3 / 11").
    Ref<UIText> BuyPriceInfo, ShopPageCounter;
    Ref<SceneObject> PageArrows;
    // The floor picture the menus show (the arena behind them) and the food template.
    Ref<SceneObject> BackgroundImage, FoodPrefab;
    Ref<WormPreview> WormPreview_Faces, WormPreview_Colorizer, WormPreview_Skin;
    Ref<UIGridLayout> EyeScrollPanel;
    // The item lists of the food, background, face and colour pages.
    Ref<SceneObject> FoodListPanel, GroundListPanel, FaceListPanel, ColorizerPanel;
    Color ShopPageActiveColor{0.22f, 0.59f, 0.56f, 1},
        ShopPageInactiveColor{0.27f, 0.32f, 0.43f, 1};
    ShopPage MainShopPage;
    Ref<WormManager> WManager;
    Ref<FoodManager> FManager;
    // Menus: full-screen panels, one shown at a time (OpenMenu hides all but one). The update
    // offer is not among them: it shows over whatever is open.
    Ref<SceneObject> LoginMenu, UpdateMenu;
    Ref<SceneObject> InGameMenu, PausedMenu, GameOverMenu, ExitMenu;
    Ref<SceneObject> ShopMenu, ShopChildMenu, BuyMenu, NotEnoughCoinMenu;
    Ref<SceneObject> SettingsMenu, MainMenu;
    // The shop's inner panels, one per tab (not among the menus: the shop switches them).
    Ref<SceneObject> ColorizerMenu, FaceMenu, FoodMenu, CoinMenu, BackgroundMenu, SkinsMenu;
    Ref<SceneObject> AdMenu_Maximum, AdMenu_Loading, AdMenu_Failed, AdMenu_Closed, AdMenu_Rewarded;
    // The coin balance readout and the player's name on the main menu.
    Ref<UIText> CoinInfo, PlayerNameInfo;
    Ref<UISlider> MusicSlider, AudioSlider;
    // Every audio source under it plays at the sound volume.
    Ref<SceneObject> SoundParent;
    // The interface's sounds: parents of one audio source per variant.
    Ref<SceneObject> UnlockSounds, RewardSounds, ClickSounds;
    // The music; its volume is the music setting.
    Ref<AudioSource> MusicBackground;
    // An icon whose colour runs through ShopColorizeGrad every two seconds while it is shown.
    Ref<UIImage> ShopColorizeIcon;
    Gradient ShopColorizeGrad;
    float ShopColorizeTick = 0;
    // Play the reward sound in the next frame (a coin advert's callback asks for it).
    bool CallRewardSound = false;
    // Moves the focus by keys and controller while a menu is shown; off during play, where
    // the keys steer the worm.
    Ref<UIFocusNavigator> Navigator;
    // Asks the program to end (the exit confirmation's Yes).
    std::function<void()> QuitRequest;
    // Asks the program to keep the run's recording up to now (the results' Save replay);
    // `done` hears whether it was saved. None: there is nothing to save.
    std::function<void(std::function<void(bool saved)> done)> SaveReplayRequest;
    // A match is in progress (from PlayGame to ExitGame).
    bool Played = false;

    // The start sequence on the controller's first frame.
    void OnStart() override;
    bool Started() const { return started_; }
    void PlayGame() override;
    void ExitGame(bool toMainMenu) override;
    void ExitGame() { ExitGame(true); }
    // Hides every menu, then shows `menu`.
    void OpenMenu(SceneObject* menu);
    // Only during a match: the arena's Paused flag and the pause menu.
    void PauseGame();
    // Only during a match: clears the arena's Paused flag (it opens no menu).
    void ResumeGame();
    // The pause menu's resume control: the match goes on under its overlay.
    void ResumeToMatch();
    void ExitApp();
    // The exit confirmation: in a match it asks whether to leave the match, otherwise
    // whether to quit the game. Yes leaves (the main menu) or quits; No goes back.
    void ConfirmExit() { OpenMenu(ExitMenu.get()); }
    void AnswerExit(bool yes);
    // A name is taken without the blanks around it; one that is empty then is refused (false)
    // and nothing changes. An accepted name is saved and the main menu opens.
    bool SetUsername(const std::string& nameText);
    // Click sounds take their variants in turn; reward and unlock sounds pick one, the second
    // twice as often as the first.
    void PlayClickSound();
    void PlayRewardSound();
    void PlayUnlockSound();
    // The menu on top now (the update offer over the others); none in a bare scene.
    const SceneObject* ShownMenu() const;
    // The back key (Escape, a controller's B or Start) went down in this frame.
    bool BackKeyDown() const;
    void OnUpdate() override;
    // The main menu was the last menu opened.
    bool InMainMenu() const { return inMainMenu_; }
    // An interface element that catches the pointer lies under the mouse or a finger.
    bool isPointerOverUI() const;

    // --- what the arena asks of the controller ---
    const std::vector<std::shared_ptr<WormSkin>>& RivalSkins() const override { return WormSkins; }
    const std::shared_ptr<WormSkin>& SavedPlayerSkin() const override {
        return gameData.PlayerSkin;
    }
    // The saved name; until one is entered the worm is called "You".
    const std::string& SavedPlayerName() const override;
    void OpenMatchMenu(MatchMenu menu) override {
        OpenMenu(menu == MatchMenu::GameOver ? GameOverMenu.get() : InGameMenu.get());
    }
    // The saved coin balance grows by `count` (it never falls below 0) and is saved.
    void AddCoin(int count) override;
    int CoinAddCount() const override { return Prices::CoinAddCount; }
    // The saved choice among FoodThemes; none when the index is out of range.
    const FoodTheme* SelectedFoodTheme() const;
    // Lets the food field look up the selected theme whenever it makes an item.
    void ServeFoodThemes(FoodManager& field);
    int Coins() const { return gameData.CoinCount; }

    // --- saved data and prices ---
    // The face pictures offered in the shop; the saved face indices point into them.
    std::vector<SpritePtr> EyeImages, MouthImages, FaceImages;
    // The saved player data, loaded (or made by the first start) at start.
    GameData gameData;
    // The price snapshot taken at start.
    std::optional<PriceData> priceData;
    // Where the saved records live; set before the start (the default keeps them in memory).
    std::shared_ptr<PreferenceStore> Store = std::make_shared<PreferenceStore>();
    // Today's date for the daily advert allowance.
    // Empty: the engine's clock, which a recorded run keeps for its replay.
    std::function<LoginTime()> Today;
    const GameUnlockData& UnlockData() const { return gameUnlockData; }
    // What the saved indices point into.
    SavedLists Lists() const;
    // Both records, when the program ends.
    void SaveAll();
    // The music and sound-effect volumes (0..1), saved.
    void SetMusicVolume(float Volume);
    void SetSoundVolume(float Volume);

    // --- the shop ---
    // Builds the item cells once, from the first cell of each list.
    void GenerateShop();
    // The tab buttons: shows `Panel` and keeps or resets the page.
    void OpenShopPanel(SceneObject* Panel);
    void NextPage();
    void PrevPage();
    // Shows only child PageIndex + StartIndex of `list` among those from StartIndex on.
    static void TogglePage(SceneObject* list, int PageIndex, int StartIndex);
    void ToggleShowArrow(bool show);
    // The action button's label, click and price for the page shown.
    void UpdateBuyButton();
    // Buys (when the price can be paid) or puts to use what the page shows.
    void ItemUseChoice();
    void SelectFace(FaceItemSelector item);
    void AddSkinColor(int ColIdx);
    void RemoveSkinColor();
    void ClearSkinColor();
    // Prices the difference between a preview's look and the saved one.
    void GetSkinUpdate(WormPreview& mainPrev);
    // The player's look: saved with its face indices, and worn by the menu's worm.
    void SetDefaultWormSkin(const WormSkin& skin);
    // A tab button's colour, kept while the pointer hovers it or presses it.
    void ColorTab(int tab, Color c);

    // --- coins for adverts (game_manager_ads.cpp) ---
    // The ad adapter.
    Ref<Advertisment> ADManager;
    // The coin tab's button: within today's allowance, asks for a video and shows how the
    // attempt ends (waiting, failed, closed, rewarded); past it, the maximum dialog.
    void WatchAdToGetCoin();
    // The waiting dialog's cancel: the attempt leaves no listener behind; back to the shop.
    void CancelWatchAd();
    // A rewarded advert counts against today's allowance (saved); the reward sound follows
    // in the next frame.
    void RewardCoinUsed();

    // --- the remote version check and nicknames ---
    std::shared_ptr<RemoteVersion> Remote;
    // What a newer version found by the check does; none opens the update offer at once.
    std::function<void()> OfferUpdate;
    void StartNicknameUpdate(Behaviour& arena) override;
    // The update offer's Later and the back key: closes it, and brings back the menu it had
    // hidden when it opened over nothing else.
    void CloseUpdateMenu();

    // --- sharing (game_manager_share.cpp) ---
    Ref<Sharing> sharing;
    // The picture the recommendation carries, painted when first shared (most runs never
    // share it), and the store page the texts point to.
    Image ShareImg;
    std::function<Image()> PaintShareImg;
    std::string RateUrl;
    // The main menu's share: ShareImg and an invitation.
    void ShareGame();
    // The results screen's: a screenshot of the frame and the player's final length.
    void SharePoint(const std::string& latestPoint) override;

    // --- links and push messages (game_manager_links.cpp) ---
    void Rate();
    void OpenPrivacyPolicy();
    // Offers the newer version (the update menu, over whatever is shown).
    void ForceUpdate();
    // The update menu's button: opens the update address as it stands now.
    void ForceUpdateLink();
    // Where ForceUpdateLink goes: the settings' address unless the version check set another.
    std::function<std::string()> UpdateLink;
    // The push-messaging service; the start subscribes the two handlers below to it.
    std::shared_ptr<PushProvider> Push;
    // Logged without the token: it identifies the device.
    void OnTokenReceived(const std::string& sender, const std::string& token);
    void OnMessageReceived(const std::string& sender, const std::string& messageFrom);

  private:
    void SubscribePush();
    void PlayFrom(SceneObject* parent, int child);
    std::vector<Ref<SceneObject>*> Menus();
    void FocusMenu(SceneObject* menu);
    // The readouts of the balance and the name.
    void ShowSavedData();
    // --- saved data and prices ---
    void LoadSavedRecords();
    GameUnlockData gameUnlockData;
    // --- the shop ---
    void TakeShopTemplates();
    void UseBackground(int p);
    void UseSkin(int p);
    void UseFood(int p);
    void ShowSelectedBackground();
    void ShowPageReadouts();
    void DressIdleWorm(const WormSkin& skin);
    SceneObject* AddFaceCell(SceneObject* list);
    void AddFaceHeader(const char* label);
    void AddFaceFiller(int cells);
    Ref<SceneObject> GroundItemPref, FaceItemPref, ColorizerItemPref, FoodItemPref;

    // The menu the update offer hid when it opened.
    Ref<SceneObject> underUpdate_;
    // The menu last named in the log; compared by address only, never reached through.
    const SceneObject* loggedMenu_ = nullptr;
    void LogShownMenu();
    bool started_ = false;
    bool inMainMenu_ = true;
};

}  // namespace wm
