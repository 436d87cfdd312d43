// The leaderboard, the in-game notices and the length format they show.
#include <string>

#include "arena/worm_manager.hpp"
#include "worm/worm.hpp"

namespace wm {

void WormManager::UpdateLeaderboard() {}
void WormManager::HideLeaderboard() {}
int WormManager::GetWormIndex(Worm*) { return -1; }
void WormManager::ShowNotif(NotificationType, Worm*) {}

std::string WormManager::GetLengthString(int Length) {
    std::string digits = std::to_string(Length < 0 ? -static_cast<long long>(Length) : Length);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return Length < 0 ? "-" + out : out;
}

}  // namespace wm
