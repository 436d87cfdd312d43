#pragma once
// Named physics layers (at most 32). "Default" is layer 0 and "Ignore Raycast" layer 2, which
// the default cast mask leaves out; other names get the next free index on first use.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace wm {

class Layers {
  public:
    static constexpr int kDefault = 0;
    static constexpr int kIgnoreRaycast = 2;
    static constexpr uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycast);
    static constexpr uint32_t kAll = ~0u;

    // Index of the named layer, registering the name if it is new; -1 when all are taken.
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace wm
