#pragma once
// The named physics layers of one scene (at most 32). The engine names two: "Default" is
// layer 0 and "Ignore Raycast" layer 2, which the default cast mask leaves out; any other
// name gets the lowest free index on first use. Each scene's physics has its own table, so a
// name registered in one scene means nothing in another.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace wm {

class Layers {
  public:
    static constexpr int kCount = 32;
    static constexpr int kDefault = 0;
    static constexpr int kIgnoreRaycast = 2;
    static constexpr uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycast);
    static constexpr uint32_t kAll = ~0u;

    Layers();
    // Index of the named layer, registering the name if it is new; -1 when all are taken.
    int NameToLayer(std::string_view name);
    // Empty for an index no name holds.
    std::string LayerToName(int layer) const;
    // The layers of the names, registering new ones as NameToLayer does.
    uint32_t GetMask(std::initializer_list<std::string_view> names);

  private:
    std::array<std::string, kCount> names_;
};

}  // namespace wm
