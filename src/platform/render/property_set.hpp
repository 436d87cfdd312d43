#pragma once
// Per-renderer material values, filled by the game and then applied to a renderer (which
// copies them). One set can serve many renderers in turn.
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/math/color.hpp"
#include "platform/render/material.hpp"

namespace wm {

class PropertySet {
  public:
    PropertySet() = default;
    PropertySet(const PropertySet&) = default;
    // A set moved from is left empty, with no names to share.
    PropertySet(PropertySet&& o) noexcept
        : colors_(std::move(o.colors_)), tintAt_(o.tintAt_), namesId_(o.namesId_) {
        o.Clear();
    }
    PropertySet& operator=(PropertySet&& o) noexcept {
        if (this == &o) return *this;
        colors_ = std::move(o.colors_);
        tintAt_ = o.tintAt_;
        namesId_ = o.namesId_;
        o.Clear();
        return *this;
    }
    // A worm hands its set to every segment each frame it glows or waves: where the names are
    // the ones the set already holds (copied from the same list), only the colours are copied.
    PropertySet& operator=(const PropertySet& o) {
        if (this == &o) return *this;
        if (namesId_ != 0 && namesId_ == o.namesId_) {
            for (size_t i = 0; i < colors_.size(); ++i) colors_[i].second = o.colors_[i].second;
        } else {
            colors_ = o.colors_;
            namesId_ = o.namesId_;
            tintAt_ = o.tintAt_;
        }
        return *this;
    }
    void SetColor(std::string_view name, Color c) {
        for (auto& [n, v] : colors_)
            if (n == name) {
                v = c;
                return;
            }
        if (name == kTintColor) tintAt_ = static_cast<int>(colors_.size());
        colors_.emplace_back(std::string(name), c);
        namesId_ = NewNamesId();
    }
    std::optional<Color> GetColor(std::string_view name) const {
        for (const auto& [n, v] : colors_)
            if (n == name) return v;
        return std::nullopt;
    }
    // The tint a tinted material reads, without comparing names: a worm's body sets it on
    // every segment each frame it glows or waves.
    void SetTint(Color c) {
        if (tintAt_ < 0) return SetColor(kTintColor, c);
        colors_[static_cast<size_t>(tintAt_)].second = c;
    }
    std::optional<Color> Tint() const {
        if (tintAt_ < 0) return std::nullopt;
        return colors_[static_cast<size_t>(tintAt_)].second;
    }
    void Clear() {
        colors_.clear();
        tintAt_ = -1;
        namesId_ = 0;
    }
    bool Empty() const { return colors_.empty(); }
    bool operator==(const PropertySet& o) const { return colors_ == o.colors_; }

  private:
    std::vector<std::pair<std::string, Color>> colors_;
    int tintAt_ = -1;  // where kTintColor stands in colors_, if it is there
    // Names the list of names as it stands: sets that share it hold the same names in the same
    // order. A new one at every name added; 0 for no names.
    uint64_t namesId_ = 0;
    static uint64_t NewNamesId() {
        static std::atomic<uint64_t> next{0};
        return ++next;
    }
};

}  // namespace wm
