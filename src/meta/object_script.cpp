/*
 * Passes the text to the first label found, or does nothing without one.
 */
#include "meta/object_script.hpp"

#include "platform/scene/scene_object.hpp"
#include "platform/ui/ui_text.hpp"

namespace wm {

void ObjectScript::SetChildText(const std::string& text) {
    if (UIText* t = object()->GetComponentInChildren<UIText>(true)) t->SetText(text);
}

}  // namespace wm
