#pragma once
// The match's pause button (on the in-game overlay) and the pause menu: resume, or leave the
// match after the exit confirmation.
#include "content/menu_panel_ui.hpp"

namespace wm {

class Game_Manager;

// `inGame` is the match's overlay; the pause menu goes under `canvas`.
void BuildPauseControls(Scene& scene, SceneObject* canvas, SceneObject* inGame,
                        const MenuLook& look, Game_Manager& game);

}  // namespace wm
