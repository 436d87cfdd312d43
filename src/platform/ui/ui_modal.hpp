#pragma once
// A modal panel: while it is shown, the controls outside it take no input and the focus
// stays inside it, so a dialog's backdrop really holds back what is under it. The panel shown
// last is the one on top. Showing it drops a focus outside it and, when the focus was shown
// (keyboard or controller use), focuses the panel's first control (in its first update) so that the
// dialog can be answered without a pointer.
//
// The back key (Escape, a controller's B) answers the top modal panel: its back listeners run
// instead of the navigator's (say, closing the dialog).
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/scene/component.hpp"

namespace wm {

class UIModal final : public Cloneable<UIModal> {
  public:
    UIModal() = default;
    UIModal(const UIModal& o) : Cloneable(o), backListeners_(o.backListeners_) {}

    void AddBackListener(std::function<void()> listener);
    bool HasBackListeners() const { return !backListeners_.empty(); }
    void Back();

    // The shown modal panel on top, if any.
    static UIModal* Top(const Scene& scene);
    // Holds back the input of this object: it lies outside the panel.
    bool Blocks(const SceneObject* o) const;

    void OnEnable() override;
    void OnUpdate() override;

  private:
    std::vector<std::function<void()>> backListeners_;
    uint64_t shownOrder_ = 0;
    bool focusInside_ = false;
};

}  // namespace wm
