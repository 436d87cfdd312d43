/*
 * Converts steering modes to their words and back; words must match exactly, and an unknown one
 * gives nullopt, not a default.
 */
#include "arena/steering_mode.hpp"

namespace wm {

const char* SteeringModeName(SteeringMode mode) {
    return mode == SteeringMode::PointerDirection ? "direction" : "follow";
}

std::optional<SteeringMode> SteeringModeFromName(std::string_view name) {
    if (name == "follow") return SteeringMode::FollowPointer;
    if (name == "direction") return SteeringMode::PointerDirection;
    return std::nullopt;
}

}  // namespace wm
