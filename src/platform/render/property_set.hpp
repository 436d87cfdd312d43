#pragma once
// Per-renderer material values, filled by the game and then applied to a renderer (which
// copies them). One set can serve many renderers in turn.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/math/color.hpp"

namespace wm {

class PropertySet {
  public:
    void SetColor(std::string_view name, Color c) {
        for (auto& [n, v] : colors_)
            if (n == name) {
                v = c;
                return;
            }
        colors_.emplace_back(std::string(name), c);
    }
    std::optional<Color> GetColor(std::string_view name) const {
        for (const auto& [n, v] : colors_)
            if (n == name) return v;
        return std::nullopt;
    }
    void Clear() { colors_.clear(); }
    bool Empty() const { return colors_.empty(); }
    bool operator==(const PropertySet&) const = default;

  private:
    std::vector<std::pair<std::string, Color>> colors_;
};

}  // namespace wm
