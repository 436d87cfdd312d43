/*
 * Builds the shop's object tree and stores the pieces that change later in Game_Manager's fields:
 * the pages, previews, lists, readouts and the buy question. BuildShopFrame is the entry point; it
 * lays out the panel, the tab bar and six empty pages, then passes the pages to the builders that
 * fill them. Buying and paging are not decided here: the listeners reach Game_Manager through a
 * Ref and call its methods. Creation order matters, because it fixes the child indexes of the tab
 * bar, the card pictures and the action button's note and label.
 */
#include "content/shop_ui.hpp"

#include <string>

#include "content/arena_art.hpp"
#include "content/button_ui.hpp"
#include "content/coin_offer_ui.hpp"
#include "content/ui_part.hpp"
#include "content/worm_art.hpp"
#include "content/worm_preview_content.hpp"
#include "food/food_records.hpp"
#include "meta/game_manager.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_grid_layout.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_rect.hpp"
#include "platform/ui/ui_scroll_list.hpp"
#include "platform/ui/ui_text.hpp"
#include "worm/worm_preview.hpp"

namespace wm {

namespace {

constexpr Vec2 kPanelSize{600, 340};
// Six tabs need 6 * 92 + 5 * 4 = 572 units, which just fits the 576 of the tab bar (the panel's
// 600 less 24). A seventh tab or a wider one means changing these numbers.
constexpr float kTabWidth = 92, kTabHeight = 26, kTabGap = 4;
constexpr Vec2 kPageSize{576, 196};
// The pages sit under the tab bar; the action button under the pages.
constexpr float kPageTop = -kTabHeight - 8;
// Six rows of face cells (three sections of two) fit the page without scrolling.
constexpr float kFaceCell = 29, kFaceGap = 2;
constexpr Color kFaceCellHeadColor{0.3f, 0.78f, 0.58f, 1};
// A background card's halves keep the floor pictures' shape.
constexpr float kFloorCardHeight = 140;
constexpr float kFloorAspect = kFloorPictureAspect;
constexpr Color kCaptionColor{0.78f, 0.86f, 0.95f, 1};
constexpr Color kPriceColor{1, 0.682f, 0, 1};  // #FFAE00, as the buy question shows prices

using Action = void (Game_Manager::*)();

// The shop's balance shows what the main menu's readout shows.
class CoinMirror final : public Cloneable<CoinMirror> {
  public:
    Ref<Game_Manager> game;
    Ref<UIText> text;
    // Copies the readout's text at each update instead of formatting the balance again, so both
    // show the same string without the shop being told of a change. CoinInfo is tested too, as the
    // main menu's readout may not be set.
    void OnUpdate() override {
        const Game_Manager* g = game.get();
        UIText* t = text.get();
        if (g && t && g->CoinInfo) t->SetText(g->CoinInfo->Text());
    }
};

// Makes a secondary button that runs one parameterless Game_Manager method, passed as a member
// pointer. The listener keeps a Ref, so a click does nothing once the Ref no longer yields a
// manager.
UIButton* ActionButton(Scene& scene, SceneObject* parent, const MenuLook& look,
                       const std::string& name, const std::string& label, Vec2 size, Vec2 anchor,
                       Vec2 pos, Game_Manager& game, Action action) {
    UIButton* b =
        BuildButton(scene, parent, look.art, name, label, kSecondaryButton, size, anchor, pos);
    b->AddListener([g = Ref<Game_Manager>(&game), action] {
        if (Game_Manager* m = g.get()) (m->*action)();
    });
    return b;
}

// A page hangs from the top of the tab area, 34 units down (the tab bar's 26 and a gap of 8). The
// pages share one rectangle, so each starts inactive and BuildShopFrame switches on the first at
// the end.
SceneObject* BuildPage(Scene& scene, SceneObject* area, const MenuLook& look, const char* name) {
    SceneObject* page = scene.CreateObject(name, area);
    AddRect(page, {0.5f, 1}, {0.5f, 1}, kPageSize, {0, kPageTop});
    auto* box = page->AddComponent<UIImage>();
    box->SetSprite(look.art.cell);
    box->SetSlice(kCellBorderPixels, 10);
    page->SetActive(false);
    return page;
}

UIImage* AddPicture(SceneObject* o, const SpritePtr& sprite) {
    auto* image = o->AddComponent<UIImage>();
    image->SetSprite(sprite);
    // Pictures are decoration and must not catch the pointer, or they would take the clicks meant
    // for a button they cover.
    image->SetRaycastTarget(false);
    return image;
}

UIText* Caption(Scene& scene, SceneObject* parent, const std::string& text, int size, Vec2 anchor,
                Vec2 rectSize, Vec2 pos, Color color = kCaptionColor) {
    SceneObject* o = scene.CreateObject("Caption", parent);
    AddRect(o, anchor, anchor, rectSize, pos);
    UIText* t = AddText(o, text, size, color, TextAlign::MiddleCenter, true);
    t->SetShadow(true);
    return t;
}

// A list holder whose child 0 is the page's fixed frame and child 1 the first item's card.
SceneObject* BuildItemList(Scene& scene, SceneObject* page, const char* name) {
    SceneObject* list = scene.CreateObject(name, page);
    AddFillRect(list);
    // The frame is made here, before the caller adds its card, and that is what gives the two
    // their indexes 0 and 1.
    SceneObject* frame = scene.CreateObject("Frame", list);
    AddFillRect(frame, 8);
    return list;
}

// A background's card: the floor picture twice side by side (children 0 and 1; the picture
// repeats without a seam, so they read as one stretch of floor) in a rim, and its name.
void BuildGroundCard(Scene& scene, SceneObject* list, const MenuLook& look,
                     const Game_Manager& game) {
    SceneObject* card = scene.CreateObject("GroundItem", list);
    AddFillRect(card, 10);
    // With no backgrounds the card is still built, with an empty picture and name, so the list
    // keeps its template.
    const SpritePtr first = game.Backgrounds.empty() ? nullptr : game.Backgrounds[0].Image;
    const Vec2 half{kFloorCardHeight * kFloorAspect, kFloorCardHeight};
    // The centres lie half a picture to each side of the card's middle, so the inner edges meet
    // exactly at x = 0. The pair has to be created before the rim and the caption to stay children
    // 0 and 1.
    for (float side : {-0.5f, 0.5f}) {
        SceneObject* floor = scene.CreateObject("Floor", card);
        AddRect(floor, {0.5f, 0.5f}, {0.5f, 0.5f}, half, {side * half.x, 10});
        AddPicture(floor, first);
    }
    SceneObject* rim = scene.CreateObject("Rim", card);
    // Six units larger than the joined pictures each way, so the rim stands out by 3 on each side;
    // it shares their upward shift of 10.
    AddRect(rim, {0.5f, 0.5f}, {0.5f, 0.5f}, {half.x * 2 + 6, half.y + 6}, {0, 10});
    UIImage* r = AddPicture(rim, look.art.cell);
    r->SetSlice(kCellBorderPixels, 8);
    r->SetColor({1, 1, 1, 0.7f});
    Caption(scene, card, game.Backgrounds.empty() ? "" : game.Backgrounds[0].Name, 14, {0.5f, 0},
            {300, 20}, {0, -4});
}

// A food theme's card: its thumbnail large (child 0) on a soft disc, and its name.
void BuildFoodCard(Scene& scene, SceneObject* list, const MenuLook& look,
                   const Game_Manager& game) {
    SceneObject* card = scene.CreateObject("FoodItem", list);
    AddFillRect(card, 10);
    // Created ahead of the disc and the caption so that the thumbnail is child 0.
    SceneObject* pic = scene.CreateObject("Thumbnail", card);
    AddRect(pic, {0.5f, 0.5f}, {0.5f, 0.5f}, {104, 104}, {0, 10});
    // A theme list that is not empty must have a non-null first entry, because it is dereferenced
    // here and again for the name.
    AddPicture(pic, game.FoodThemes.empty() ? nullptr : game.FoodThemes[0]->Thumbnail);
    SceneObject* disc = scene.CreateObject("Disc", card);
    AddRect(disc, {0.5f, 0.5f}, {0.5f, 0.5f}, {140, 140}, {0, 10});
    UIImage* d = AddPicture(disc, look.art.rounded);
    // A corner of 70 is half of the 140 side, so the four rounded corners meet and the square
    // sprite shows as a circle.
    d->SetSlice(kRoundedBorderPixels, 70);
    d->SetColor({1, 1, 1, 0.06f});
    Caption(scene, card, game.FoodThemes.empty() ? "" : game.FoodThemes[0]->Name, 14, {0.5f, 0},
            {300, 20}, {0, -4});
}

// Sets three fields and leaves whatever else WormPreviewPlace holds at its defaults.
WormPreviewPlace PreviewPlace(Vec2 position, Vec2 size, float bodyWidth) {
    WormPreviewPlace p;
    p.position = position;
    p.size = size;
    p.bodyWidth = bodyWidth;
    return p;
}

void BuildSkinsPage(Scene& scene, SceneObject* page, SceneObject* templates, const WormArt& art,
                    Game_Manager& game) {
    // Takes a copy of the first skin for the preview to start with, or a default WormSkin when
    // there are none. As with the food themes, a first entry that exists must not be null.
    WormSkin first = game.WormSkins.empty() ? WormSkin() : *game.WormSkins[0];
    game.WormPreview_Skin =
        BuildWormPreview(scene, page, templates, art, first, PreviewPlace({0, 4}, {420, 110}, 40));
}

// The face list scrolls beside the preview: a grid of six columns, a section per kind.
void BuildFacePage(Scene& scene, SceneObject* page, SceneObject* templates, const MenuLook& look,
                   const WormArt& art, Game_Manager& game) {
    // PlayerSkin is dereferenced without a test, here and on the colours page, so it has to be set
    // before the shop is built. The skins page differs in falling back to a default skin.
    game.WormPreview_Faces =
        BuildWormPreview(scene, page, templates, art, *game.gameData.PlayerSkin,
                         PreviewPlace({-140, 0}, {250, 90}, 36));
    // Six cells and five gaps: 6 * 29 + 5 * 2 = 184. Six rows come to the same 184, inside the
    // window's height of 196 - 8 = 188.
    const float width = 6 * kFaceCell + 5 * kFaceGap;
    SceneObject* window = scene.CreateObject("FaceScroll", page);
    AddRect(window, {1, 0.5f}, {1, 0.5f}, {width, kPageSize.y - 8}, {-24, 0});
    auto* scroll = window->AddComponent<UIScrollList>();
    // One cell and its gap, 31 units, so a step of the wheel moves the list by a whole row.
    scroll->WheelStep = kFaceCell + kFaceGap;
    SceneObject* list = scene.CreateObject("FaceListPanel", window);
    // The content starts with no height. Its anchor and pivot are both at the top, so height added
    // later extends downwards and the first row stays in place.
    scroll->Content = AddRect(list, {0.5f, 1}, {0.5f, 1}, {width, 0}, {0, 0});
    auto* grid = list->AddComponent<UIGridLayout>();
    grid->CellSize = {kFaceCell, kFaceCell};
    grid->Spacing = {kFaceGap, kFaceGap};
    grid->Columns = 6;
    game.EyeScrollPanel = grid;
    game.FaceListPanel = list;

    // The cell template: a plate, a head and the picture on it.
    SceneObject* cell = scene.CreateObject("FaceItem", list);
    // The pivot is the cell's centre, so the shrink to PressedScale closes in on the middle and
    // not on a corner.
    AddRect(cell, {0, 1}, {0.5f, 0.5f}, {kFaceCell, kFaceCell}, {0, 0});
    SceneObject* plate = scene.CreateObject("Plate", cell);
    AddFillRect(plate);
    auto* plateImage = plate->AddComponent<UIImage>();
    plateImage->SetSprite(look.art.rounded);
    plateImage->SetSlice(kRoundedBorderPixels, 8);
    // A head seen from above, facing up, wearing the picture as the arena's heads do.
    const float head = kFaceCell - 5;
    SceneObject* disc = scene.CreateObject("Head", cell);
    AddRect(disc, {0.5f, 0.5f}, {0.5f, 0.5f}, {head, head}, {0, 0});
    UIImage* d = AddPicture(disc, look.art.rounded);
    // Half of the head's side of 29 - 5 = 24, so a corner of 12 turns the plate sprite into a
    // disc.
    d->SetSlice(kRoundedBorderPixels, head / 2);
    d->SetColor(kFaceCellHeadColor);
    SceneObject* picture = scene.CreateObject("Picture", cell);
    AddRect(picture, {0.5f, 0.5f}, {0.5f, 0.5f}, {head, head}, {0, 0});
    // The template carries no face, so its picture has no sprite yet.
    AddPicture(picture, nullptr);
    auto* button = cell->AddComponent<UIButton>();
    // The plate alone takes the hover and press colours; the head and the face on it keep theirs.
    button->TargetGraphic = plateImage;
    button->NormalColor = {0.2f, 0.25f, 0.35f, 1};
    button->HoverColor = {0.3f, 0.42f, 0.55f, 1};
    button->PressedColor = {0.15f, 0.18f, 0.26f, 1};
    button->PressedScale = 0.92f;

    // The section label, copied over each header row.
    SceneObject* label = scene.CreateObject("FacesListSeparatorText", templates);
    AddRect(label, {0.5f, 0.5f}, {0.5f, 0.5f}, {width, kFaceCell}, {0, 0});
    AddText(label, "", 13, kMenuHeadingColor, TextAlign::MiddleCenter, true);
    game.FacesListSeparatorText = label;
}

// The colour editor: the preview over the palette; each swatch appends its colour.
void BuildColorizerPage(Scene& scene, SceneObject* page, SceneObject* templates,
                        const MenuLook& look, const WormArt& art, Game_Manager& game) {
    // This preview also starts from the player's current skin, which Undo and Clear below act on
    // through Game_Manager.
    game.WormPreview_Colorizer =
        BuildWormPreview(scene, page, templates, art, *game.gameData.PlayerSkin,
                         PreviewPlace({-40, 52}, {400, 70}, 32));
    ActionButton(scene, page, look, "UndoColorButton", "Undo", {74, 26}, {1, 1}, {-56, -36}, game,
                 &Game_Manager::RemoveSkinColor);
    ActionButton(scene, page, look, "ClearColorsButton", "Clear", {74, 26}, {1, 1}, {-56, -68},
                 game, &Game_Manager::ClearSkinColor);
    const int columns = 12;
    const Vec2 cellSize{30, 30};
    const float gap = 6;
    SceneObject* palette = scene.CreateObject("ColorizerPanel", page);
    // Twelve swatches and eleven gaps make 12 * 30 + 11 * 6 = 426 across. The height of 66 is two
    // rows and one gap, so the palette has room for 24 colours; a third row would run past its
    // rectangle.
    AddRect(palette, {0.5f, 0}, {0.5f, 0}, {columns * cellSize.x + (columns - 1) * gap, 66},
            {0, 14});
    auto* grid = palette->AddComponent<UIGridLayout>();
    grid->CellSize = cellSize;
    grid->Spacing = {gap, gap};
    grid->Columns = columns;
    game.ColorizerPanel = palette;
    Caption(scene, page, "Tap colours to paint your worm, one per segment", 11, {0.5f, 0},
            {460, 14}, {0, 86}, kMenuQuietColor);

    SceneObject* swatch = scene.CreateObject("ColorizerItem", palette);
    AddRect(swatch, {0, 1}, {0.5f, 0.5f}, cellSize, {0, 0});
    auto* color = swatch->AddComponent<UIImage>();
    color->SetSprite(look.art.rounded);
    color->SetSlice(kRoundedBorderPixels, 9);
    SceneObject* ring = scene.CreateObject("Ring", swatch);
    // The negative inset makes the ring reach 2 units beyond the swatch on each side.
    AddFillRect(ring, -2);
    auto* ringImage = ring->AddComponent<UIImage>();
    ringImage->SetSprite(look.art.cell);
    ringImage->SetSlice(kCellBorderPixels, 8);
    auto* button = swatch->AddComponent<UIButton>();
    // Button states recolour the ring and leave the swatch alone. Tinting the swatch itself would
    // show the player a different colour from the one being offered.
    button->TargetGraphic = ringImage;
    button->NormalColor = {1, 1, 1, 0.35f};
    button->HoverColor = {1, 1, 1, 1};
    button->PressedColor = {0.8f, 0.8f, 0.8f, 1};
    button->PressedScale = 0.9f;
}

// Previous and next, at the two sides of a paged tab.
void BuildPageArrows(Scene& scene, SceneObject* area, const MenuLook& look, Game_Manager& game) {
    // One pair of arrows serves the paged tabs. The holder covers the same rectangle as the pages
    // but is their sibling, so it can be shown or hidden as a unit, apart from whichever page is
    // open.
    SceneObject* arrows = scene.CreateObject("PageArrows", area);
    AddRect(arrows, {0.5f, 1}, {0.5f, 1}, kPageSize, {0, kPageTop});
    ActionButton(scene, arrows, look, "PrevPageButton", "<", {34, 56}, {0, 0.5f}, {26, 6}, game,
                 &Game_Manager::PrevPage);
    ActionButton(scene, arrows, look, "NextPageButton", ">", {34, 56}, {1, 0.5f}, {-26, 6}, game,
                 &Game_Manager::NextPage);
    game.PageArrows = arrows;
}

// The action button: child 0 says what a hidden label means (the item in use), child 1 holds
// the label on its plate. The price of what it would buy shows above it.
void BuildBuyButton(Scene& scene, SceneObject* panel, const MenuLook& look, Game_Manager& game) {
    // Its width also places the price and the page counter further down, so a change here moves
    // both of them.
    const Vec2 size{160, 34};
    SceneObject* o = scene.CreateObject("BuyButton", panel);
    AddRect(o, {0.5f, 0}, {0.5f, 0.5f}, size, {0, 30});
    // The note must be made before the holder: the two are told apart by index. They fill the same
    // rectangle, so the note can be read where the label was once the holder is hidden.
    SceneObject* note = scene.CreateObject("Note", o);
    AddFillRect(note);
    game.BuyButtonNote = AddText(note, "", 13, kMenuHeadingColor, TextAlign::MiddleCenter, true);
    SceneObject* holder = scene.CreateObject("LabelHolder", o);
    AddFillRect(holder);
    auto* plate = holder->AddComponent<UIImage>();
    plate->SetSprite(look.art.rounded);
    plate->SetSlice(kRoundedBorderPixels, size.y * 0.32f);
    SceneObject* label = scene.CreateObject("Label", holder);
    AddFillRect(label);
    UIText* t = AddText(label, "BUY", 15, kPrimaryButton.label, TextAlign::MiddleCenter, true);
    t->SetShadow(true);
    // The hit area is the button's own: it takes clicks while its label is hidden too.
    auto* hit = o->AddComponent<UIImage>();
    // A clear image on the button's own object takes the pointer. The visible plate belongs to the
    // holder and would stop catching clicks when that is deactivated.
    hit->SetSprite(look.art.white);
    hit->SetColor(Color::Clear());
    auto* button = o->AddComponent<UIButton>();
    // The colours go to the plate and not to the clear hit image, which would become visible if
    // the button tinted it.
    button->TargetGraphic = plate;
    button->NormalColor = kPrimaryButton.fill;
    button->HoverColor = Lerp(kPrimaryButton.fill, Color::White(), 0.18f);
    button->PressedColor = Lerp(kPrimaryButton.fill, Color::Black(), 0.22f);
    button->PressedScale = 0.95f;
    game.BuyButton = o;
    game.BuyButtonComp = button;
    SceneObject* price = scene.CreateObject("Price", panel);
    // The left edge is pinned 160 / 2 + 12 = 92 to the right of the panel's middle, so a longer
    // price grows away from the button. It is the panel's child, so hiding or scaling the button
    // leaves it alone.
    AddRect(price, {0.5f, 0}, {0, 0.5f}, {120, 20}, {size.x / 2 + 12, 30});
    game.BuyPriceInfo = AddText(price, "", 14, kPriceColor, TextAlign::MiddleLeft, true);
    game.BuyPriceInfo->SetShadow(true);
    SceneObject* counter = scene.CreateObject("PageCounter", panel);
    // The mirror image of the price: the right edge is pinned 92 to the left of the middle and the
    // text is aligned to it.
    AddRect(counter, {0.5f, 0}, {1, 0.5f}, {120, 20}, {-size.x / 2 - 12, 30});
    game.ShopPageCounter = AddText(counter, "", 12, kMenuQuietColor, TextAlign::MiddleRight, true);
}

// The buy question: its title and text are the shop's; Yes buys, Cancel goes back.
void BuildBuyMenu(Scene& scene, SceneObject* canvas, const MenuLook& look, Game_Manager& game) {
    // The question is a menu of its own on the canvas, a sibling of ShopMenu and not part of it.
    // That is why Cancel has to open the shop again through OpenMenu.
    SceneObject* menu = BuildMenuRoot(scene, canvas, "BuyMenu", look.backdrop);
    SceneObject* panel = BuildPanel(scene, menu, look, {320, 160}, "Unlock");
    // Relies on BuildPanel making the title its first child; if that order changes, the header
    // text is looked up on the wrong object.
    game.BuyHeaderInfo = panel->GetChild(0)->GetComponent<UIText>();
    game.BuyMenuInfo =
        BuildLine(scene, panel, "BuyMenuInfo", "", 14, kMenuTextColor, {290, 44}, {0, -44});
    UIButton* cancel = BuildButton(scene, panel, look.art, "CancelBuyButton", "Cancel",
                                   kSecondaryButton, {120, 34}, {0.5f, 0}, {-68, 28});
    cancel->AddListener([g = Ref<Game_Manager>(&game)] {
        // ShopMenu is read when the button is clicked, not when the listener is made.
        if (Game_Manager* m = g.get()) m->OpenMenu(m->ShopMenu.get());
    });
    UIButton* yes = BuildButton(scene, panel, look.art, "ConfirmBuyButton", "Yes", kPrimaryButton,
                                {120, 34}, {0.5f, 0}, {68, 28});
    yes->IsDefault = true;
    yes->AddListener([g = Ref<Game_Manager>(&game)] {
        // Yes hands over to ItemUseChoice and does not close the question itself.
        if (Game_Manager* m = g.get()) m->ItemUseChoice();
    });
    game.BuyMenu = menu;
}

}  // namespace

// Call once the manager's skins, backgrounds, food themes and PlayerSkin are loaded: the first of
// each goes into the templates and previews as they are built. The tab bar comes first, then the
// pages, then their contents, since the page builders take their parent from the fields filled
// just before.
void BuildShopFrame(Scene& scene, SceneObject* canvas, const MenuLook& look, Game_Manager& game,
                    const WormArt& wormArt, SceneObject* templates) {
    SceneObject* menu = BuildMenuRoot(scene, canvas, "ShopMenu", look.backdrop);
    game.ShopMenu = menu;
    SceneObject* panel = BuildPanel(scene, menu, look, kPanelSize, "Shop");

    UIButton* back = BuildButton(scene, panel, look.art, "BackButton", "Back", kSecondaryButton,
                                 {76, 28}, {0, 1}, {52, -24});
    back->AddListener([g = Ref<Game_Manager>(&game)] {
        if (Game_Manager* m = g.get()) m->OpenMenu(m->MainMenu.get());
    });
    UIText* coins = BuildChip(scene, panel, look, "Coins", "COINS", {1, 1}, {100, 38}, {-12, -8});
    // The mirror sits on the shop's root and is given both ends here, the manager to read from and
    // the chip's text to write to.
    auto* mirror = menu->AddComponent<CoinMirror>();
    mirror->game = &game;
    mirror->text = coins;

    SceneObject* area = scene.CreateObject("ShopChildMenu", panel);
    // The area starts 52 below the panel's top and the pages 34 below that, so they run from 86 to
    // 282 of the panel's 340. That leaves 58 at the bottom, where the action button takes up 13 to
    // 47.
    AddRect(area, {0.5f, 1}, {0.5f, 1}, {kPanelSize.x - 24, kTabHeight - kPageTop + kPageSize.y},
            {0, -52});
    game.ShopChildMenu = area;
    // Made before the pages so that the tab bar is child 0 of the area.
    SceneObject* tabs = scene.CreateObject("Tabs", area);
    AddRect(tabs, {0.5f, 1}, {0.5f, 1}, {kPanelSize.x - 24, kTabHeight}, {0, 0});
    // The order of these labels is the tab index. The page table below and the ColorTab calls use
    // the same index, so a new tab needs its label, its page and kTabs changed together.
    const char* labels[] = {"Skins", "Faces", "Colours", "Backgrounds", "Foods", "Coins"};
    constexpr int kTabs = 6;
    UIButton* tabButtons[kTabs];
    for (int i = 0; i < kTabs; ++i) {
        // Spreads the tabs evenly about the middle, 96 apart: tab 0 lands at (0 - 2.5) * 96 = -240
        // and tab 5 at +240.
        float x = (static_cast<float>(i) - (kTabs - 1) / 2.0f) * (kTabWidth + kTabGap);
        tabButtons[i] =
            BuildButton(scene, tabs, look.art, std::string(labels[i]) + "Tab", labels[i],
                        kSecondaryButton, {kTabWidth, kTabHeight}, {0.5f, 0.5f}, {x, 0});
    }
    game.SkinsMenu = BuildPage(scene, area, look, "SkinsMenu");
    game.FaceMenu = BuildPage(scene, area, look, "FaceMenu");
    game.ColorizerMenu = BuildPage(scene, area, look, "ColorizerMenu");
    game.BackgroundMenu = BuildPage(scene, area, look, "BackgroundMenu");
    game.FoodMenu = BuildPage(scene, area, look, "FoodMenu");
    game.CoinMenu = BuildPage(scene, area, look, "CoinMenu");
    // Pointers to the manager's fields, in tab order. A listener captures the field and not the
    // page, so the page is looked up at the moment of the click.
    Ref<SceneObject> Game_Manager::*pages[kTabs] = {
        &Game_Manager::SkinsMenu,      &Game_Manager::FaceMenu, &Game_Manager::ColorizerMenu,
        &Game_Manager::BackgroundMenu, &Game_Manager::FoodMenu, &Game_Manager::CoinMenu};
    for (int i = 0; i < kTabs; ++i)
        tabButtons[i]->AddListener([g = Ref<Game_Manager>(&game), page = pages[i]] {
            if (Game_Manager* m = g.get()) m->OpenShopPanel((m->*page).get());
        });

    BuildSkinsPage(scene, game.SkinsMenu.get(), templates, wormArt, game);
    BuildFacePage(scene, game.FaceMenu.get(), templates, look, wormArt, game);
    BuildColorizerPage(scene, game.ColorizerMenu.get(), templates, look, wormArt, game);
    // The list goes into its field first, because the card builder on the next line takes it from
    // there as its parent.
    game.GroundListPanel = BuildItemList(scene, game.BackgroundMenu.get(), "GroundListPanel");
    BuildGroundCard(scene, game.GroundListPanel.get(), look, game);
    game.FoodListPanel = BuildItemList(scene, game.FoodMenu.get(), "FoodListPanel");
    BuildFoodCard(scene, game.FoodListPanel.get(), look, game);
    BuildPageArrows(scene, area, look, game);
    BuildBuyButton(scene, panel, look, game);
    BuildBuyMenu(scene, canvas, look, game);
    BuildCoinOffer(scene, game.CoinMenu.get(), look, game);
    // The shop opens on its first tab.
    game.SkinsMenu->SetActive(true);
    for (int i = 0; i < kTabs; ++i)
        game.ColorTab(i, i == 0 ? game.ShopPageActiveColor : game.ShopPageInactiveColor);
}

}  // namespace wm
