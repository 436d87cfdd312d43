#pragma once
// The headless game with a hand on it: actions run where the program reacts to a key or a
// click (a frame hook, before the frame's simulation), and the scene's managers are at hand.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "arena/worm_manager.hpp"
#include "food/food_manager.hpp"
#include "meta/game_manager.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_pointer.hpp"
#include "platform/ui/ui_rect.hpp"
#include "support/headless_game.hpp"

namespace wm::test {

class PlayableGame : public HeadlessGame {
  public:
    // A `dataDir` given is kept (see HeadlessGame), so that a later game starts on its data.
    // With `pictures` the headless game draws its frames too (screenshots, shares); with
    // `online` it fetches from the game's server of its settings.
    explicit PlayableGame(uint64_t seed, bool touch = false,
                          const std::filesystem::path& dataDir = {}, bool pictures = false,
                          bool online = false)
        : HeadlessGame(seed, Options(/*autoplay=*/false, touch, /*bot=*/false), pictures, dataDir,
                       {}, online) {
        if (ok)
            app->AddFrameHook([this] {
                if (pending_) std::exchange(pending_, nullptr)();
            });
    }
    // Runs `action` in the next frame's hook phase, then the rest of that frame.
    void InFrame(std::function<void()> action) {
        pending_ = std::move(action);
        Frames(1);
    }
    // Waits for the start sequence and, on a first start, enters a name the way the name
    // entry does: the main menu is then shown.
    void WaitForMainMenu(const std::string& name = "Tester") {
        while (!controller().Started()) Frames(1);
        if (controller().gameData.PlayerName.empty()) controller().SetUsername(name);
    }
    // Waits for the start sequence, then starts a match the way the play button does.
    void StartMatch() {
        while (!controller().Started()) Frames(1);
        InFrame([this] { controller().PlayGame(); });
    }
    // The button named `name` under `under`, shown or not; none without one.
    static UIButton* Button(SceneObject* under, const std::string& name) {
        std::vector<UIButton*> all;
        if (under) under->GetComponentsInChildren(all, true);
        for (UIButton* b : all)
            if (b->object()->Name() == name) return b;
        return nullptr;
    }
    // A click with the mouse in its middle, as a player makes it: down in one frame, up in
    // the next.
    void Click(UIButton* b) {
        ASSERT_TRUE(b);
        ASSERT_TRUE(b->object()->ActiveInHierarchy()) << b->object()->Name();
        Vec2 c = LaidOutScreenRect(*b->object()->GetComponent<UIRect>()).Center();
        InFrame([&] {
            input().InjectMouseMove(c);
            input().InjectMouseButton(MouseButton::Left, true);
        });
        InFrame([&] { input().InjectMouseButton(MouseButton::Left, false); });
    }
    void PressKey(Key k) {
        InFrame([&] { input().InjectKey(k, true); });
        InFrame([&] { input().InjectKey(k, false); });
    }
    Input& input() { return app->input(); }
    WormManager& arena() { return *game().arena; }
    FoodManager& food() { return *game().food; }
    Game_Manager& controller() { return *game().game; }

  private:
    std::function<void()> pending_;
};

}  // namespace wm::test
