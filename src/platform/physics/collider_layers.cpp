/*
 * Maps layer names to indices 0 to 31 and packs indices into bit masks. An empty string in the
 * table marks a free index, so looking up an unknown name claims one.
 */
#include "platform/physics/collider_layers.hpp"

namespace wm {

Layers::Layers() {
    names_[kDefault] = "Default";
    names_[kIgnoreRaycast] = "Ignore Raycast";
}

int Layers::NameToLayer(std::string_view name) {
    // An empty name would otherwise match the first free entry.
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i)
        if (names_[static_cast<size_t>(i)] == name) return i;
    // Runs only after the whole table has missed, since a match may sit above a free index.
    for (int i = 0; i < kCount; ++i) {
        if (names_[static_cast<size_t>(i)].empty()) {
            names_[static_cast<size_t>(i)] = std::string(name);
            return i;
        }
    }
    return -1;
}

std::string Layers::LayerToName(int layer) const {
    if (layer < 0 || layer >= kCount) return {};
    return names_[static_cast<size_t>(layer)];
}

uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (auto n : names) {
        int l = NameToLayer(n);
        if (l >= 0) mask |= 1u << l;
    }
    return mask;
}

}  // namespace wm
