#include "meta/game_manager.hpp"

#include <algorithm>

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

void Game_Manager::AddCoin(int count) { coins_ = std::max(0, coins_ + count); }

void Game_Manager::ServeFoodThemes(FoodManager& field) {
    field.SelectedTheme = [self = Ref<Game_Manager>(this)]() -> const FoodTheme* {
        const Game_Manager* g = self.get();
        return g ? g->SelectedFoodTheme() : nullptr;
    };
}

const FoodTheme* Game_Manager::SelectedFoodTheme() const {
    int i = CurrentFoodType;
    if (i < 0 || i >= static_cast<int>(FoodThemes.size())) return nullptr;
    return FoodThemes[static_cast<size_t>(i)].get();
}

}  // namespace wm
