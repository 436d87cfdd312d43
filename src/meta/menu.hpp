#pragma once
// A menu panel's dark backdrop: while the menu is shown, a copy of the backdrop template sits
// directly before it among its siblings, so that it is drawn behind the menu and over
// everything else (the arena, the match's overlay) and keeps the pointer off what is under it.
#include "platform/scene/component.hpp"
#include "platform/scene/ref.hpp"
#include "platform/scene/scene_object.hpp"

namespace wm {

class Menu final : public Cloneable<Menu> {
  public:
    // The backdrop's template (kept under an inactive holder).
    Ref<SceneObject> DarkBG;

    // The backdrop copy shown now; none while the menu is hidden.
    SceneObject* Backdrop() const { return MyBG.get(); }

    void OnEnable() override;
    void OnDisable() override;

  private:
    Ref<SceneObject> MyBG;
};

}  // namespace wm
