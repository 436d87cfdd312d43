#pragma once
// How the mouse path turns the pointer into the player's look point.
//
// FollowPointer: the worm heads for the arena point under the pointer. The camera trails the
// head by about a second, so a pointer held between the screen's centre and the head lies
// behind the head and turns the worm back.
// PointerDirection: the worm heads the way the pointer lies from the screen's centre, as the
// joystick steers; where the head is on the screen does not matter.
#include <optional>
#include <string_view>

namespace wm {

enum class SteeringMode { FollowPointer, PointerDirection };

// "follow" and "direction": the words of the command line and of the options file.
const char* SteeringModeName(SteeringMode mode);
std::optional<SteeringMode> SteeringModeFromName(std::string_view name);

}  // namespace wm
