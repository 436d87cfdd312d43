#include "content/results_ui.hpp"

#include <string>

#include "arena/worm_manager.hpp"
#include "content/button_ui.hpp"
#include "content/ui_part.hpp"
#include "meta/game_manager.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_rect.hpp"
#include "platform/ui/ui_text.hpp"

namespace wm {

namespace {
// The results' headings share the look the arena's own headings ask for in their markup.
constexpr Color kHeadingColor{0x39 / 255.0f, 0x96 / 255.0f, 0x8E / 255.0f, 1};
constexpr int kHeadingSize = 10;
constexpr int kValueSize = 16;
constexpr Color kValueColor{0.93f, 0.96f, 1, 1};
constexpr float kPanelWidth = 380, kPanelHeight = 214;
constexpr float kCellHeight = 46;

// A label that reads `Text` again each time it is shown: the Save replay button's word on the
// last save does not outlive its results screen.
class TextOnShow final : public Cloneable<TextOnShow> {
  public:
    std::string Text;
    void OnEnable() override {
        if (Text.empty()) return;  // not set yet: the label keeps its text
        if (auto* t = object()->GetComponent<UIText>()) t->SetText(Text);
    }
};

// One box of the results: an optional heading of its own above a value text; the value may
// carry its heading in its markup instead.
UIText* BuildCell(Scene& scene, SceneObject* panel, const MenuArt& art, const char* name,
                  const char* heading, Vec2 size, Vec2 pos) {
    SceneObject* cell = scene.CreateObject(name, panel);
    AddRect(cell, {0.5f, 1}, {0.5f, 1}, size, pos);
    auto* box = cell->AddComponent<UIImage>();
    box->SetSprite(art.cell);
    box->SetSlice(kCellBorderPixels, 8);
    float top = 5;
    if (heading) {
        SceneObject* h = scene.CreateObject("Heading", cell);
        AddRect(h, {0.5f, 1}, {0.5f, 1}, {size.x - 8, 13}, {0, -top});
        AddText(h, heading, kHeadingSize, kHeadingColor, TextAlign::UpperCenter);
        top += 13;
    }
    SceneObject* v = scene.CreateObject("Value", cell);
    AddRect(v, {0.5f, 1}, {0.5f, 1}, {size.x - 8, size.y - top - 3}, {0, -top});
    UIText* t = AddText(v, "", kValueSize, kValueColor, TextAlign::UpperCenter, true);
    t->SetLineSpacing(1.05f);
    return t;
}
}  // namespace

SceneObject* BuildResultsMenu(Scene& scene, SceneObject* parent, const MenuArt& art,
                              const SpritePtr& panelSprite, WormManager& arena,
                              Game_Manager& game) {
    SceneObject* menu = scene.CreateObject("GameOverMenu", parent);
    AddFillRect(menu);
    // The match goes on behind, dimmed; the backdrop also keeps the pointer off it.
    auto* dim = menu->AddComponent<UIImage>();
    dim->SetSprite(art.white);
    dim->SetColor({0.01f, 0.02f, 0.04f, 0.5f});

    SceneObject* panel = scene.CreateObject("Panel", menu);
    AddRect(panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {kPanelWidth, kPanelHeight}, {0, 0});
    auto* bg = panel->AddComponent<UIImage>();
    bg->SetSprite(panelSprite);
    bg->SetSlice(18, 12);

    SceneObject* title = scene.CreateObject("Title", panel);
    AddRect(title, {0.5f, 1}, {0.5f, 1}, {kPanelWidth - 20, 30}, {0, -8});
    UIText* titleText = AddText(title, "GAME OVER", 20, kValueColor, TextAlign::MiddleCenter, true);
    titleText->SetShadow(true);

    // Three boxes, then two wider ones for the texts that carry their own headings.
    constexpr float row1 = -44, row2 = row1 - kCellHeight - 8;
    constexpr float small = 112, wide = 172, gap = 116;
    arena.GO_KillText =
        BuildCell(scene, panel, art, "Kills", "Kills:", {small, kCellHeight}, {-gap, row1});
    arena.GO_LengthText =
        BuildCell(scene, panel, art, "Length", "Length:", {small, kCellHeight}, {0, row1});
    arena.GO_RankText =
        BuildCell(scene, panel, art, "Rank", "Rank:", {small, kCellHeight}, {gap, row1});
    arena.GO_EstTimeText = BuildCell(scene, panel, art, "EstimatedTime", nullptr,
                                     {wide, kCellHeight}, {-wide / 2 - 4, row2});
    arena.GO_CollectedCoin = BuildCell(scene, panel, art, "CollectedCoin", nullptr,
                                       {wide, kCellHeight}, {wide / 2 + 4, row2});

    Ref<WormManager> arenaRef(&arena);
    Ref<Game_Manager> gameRef(&game);
    // The buttons' object names are what UI scripts press: keep them.
    UIButton* restart = BuildButton(scene, panel, art, "RestartButton", "Restart", kPrimaryButton,
                                    {124, 32}, {0.5f, 0}, {-70, 28});
    restart->IsDefault = true;
    restart->AddListener([arenaRef] {
        if (WormManager* a = arenaRef.get()) a->RestartGame();
    });
    UIButton* home = BuildButton(scene, panel, art, "HomeButton", "Home", kSecondaryButton,
                                 {124, 32}, {0.5f, 0}, {70, 28});
    home->AddListener([gameRef] {
        if (Game_Manager* g = gameRef.get()) g->ExitGame(true);
    });
    // Sharing is a side choice: small, in the panel's corner.
    UIButton* share = BuildButton(scene, panel, art, "ShareButton", "Share", kSecondaryButton,
                                  {64, 22}, {1, 1}, {-42, -20});
    share->AddListener([arenaRef] {
        if (WormManager* a = arenaRef.get()) a->SharePoint();
    });

    // The run so far, kept as a replay in the data folder; the label says how it went.
    UIButton* save = BuildButton(scene, panel, art, "SaveReplayButton", "Save replay",
                                 kSecondaryButton, {96, 22}, {1, 1}, {-58, -23});
    Ref<SceneObject> saveLabel(save->object()->GetChild(0));
    saveLabel->AddComponent<TextOnShow>()->Text = "Save replay";
    save->AddListener([gameRef, saveLabel] {
        Game_Manager* g = gameRef.get();
        auto show = [saveLabel](const char* text) {
            if (SceneObject* label = saveLabel.get())
                if (auto* t = label->GetComponent<UIText>()) t->SetText(text);
        };
        if (!g || !g->SaveReplayRequest) {
            show("No replay");
            return;
        }
        show("Saving...");
        g->SaveReplayRequest([show](bool saved) { show(saved ? "Saved" : "Not saved"); });
    });

    menu->SetActive(false);
    return menu;
}

}  // namespace wm
