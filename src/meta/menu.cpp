#include "meta/menu.hpp"

#include "platform/scene/scene.hpp"

namespace wm {

void Menu::OnEnable() {
    if (MyBG || !DarkBG) return;
    SceneObject* self = object();
    SceneObject* bg = scene().Instantiate(*DarkBG, self->Parent());
    bg->SetName(self->Name() + "Backdrop");
    bg->SetActive(true);
    // Taking the menu's own place moves the menu one step on: the backdrop is drawn first.
    bg->SetSiblingIndex(self->SiblingIndex());
    MyBG = bg;
}

void Menu::OnDisable() {
    if (SceneObject* bg = MyBG.get()) {
        // Hidden at once: the menu may come back in this frame, before the copy is gone.
        bg->SetActive(false);
        scene().Destroy(bg);
    }
    MyBG = Ref<SceneObject>();
}

}  // namespace wm
