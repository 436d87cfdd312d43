// The shop: its cells, tabs and pages, the action button, buying and putting to use, the look
// editors, and the player's look on the menu's worm.
#include <algorithm>
#include <cstdlib>

#include "arena/worm_manager.hpp"
#include "food/food_records.hpp"
#include "meta/game_manager.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_grid_layout.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_rect.hpp"
#include "platform/ui/ui_text.hpp"
#include "worm/worm.hpp"
#include "worm/worm_preview.hpp"

namespace wm {

namespace {

// Yields null for a missing object, too few children or a child without a UIImage, so callers need
// just one test.
UIImage* ImageOfChild(SceneObject* o, int child) {
    if (!o || o->ChildCount() <= child) return nullptr;
    return o->GetChild(child)->GetComponent<UIImage>();
}

void ShowImage(SceneObject* o, int child, const SpritePtr& sprite) {
    if (UIImage* image = ImageOfChild(o, child)) image->SetSprite(sprite);
}

// A cell acts on its own click alone: a copy would otherwise keep its template's.
void SetClick(SceneObject* cell, std::function<void()> action) {
    auto* button = cell ? cell->GetComponent<UIButton>() : nullptr;
    if (!button) return;
    button->RemoveAllListeners();
    button->AddListener(std::move(action));
}

// Counts become signed so that they can be compared with int indexes and so that index - 1 may
// fall below zero before Wrapped brings it back.
int ListSize(size_t n) { return static_cast<int>(n); }

// Past the last item the arrows come round to the first, and back.
int Wrapped(int index, int count) {
    // An empty list gives 0 and avoids a division by zero; callers still have to check for
    // emptiness before they use the index.
    if (count <= 0) return 0;
    // In C++ the remainder keeps the sign of the dividend, hence the second step: with count 5,
    // index -1 gives -1, then 4, then 4, while index 5 gives 0, then 5, then 0.
    return ((index % count) + count) % count;
}

// The index of `sprite` in `list`, or -1.
int IndexOf(const std::vector<SpritePtr>& list, const SpritePtr& sprite) {
    // A missing sprite is never looked up, so it cannot match an empty entry of the list.
    if (!sprite) return -1;
    auto it = std::find(list.begin(), list.end(), sprite);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// A card's caption: the first text on it.
void ShowName(SceneObject* card, const std::string& name) {
    if (UIText* t = card ? card->GetComponentInChildren<UIText>(true) : nullptr) t->SetText(name);
}

SpriteRenderer* FirstSpriteRenderer(SceneObject* o) {
    return o ? o->GetComponentInChildren<SpriteRenderer>(true) : nullptr;
}

}  // namespace

// The first cell of each list is the template of the others.
void Game_Manager::TakeShopTemplates() {
    // Has to run before GenerateShop, which copies these templates and skips a section whose
    // template is null.
    auto child = [](const Ref<SceneObject>& list, int i) -> SceneObject* {
        SceneObject* l = list.get();
        return l && l->ChildCount() > i ? l->GetChild(i) : nullptr;
    };
    // Cards of the ground and food lists start at child 1, which is why TogglePage is called for
    // them with a StartIndex of 1: page p is child p + 1.
    GroundItemPref = child(GroundListPanel, 1);
    FoodItemPref = child(FoodListPanel, 1);
    FaceItemPref = child(FaceListPanel, 0);
    ColorizerItemPref = child(ColorizerPanel, 0);
}

SceneObject* Game_Manager::AddFaceCell(SceneObject* list) {
    SceneObject* tmpl = FaceItemPref.get();
    return tmpl ? scene().Instantiate(*tmpl, list) : nullptr;
}

// A blank cell: a face cell whose pictures are all see-through; it is no control.
void Game_Manager::AddFaceFiller(int cells) {
    for (int i = 0; i < cells; ++i) {
        SceneObject* cell = AddFaceCell(FaceListPanel.get());
        if (!cell) return;
        // Children 0 to 2 are the cell's pictures; GenerateShop puts an item's own picture on
        // child 2.
        for (int c = 0; c < 3; ++c)
            if (UIImage* image = ImageOfChild(cell, c)) image->SetColor(Color::Clear());
        if (auto* button = cell->GetComponent<UIButton>()) {
            button->RemoveAllListeners();
            button->SetEnabled(false);
        }
    }
}

// Six blank cells with the label over the middle of the row.
void Game_Manager::AddFaceHeader(const char* label) {
    SceneObject* list = FaceListPanel.get();
    // Counted before the fillers are added, so it is the index of the first cell of the new row.
    int first = list ? list->ChildCount() : 0;
    AddFaceFiller(6);
    const SceneObject* tmpl = FacesListSeparatorText.get();
    if (!list || !tmpl || list->ChildCount() < first + 3) return;
    // The label hangs on the third of the six cells and is then shifted right, as a row of six has
    // no cell in its middle.
    SceneObject* text = scene().Instantiate(*tmpl, list->GetChild(first + 2));
    text->SetActive(true);
    if (auto* t = text->GetComponentInChildren<UIText>(true)) t->SetText(label);
    // Half a cell plus half a gap leads from the third cell's centre to the row's middle. With
    // cells of 100 and gaps of 10 the row is 650 wide; the third centre is at 270, and 270 + 55 =
    // 325.
    float w = 0;
    if (const UIGridLayout* grid = EyeScrollPanel.get())
        w = grid->CellSize.x * 0.5f + grid->Spacing.x * 0.5f;
    if (auto* rect = text->GetComponent<UIRect>()) rect->SetAnchoredPosition({w, 0});
}

// Builds the lists once from the templates. In the ground, food, eye and colour lists the template
// itself serves as item 0 and copies are made from item 1 on. A second call would append the
// copies again.
void Game_Manager::GenerateShop() {
    Ref<Game_Manager> self(this);
    // Backgrounds: one card per picture, only the page's shown.
    if (SceneObject* tmpl = GroundItemPref.get(); tmpl && !Backgrounds.empty()) {
        ShowImage(tmpl, 0, Backgrounds[0].Image);
        for (size_t i = 1; i < Backgrounds.size(); ++i) {
            SceneObject* cell = scene().Instantiate(*tmpl, GroundListPanel.get());
            ShowImage(cell, 0, Backgrounds[i].Image);
            ShowImage(cell, 1, Backgrounds[i].Image);
            ShowName(cell, Backgrounds[i].Name);
            // Copies start hidden, since a page shows one card at a time; TogglePage turns on the
            // one wanted.
            cell->SetActive(false);
        }
    }
    // Food themes, the same way with their thumbnails.
    if (SceneObject* tmpl = FoodItemPref.get(); tmpl && !FoodThemes.empty()) {
        ShowImage(tmpl, 0, FoodThemes[0]->Thumbnail);
        for (size_t i = 1; i < FoodThemes.size(); ++i) {
            SceneObject* cell = scene().Instantiate(*tmpl, FoodListPanel.get());
            ShowImage(cell, 0, FoodThemes[i]->Thumbnail);
            ShowName(cell, FoodThemes[i]->Name);
            cell->SetActive(false);
        }
    }
    // The face list: a section per kind of picture, each starting on a row of its own.
    if (SceneObject* tmpl = FaceItemPref.get()) {
        SceneObject* list = FaceListPanel.get();
        // Builds the click action of one cell. Type and index are captured by value because the
        // action runs long after the loop variable is gone, and the Ref is checked at the click in
        // case the manager no longer exists.
        auto pick = [self](FaceSelectionType type, int i) {
            return [self, type, i] {
                if (Game_Manager* g = self.get()) {
                    g->SelectFace({type, i});
                    g->PlayClickSound();
                }
            };
        };
        // Completes the last row so that the next header begins a row of its own: 8 cells leave 2
        // over and get 4 fillers, 12 cells get none.
        auto fillRow = [this](int cells) {
            if (int c = cells % 6; c != 0) AddFaceFiller(6 - c);
        };
        AddFaceHeader("EYES");
        if (!EyeImages.empty()) {
            ShowImage(tmpl, 2, EyeImages[0]);
            // The header's six cells were appended behind the template, so it moves to index 6,
            // right after them, to be the first eye. Cells added later follow it.
            tmpl->SetSiblingIndex(6);
            SetClick(tmpl, pick(FaceSelectionType::Eye, 0));
        }
        for (int i = 1; i < ListSize(EyeImages.size()); ++i) {
            SceneObject* cell = AddFaceCell(list);
            ShowImage(cell, 2, EyeImages[static_cast<size_t>(i)]);
            SetClick(cell, pick(FaceSelectionType::Eye, i));
        }
        // The template counts as eye 0, so the number of pictures equals the number of cells in
        // this section.
        fillRow(ListSize(EyeImages.size()));
        AddFaceHeader("MOUTH");
        for (int i = 0; i < ListSize(MouthImages.size()); ++i) {
            // The template already carries the first eye's picture and click by now; ShowImage and
            // SetClick replace both on the copy. Mouths start at 0 because the template is used up
            // as an eye.
            SceneObject* cell = AddFaceCell(list);
            ShowImage(cell, 2, MouthImages[static_cast<size_t>(i)]);
            SetClick(cell, pick(FaceSelectionType::Mouth, i));
        }
        fillRow(ListSize(MouthImages.size()));
        AddFaceHeader("FACES");
        // No filling up follows this section, as no header comes after it.
        for (int i = 0; i < ListSize(FaceImages.size()); ++i) {
            SceneObject* cell = AddFaceCell(list);
            ShowImage(cell, 2, FaceImages[static_cast<size_t>(i)]);
            SetClick(cell, pick(FaceSelectionType::Face, i));
        }
    }
    // The palette: one swatch per colour, all shown.
    if (SceneObject* tmpl = ColorizerItemPref.get(); tmpl && !TailColorsPallete.empty()) {
        auto add = [self](int i) {
            return [self, i] {
                if (Game_Manager* g = self.get()) {
                    g->AddSkinColor(i);
                    g->PlayClickSound();
                }
            };
        };
        // A swatch is tinted on its own image, unlike the cards above, whose pictures are
        // children.
        if (auto* image = tmpl->GetComponent<UIImage>()) image->SetColor(TailColorsPallete[0]);
        SetClick(tmpl, add(0));
        for (int i = 1; i < ListSize(TailColorsPallete.size()); ++i) {
            SceneObject* cell = scene().Instantiate(*tmpl, ColorizerPanel.get());
            if (auto* image = cell->GetComponent<UIImage>())
                image->SetColor(TailColorsPallete[static_cast<size_t>(i)]);
            SetClick(cell, add(i));
        }
    }
    if (WormPreview* p = WormPreview_Skin.get(); p && !WormSkins.empty()) p->SetSkin(*WormSkins[0]);
}

// Hides the cards from StartIndex on and then shows one; children before StartIndex are left
// alone. PageIndex 2 with StartIndex 1 shows child 3. An index outside the list leaves the cards
// hidden.
void Game_Manager::TogglePage(SceneObject* list, int PageIndex, int StartIndex) {
    if (!list) return;
    for (int i = StartIndex; i < list->ChildCount(); ++i) list->GetChild(i)->SetActive(false);
    int shown = PageIndex + StartIndex;
    if (shown >= 0 && shown < list->ChildCount()) list->GetChild(shown)->SetActive(true);
}

void Game_Manager::ToggleShowArrow(bool show) {
    if (SceneObject* a = PageArrows.get()) a->SetActive(show);
}

// A tab's colour is its button's resting colour, so hovering and pressing keep to it.
void Game_Manager::ColorTab(int tab, Color c) {
    SceneObject* area = ShopChildMenu.get();
    // The tab buttons are the children of the shop area's first child, in the order of the tab
    // numbers that OpenShopPanel passes.
    if (!area || area->ChildCount() == 0) return;
    SceneObject* bar = area->GetChild(0);
    if (tab >= bar->ChildCount()) return;
    SceneObject* button = bar->GetChild(tab);
    if (auto* image = button->GetComponent<UIImage>()) image->SetColor(c);
    if (auto* b = button->GetComponent<UIButton>()) {
        b->NormalColor = c;
        // Hover and press shades are derived from the new colour, 15% towards white and 20%
        // towards black, so both have to be set again whenever the tab changes.
        b->HoverColor = Lerp(c, Color::White(), 0.15f);
        b->PressedColor = Lerp(c, Color::Black(), 0.2f);
    }
}

// Switches the shop to one panel: hides the others, resets the tabs, then sets page, arrows and
// tab colour for the chosen one. Tabs 0 to 5 are skins, faces, colorizer, backgrounds, foods and
// coins.
void Game_Manager::OpenShopPanel(SceneObject* Panel) {
    WormPreview* colorizer = WormPreview_Colorizer.get();
    WormPreview* faces = WormPreview_Faces.get();
    // The editor still on show passes its Tick to the other one, so that the worm goes on from the
    // same point after a switch. This must come before the panels are hidden, or neither would
    // count as active.
    if (colorizer && faces) {
        if (colorizer->object()->ActiveInHierarchy())
            faces->Tick = colorizer->Tick;
        else if (faces->object()->ActiveInHierarchy())
            colorizer->Tick = faces->Tick;
    }
    for (Ref<SceneObject>* p : {&FaceMenu, &ColorizerMenu, &FoodMenu, &BackgroundMenu, &CoinMenu})
        if (SceneObject* o = p->get()) o->SetActive(false);
    if (SceneObject* b = BuyButton.get()) b->SetActive(true);
    for (int tab = 0; tab < 6; ++tab) ColorTab(tab, ShopPageInactiveColor);
    // The skins panel is hidden apart from the rest, so that reopening it while it is shown does
    // not turn it off and on again.
    if (Panel != SkinsMenu.get())
        if (SceneObject* s = SkinsMenu.get()) s->SetActive(false);

    // The coin panel does not call ChangePage, so MainShopPage keeps the page seen before;
    // ShowPageReadouts therefore checks for this panel itself.
    if (Panel == CoinMenu.get()) {
        if (SceneObject* b = BuyButton.get()) b->SetActive(false);
        ToggleShowArrow(false);
        ColorTab(5, ShopPageActiveColor);
    } else if (Panel == BackgroundMenu.get()) {
        // The list goes back to its first card when ChangePage returns true; otherwise the card
        // shown before stays.
        if (MainShopPage.ChangePage(ShopPanelType::Background))
            TogglePage(GroundListPanel.get(), 0, 1);
        ToggleShowArrow(true);
        ColorTab(3, ShopPageActiveColor);
    } else if (Panel == FoodMenu.get()) {
        if (MainShopPage.ChangePage(ShopPanelType::Foods)) TogglePage(FoodListPanel.get(), 0, 1);
        ToggleShowArrow(true);
        ColorTab(4, ShopPageActiveColor);
    } else if (Panel == SkinsMenu.get()) {
        if (MainShopPage.ChangePage(ShopPanelType::Skins))
            if (WormPreview* p = WormPreview_Skin.get(); p && !WormSkins.empty())
                p->SetSkin(*WormSkins[static_cast<size_t>(MainShopPage.PageIndex)]);
        ToggleShowArrow(true);
        ColorTab(0, ShopPageActiveColor);
    } else if (Panel == FaceMenu.get()) {
        // The editor starts from the player's present look when ChangePage returns true; on false
        // the preview keeps the edits made so far. PlayerSkin must be set by then.
        if (MainShopPage.ChangePage(ShopPanelType::Faces) && faces)
            faces->SetSkin(*gameData.PlayerSkin);
        ToggleShowArrow(false);
        ColorTab(1, ShopPageActiveColor);
    } else if (Panel == ColorizerMenu.get()) {
        if (MainShopPage.ChangePage(ShopPanelType::Colorizer) && colorizer)
            colorizer->SetSkin(*gameData.PlayerSkin);
        ToggleShowArrow(false);
        ColorTab(2, ShopPageActiveColor);
    }
    if (Panel) Panel->SetActive(true);
    // Comes after the panel is activated, because ShowPageReadouts looks at whether CoinMenu is
    // active.
    UpdateBuyButton();
}

// Moves one item on and wraps at the end: of 3 items, index 2 leads to 0. The faces, colorizer and
// other unpaged types fall to the default and keep their index.
void Game_Manager::NextPage() {
    ShopPage& page = MainShopPage;
    switch (page.Type) {
        case ShopPanelType::Background:
            page.PageIndex = Wrapped(page.PageIndex + 1, ListSize(Backgrounds.size()));
            TogglePage(GroundListPanel.get(), page.PageIndex, 1);
            break;
        case ShopPanelType::Skins:
            page.PageIndex = Wrapped(page.PageIndex + 1, ListSize(WormSkins.size()));
            // The emptiness check is needed because Wrapped returns 0 for an empty list, and there
            // is no skin 0 to show then.
            if (WormPreview* p = WormPreview_Skin.get(); p && !WormSkins.empty())
                p->SetSkin(*WormSkins[static_cast<size_t>(page.PageIndex)]);
            break;
        case ShopPanelType::Foods:
            page.PageIndex = Wrapped(page.PageIndex + 1, ListSize(FoodThemes.size()));
            TogglePage(FoodListPanel.get(), page.PageIndex, 1);
            break;
        default:
            break;
    }
    // Lock state and price belong to the item shown, so the button has to be set up again after
    // each move.
    UpdateBuyButton();
}

// The mirror of NextPage: of 3 items, index 0 leads to -1, which Wrapped turns into 2.
void Game_Manager::PrevPage() {
    ShopPage& page = MainShopPage;
    switch (page.Type) {
        case ShopPanelType::Background:
            page.PageIndex = Wrapped(page.PageIndex - 1, ListSize(Backgrounds.size()));
            TogglePage(GroundListPanel.get(), page.PageIndex, 1);
            break;
        case ShopPanelType::Skins:
            page.PageIndex = Wrapped(page.PageIndex - 1, ListSize(WormSkins.size()));
            if (WormPreview* p = WormPreview_Skin.get(); p && !WormSkins.empty())
                p->SetSkin(*WormSkins[static_cast<size_t>(page.PageIndex)]);
            break;
        case ShopPanelType::Foods:
            page.PageIndex = Wrapped(page.PageIndex - 1, ListSize(FoodThemes.size()));
            TogglePage(FoodListPanel.get(), page.PageIndex, 1);
            break;
        default:
            break;
    }
    UpdateBuyButton();
}

// Sets up the action button anew from the page: its listeners, its label or note, and for paged
// items the TotalCost that ItemUseChoice later charges. Call it after a change of page, ownership
// or edited look.
void Game_Manager::UpdateBuyButton() {
    UIButton* button = BuyButtonComp.get();
    SceneObject* holder = nullptr;
    // The button's second child holds the label; hiding it is how the states without a price or
    // status are shown.
    if (SceneObject* b = BuyButton.get(); b && b->ChildCount() > 1) holder = b->GetChild(1);
    auto showLabel = [&](const std::string& text) {
        if (!holder) return;
        holder->SetActive(true);
        if (holder->ChildCount() > 0)
            if (auto* t = holder->GetChild(0)->GetComponent<UIText>()) t->SetText(text);
    };
    auto note = [&](const char* text) {
        if (UIText* n = BuyButtonNote.get()) n->SetText(text);
    };
    Ref<Game_Manager> self(this);
    auto openBuyMenu = [self] {
        if (Game_Manager* g = self.get()) g->OpenMenu(g->BuyMenu.get());
    };
    auto useChoice = [self] {
        if (Game_Manager* g = self.get()) g->ItemUseChoice();
    };
    if (button) {
        // Listeners add up, so the old ones go first; otherwise one click would run the actions of
        // several earlier pages. The click sound is put back at once and plays even where no
        // action follows.
        button->RemoveAllListeners();
        button->AddListener([self] {
            if (Game_Manager* g = self.get()) g->PlayClickSound();
        });
    }
    ShopPage& page = MainShopPage;
    switch (page.Type) {
        case ShopPanelType::Skins:
        case ShopPanelType::Background:
        case ShopPanelType::Foods: {
            const ItemUnlock& items = page.Type == ShopPanelType::Skins ? gameUnlockData.Skins
                                      : page.Type == ShopPanelType::Foods
                                          ? gameUnlockData.Foods
                                          : gameUnlockData.Backgrounds;
            ItemUnlockType s = items.GetLockType(page.PageIndex);
            if (s == ItemUnlockType::Selected) {
                if (holder) holder->SetActive(false);
                note("IN USE");
                // A background in use gets no action, whereas a skin or food in use goes on below
                // and can be applied again at no cost.
                if (page.Type == ShopPanelType::Background) break;
            } else {
                showLabel(items.GetLockStatus(page.PageIndex));
            }
            if (s != ItemUnlockType::Locked) {
                // An item already owned is put to use straight from the button, without the buy
                // menu, and its cost is cleared so that no price is displayed.
                if (button) button->AddListener(useChoice);
                page.TotalCost = 0;
            } else {
                // Stays null without price data, which then counts as an item without a price.
                const PriceList* prices = nullptr;
                if (priceData)
                    prices = page.Type == ShopPanelType::Skins   ? &priceData->Skins
                             : page.Type == ShopPanelType::Foods ? &priceData->Foods
                                                                 : &priceData->Backgrounds;
                std::optional<int> price =
                    prices ? PriceData::PriceOf(*prices, page.PageIndex) : std::nullopt;
                // An item without a price cannot be sold.
                if (!price) {
                    if (holder) holder->SetActive(false);
                    note("NOT FOR SALE");
                    break;
                }
                // This click takes no coins: it opens the buy menu, and the charge is left to
                // ItemUseChoice, which reads the TotalCost set here.
                if (button) button->AddListener(openBuyMenu);
                page.TotalCost = *price;
            }
            break;
        }
        case ShopPanelType::Colorizer:
        case ShopPanelType::Faces:
            // GetSkinUpdate has already set ValueChanged and TotalCost from the edited look, so
            // this branch just reads the flag and leaves the cost alone.
            if (page.ValueChanged) {
                if (button) button->AddListener(openBuyMenu);
                showLabel("Change");
            } else {
                if (holder) holder->SetActive(false);
                note(page.Type == ShopPanelType::Faces ? "PICK A NEW FACE" : "PICK NEW COLOURS");
            }
            break;
    }
    // The buy texts are fetched after the switch, once it has settled TotalCost for the item
    // shown.
    if (UIText* t = BuyMenuInfo.get()) t->SetText(page.GetBuyInfo());
    if (UIText* t = BuyHeaderInfo.get()) t->SetText(page.GetBuyTitle());
    ShowPageReadouts();
}

// Beside the action button: what it would charge, and which of how many items is shown.
void Game_Manager::ShowPageReadouts() {
    const ShopPage& page = MainShopPage;
    bool labelShown = false;
    // Reads the label's state as UpdateBuyButton has just left it, so this must run last. A hidden
    // label or a cost of 0 gives an empty price; a visible label with 2000 gives "2000 coins".
    if (SceneObject* b = BuyButton.get(); b && b->ChildCount() > 1)
        labelShown = b->GetChild(1)->ActiveSelf();
    if (UIText* price = BuyPriceInfo.get())
        price->SetText(labelShown && page.TotalCost > 0 ? std::to_string(page.TotalCost) + " coins"
                                                        : std::string());
    size_t count = page.Type == ShopPanelType::Skins        ? WormSkins.size()
                   : page.Type == ShopPanelType::Background ? Backgrounds.size()
                   : page.Type == ShopPanelType::Foods      ? FoodThemes.size()
                                                            : 0;
    const SceneObject* coins = CoinMenu.get();
    // The page type still names the earlier page while the coin panel is open, so the counter is
    // blanked by looking at the panel. The editors have a count of 0 and show none either.
    bool paged = count > 0 && !(coins && coins->ActiveSelf());
    // Indexes start at 0 but are shown from 1: index 0 of 11 reads "1 / 11".
    if (UIText* counter = ShopPageCounter.get())
        counter->SetText(paged ? std::to_string(page.PageIndex + 1) + " / " + std::to_string(count)
                               : std::string());
}

// Carries out the page's choice: uses an owned item, or charges coins first and then applies the
// item or the edited look. UpdateBuyButton or GetSkinUpdate must have set TotalCost beforehand.
void Game_Manager::ItemUseChoice() {
    ShopPage& page = MainShopPage;
    // Index and cost are read once at the start, so the steps below work with one pair even as
    // they open menus and change the page.
    int p = page.PageIndex;
    int cost = page.TotalCost;
    auto buyOrUse = [&](ItemUnlock& items, void (Game_Manager::*use)(int), bool soundFirst) {
        auto& owned = items.UnlockedItems;
        // Ownership is tested before the coins, so an owned item is applied without a charge
        // whatever the cost says.
        if (std::find(owned.begin(), owned.end(), p) != owned.end()) {
            (this->*use)(p);
        } else if (gameData.CoinCount < cost) {
            OpenMenu(NotEnoughCoinMenu.get());
        } else {
            // Having exactly the price is enough: 2000 coins for a cost of 2000 leaves 0.
            AddCoin(-cost);
            if (soundFirst) PlayUnlockSound();
            (this->*use)(p);
            if (!soundFirst) PlayUnlockSound();
            OpenMenu(ShopMenu.get());
        }
    };
    auto changeLook = [&](WormPreview* preview) {
        if (gameData.CoinCount < cost) {
            OpenMenu(NotEnoughCoinMenu.get());
            return;
        }
        AddCoin(-cost);
        PlayUnlockSound();
        if (preview) SetDefaultWormSkin(preview->Skin);
        // An edited look is none of the shop's skins, so -1 clears the selection here and the
        // index in gameData below.
        gameUnlockData.Skins.SelectedItems = -1;
        // The player now wears what the preview shows; left true, the flag would make
        // UpdateBuyButton offer the same change again.
        page.ValueChanged = false;
        gameData.CurrentSkinIdx = -1;
        OpenMenu(ShopMenu.get());
    };
    switch (page.Type) {
        case ShopPanelType::Background:
            buyOrUse(gameUnlockData.Backgrounds, &Game_Manager::UseBackground, false);
            break;
        case ShopPanelType::Skins:
            buyOrUse(gameUnlockData.Skins, &Game_Manager::UseSkin, false);
            break;
        case ShopPanelType::Foods:
            buyOrUse(gameUnlockData.Foods, &Game_Manager::UseFood, true);
            break;
        case ShopPanelType::Colorizer:
            changeLook(WormPreview_Colorizer.get());
            break;
        case ShopPanelType::Faces:
            changeLook(WormPreview_Faces.get());
            break;
    }
    page.TotalCost = 0;
    gameUnlockData.SaveData(*Store);
    // SetDefaultWormSkin has saved gameData already, but before CurrentSkinIdx was set, so this
    // second save is what stores the index.
    gameData.SaveData(*Store);
    UpdateBuyButton();
}

void Game_Manager::UseBackground(int p) {
    // ShowSelectedBackground reads the selection from gameUnlockData, so the item has to be
    // assigned before it is called.
    gameUnlockData.Backgrounds.Assign(p);
    gameData.CurrentBackground = p;
    ShowSelectedBackground();
}

// The floor wears the background in use; its tiles keep the picture's own size.
void Game_Manager::ShowSelectedBackground() {
    int p = gameUnlockData.Backgrounds.SelectedItems;
    // Without a valid selection the floor keeps the picture it has.
    if (p < 0 || p >= ListSize(Backgrounds.size())) return;
    const SpritePtr& image = Backgrounds[static_cast<size_t>(p)].Image;
    if (SceneObject* bg = BackgroundImage.get())
        if (auto* r = bg->GetComponent<SpriteRenderer>()) {
            r->SetSprite(image);
            if (image) r->SetTileSize(image->size);
        }
}

void Game_Manager::UseSkin(int p) {
    gameUnlockData.Skins.Assign(p);
    if (p >= 0 && p < ListSize(WormSkins.size()))
        SetDefaultWormSkin(*WormSkins[static_cast<size_t>(p)]);
    // Set after SetDefaultWormSkin, whose own save does not include it; the caller has to save
    // gameData afterwards, as ItemUseChoice does.
    gameData.CurrentSkinIdx = p;
}

void Game_Manager::UseFood(int p) {
    gameUnlockData.Foods.Assign(p);
    gameData.CurrentFoodType = p;
    // The choice is recorded before this check, so an index without a theme is still remembered
    // and just the material stays as it was.
    if (p < 0 || p >= ListSize(FoodThemes.size())) return;
    // The theme goes on the prefab's renderer itself, not on single pieces of food.
    if (SpriteRenderer* r = FirstSpriteRenderer(FoodPrefab.get()))
        r->SetMaterial(FoodThemes[static_cast<size_t>(p)]->Material);
}

// Tries a picture on the preview alone; the player's look changes when ItemUseChoice applies it. A
// whole face sits in the eye picture and has no mouth, so a missing MouthImage means that a whole
// face is worn.
void Game_Manager::SelectFace(FaceItemSelector item) {
    WormPreview* preview = WormPreview_Faces.get();
    if (!preview) return;
    switch (item.Type) {
        case FaceSelectionType::Eye:
            preview->SetEye(WormPreview::PictureAt(EyeImages, item.FaceIdx));
            // Going from a whole face to single eyes would leave the worm without a mouth, so the
            // player's last one is put back.
            if (!preview->Skin.MouthImage)
                preview->SetMouth(WormPreview::PictureAt(MouthImages, gameData.CurrentMouthIdx));
            break;
        case FaceSelectionType::Mouth:
            // Must be tested before SetMouth fills the mouth in: a whole face is still in the
            // eye's place here and has to give way to the player's last eyes.
            if (!preview->Skin.MouthImage)
                preview->SetEye(WormPreview::PictureAt(EyeImages, gameData.CurrentEyeIdx));
            preview->SetMouth(WormPreview::PictureAt(MouthImages, item.FaceIdx));
            break;
        case FaceSelectionType::Face:
            preview->SetFace(WormPreview::PictureAt(FaceImages, item.FaceIdx));
            break;
    }
    GetSkinUpdate(*preview);
}

void Game_Manager::AddSkinColor(int ColIdx) {
    WormPreview* preview = WormPreview_Colorizer.get();
    // An index outside the palette is ignored, and the price then stays as it was.
    if (!preview || ColIdx < 0 || ColIdx >= ListSize(TailColorsPallete.size())) return;
    preview->AddSkinColor(TailColorsPallete[static_cast<size_t>(ColIdx)]);
    GetSkinUpdate(*preview);
}

void Game_Manager::RemoveSkinColor() {
    if (WormPreview* preview = WormPreview_Colorizer.get()) {
        preview->RemoveSkinColor();
        // The look is compared and priced afresh after an edit, so taking back a colour also takes
        // back its cost.
        GetSkinUpdate(*preview);
    }
}

void Game_Manager::ClearSkinColor() {
    if (WormPreview* preview = WormPreview_Colorizer.get()) {
        preview->ClearSkinColor();
        GetSkinUpdate(*preview);
    }
}

// Prices the difference between the preview and the player's look, not the number of clicks: an
// edit that is undone costs nothing.
void Game_Manager::GetSkinUpdate(WormPreview& mainPrev) {
    const WormSkin& V = mainPrev.Skin;
    const WormSkin& P = *gameData.PlayerSkin;
    int cost = 0;
    int colorizer = priceData ? priceData->Colorizer : Prices::Colorizer;
    // Eye and mouth are charged apart. Going from eyes and mouth to a whole face changes both
    // pictures, so at 150 and 100 it costs 250.
    if (V.EyeImage != P.EyeImage) cost += priceData ? priceData->Faces : Prices::Faces;
    if (V.MouthImage != P.MouthImage) cost += priceData ? priceData->Mouth : Prices::Mouth;
    int nP = ListSize(P.Colors.size()), nV = ListSize(V.Colors.size());
    // Colours added or removed are charged by count, then the shared positions one by one. From 3
    // colours to 5 at 50 each is 2 * 50 = 100; if one of the first 3 differs too, the total is
    // 150.
    cost += std::abs(nP - nV) * colorizer;
    for (int i = 0; i < std::min(nP, nV); ++i)
        if (!(V.Colors[static_cast<size_t>(i)] == P.Colors[static_cast<size_t>(i)]))
            cost += colorizer;
    MainShopPage.TotalCost = cost;
    // Taken from the looks and not from the cost, so a change priced at 0 can still be applied.
    MainShopPage.ValueChanged = !V.IsEqual(P);
    UpdateBuyButton();
}

void Game_Manager::SetDefaultWormSkin(const WormSkin& skin) {
    // The player gets a copy, so later edits in a preview do not reach the look in use.
    gameData.PlayerSkin = std::make_shared<WormSkin>(skin);
    // Works out from the pictures which kind of look this is: an eye found in EyeImages means eyes
    // and mouth, otherwise the same picture is sought among the whole faces.
    int eye = IndexOf(EyeImages, skin.EyeImage);
    if (eye >= 0) {
        gameData.CurrentEyeIdx = eye;
        gameData.CurrentMouthIdx = IndexOf(MouthImages, skin.MouthImage);
        gameData.CurrentFaceIdx = -1;
    } else {
        // The eye and mouth indexes keep their old values here; SelectFace falls back on them when
        // the player leaves the whole face.
        gameData.CurrentFaceIdx = IndexOf(FaceImages, skin.EyeImage);
    }
    DressIdleWorm(skin);
    gameData.SaveData(*Store);
}

// The menu's worm wears the new look at once: its head, its face and each piece of its tail.
void Game_Manager::DressIdleWorm(const WormSkin& skin) {
    WormManager* arena = WManager.get();
    SceneObject* idle = arena ? arena->IdleWorm.get() : nullptr;
    Worm* worm = idle ? idle->GetComponentInChildren<Worm>(true) : nullptr;
    if (!worm) return;
    // The skin has to be in place before DressInSkin is called; the worm holds a copy of its own,
    // separate from PlayerSkin.
    worm->Skin = std::make_shared<WormSkin>(skin);
    worm->DressInSkin();
}

}  // namespace wm
