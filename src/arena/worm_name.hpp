#pragma once
// Nicknames for the computer-driven rivals, so that they pass for other online players.
#include <string>
#include <vector>

#include "platform/random/random.hpp"

namespace wm {

class WormName {
  public:
    // Built-in handles first, then those fetched during this run (never saved).
    static std::vector<std::string>& Names();

    // Where the update menu sends the player: the build's store address until the remote
    // version check brings the address of a newer version.
    static std::string& UpdateLink();

    // Appends each name that the list does not hold yet (exact, case-sensitive match).
    static void AddNames(const std::vector<std::string>& names);

    // A nickname not in namesInUse where one turns up within 62 draws; the last nickname is
    // twice as likely as each other one. Empty only while the list is empty.
    static std::string GetRandomName(const std::vector<std::string>& namesInUse, Random& rng);
    // The same draws, told which nicknames are taken by place: `worn[i]` for the list's
    // entry i (as long as the list).
    static std::string GetRandomNameByPlace(const std::vector<bool>& worn, Random& rng);
};

}  // namespace wm
