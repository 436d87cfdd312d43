#include "content/settings_ui.hpp"

#include <cmath>
#include <functional>
#include <string>

#include "content/button_ui.hpp"
#include "content/ui_part.hpp"
#include "meta/game_manager.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_rect.hpp"
#include "platform/ui/ui_slider.hpp"
#include "platform/ui/ui_text.hpp"

namespace wm {

namespace {

constexpr float kTrackWidth = 160, kTrackHeight = 12, kHandleSide = 22;

std::string Percent(float v) {
    return std::to_string(static_cast<int>(std::lround(v * 100))) + "%";
}

// A volume row follows its slider, whoever set it (the start sets it without its listeners):
// the level in per cent, and the keyboard focus as a bright ring around the row (a slider has
// no hover look of its own).
class VolumeRowLook final : public Cloneable<VolumeRowLook> {
  public:
    Ref<UISlider> slider;
    Ref<SceneObject> ring;
    Ref<UIText> level;
    void OnUpdate() override {
        UISlider* s = slider.get();
        if (SceneObject* r = ring.get()) r->SetActive(s && s->FocusShown());
        if (UIText* t = level.get(); t && s) t->SetText(Percent(s->Value()));
    }
};

UISlider* BuildVolumeRow(Scene& scene, SceneObject* panel, const MenuLook& look,
                         const std::string& name, float y,
                         const std::function<void(Game_Manager&, float)>& apply,
                         Game_Manager& game) {
    SceneObject* row = scene.CreateObject(name + "Row", panel);
    AddRect(row, {0.5f, 1}, {0.5f, 1}, {316, 36}, {0, y});
    SceneObject* ring = scene.CreateObject("FocusRing", row);
    AddFillRect(ring);
    auto* ringImage = ring->AddComponent<UIImage>();
    ringImage->SetSprite(look.art.rounded);
    ringImage->SetSlice(kRoundedBorderPixels, 10);
    ringImage->SetColor({0.22f, 0.59f, 0.56f, 0.35f});
    ringImage->SetRaycastTarget(false);
    ring->SetActive(false);

    SceneObject* label = scene.CreateObject("Label", row);
    AddRect(label, {0, 0.5f}, {0, 0.5f}, {80, 30}, {14, 0});
    AddText(label, name, 14, kMenuTextColor, TextAlign::MiddleLeft, true);

    SceneObject* track = scene.CreateObject(name + "Slider", row);
    AddRect(track, {0.5f, 0.5f}, {0.5f, 0.5f}, {kTrackWidth, kTrackHeight}, {8, 0});
    auto* trackImage = track->AddComponent<UIImage>();
    trackImage->SetSprite(look.art.cell);
    trackImage->SetSlice(kCellBorderPixels, kTrackHeight / 2);
    SceneObject* fill = scene.CreateObject("Fill", track);
    AddFillRect(fill);
    auto* fillImage = fill->AddComponent<UIImage>();
    fillImage->SetSprite(look.art.rounded);
    fillImage->SetSlice(kRoundedBorderPixels, kTrackHeight / 2);
    fillImage->SetColor(kPrimaryButton.fill);
    fillImage->SetFillMethod(FillMethod::Horizontal);
    fillImage->SetRaycastTarget(false);
    SceneObject* handle = scene.CreateObject("Handle", track);
    UIRect* handleRect =
        AddRect(handle, {0, 0.5f}, {0.5f, 0.5f}, {kHandleSide, kHandleSide}, {0, 0});
    auto* handleImage = handle->AddComponent<UIImage>();
    handleImage->SetSprite(look.art.rounded);
    handleImage->SetSlice(kRoundedBorderPixels, kHandleSide / 2);
    handleImage->SetColor(kMenuTextColor);
    handleImage->SetRaycastTarget(false);

    auto* slider = track->AddComponent<UISlider>();
    slider->FillGraphic = fillImage;
    slider->HandleRect = handleRect;
    slider->KeyStep = 0.1f;

    SceneObject* value = scene.CreateObject("Value", row);
    AddRect(value, {1, 0.5f}, {1, 0.5f}, {50, 30}, {-12, 0});
    UIText* valueText = AddText(value, "", 13, kMenuQuietColor, TextAlign::MiddleRight, true);
    auto* rowLook = row->AddComponent<VolumeRowLook>();
    rowLook->slider = slider;
    rowLook->ring = ring;
    rowLook->level = valueText;
    slider->AddListener([g = Ref<Game_Manager>(&game), apply](float v) {
        if (Game_Manager* m = g.get()) apply(*m, v);
    });
    return slider;
}

}  // namespace

void BuildSettingsMenu(Scene& scene, SceneObject* canvas, const MenuLook& look,
                       Game_Manager& game) {
    SceneObject* menu = BuildMenuRoot(scene, canvas, "SettingsMenu", look.backdrop);
    game.SettingsMenu = menu;
    SceneObject* panel = BuildPanel(scene, menu, look, {340, 200}, "Settings");
    game.MusicSlider = BuildVolumeRow(
        scene, panel, look, "Music", -48, [](Game_Manager& g, float v) { g.SetMusicVolume(v); },
        game);
    game.AudioSlider = BuildVolumeRow(
        scene, panel, look, "Sounds", -90, [](Game_Manager& g, float v) { g.SetSoundVolume(v); },
        game);
    UIButton* back = BuildButton(scene, panel, look.art, "BackButton", "Back", kPrimaryButton,
                                 {140, 34}, {0.5f, 0}, {0, 30});
    back->IsDefault = true;
    back->AddListener([g = Ref<Game_Manager>(&game)] {
        if (Game_Manager* m = g.get()) m->OpenMenu(m->MainMenu.get());
    });
}

}  // namespace wm
