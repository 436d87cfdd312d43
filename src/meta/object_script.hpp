#pragma once
// A small helper for controls: sets the text of the first UI text on its own object or below
// it (say, a button's label).
#include <string>

#include "platform/scene/component.hpp"

namespace wm {

class ObjectScript final : public Cloneable<ObjectScript> {
  public:
    void SetChildText(const std::string& text);
};

}  // namespace wm
