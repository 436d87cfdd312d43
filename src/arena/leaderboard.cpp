// The leaderboard, the in-game notices and the length format they show.
//
// The match poses as a server of about two hundred players: the ranked rivals' lengths are
// padded with invented shorter ones, and every rank shown is a place in that table.
#include <algorithm>
#include <climits>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "arena/in_game_notification.hpp"
#include "arena/worm_manager.hpp"
#include "platform/random/random.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/ui_text.hpp"
#include "worm/worm.hpp"

namespace wm {

namespace {

constexpr int kMinTableSize = 199;
constexpr int kZeroEntries = 10;
constexpr int kRows = 10;

// A worm that has gone since the list was last purged sorts after every living one.
int SortLength(const Ref<Worm>& r) {
    const Worm* w = r.get();
    return w ? w->Length : INT_MIN;
}

// Longest first; among equal lengths the one that stood later comes first. Each length is
// read once, not at every comparison: a crowded server sorts thousands of worms at every
// rival's death.
void SortLongestFirst(std::vector<Ref<Worm>>& worms) {
    std::vector<std::pair<int, size_t>> keyed(worms.size());
    for (size_t i = 0; i < worms.size(); ++i) keyed[i] = {SortLength(worms[i]), i};
    // By length, then by place: the order of a stable sort by length, without its buffer.
    std::sort(keyed.begin(), keyed.end());
    std::vector<Ref<Worm>> sorted;
    sorted.reserve(worms.size());
    for (size_t k = keyed.size(); k-- > 0;) sorted.push_back(worms[keyed[k].second]);
    worms.swap(sorted);
}

void SetRowText(SceneObject* row, int child, const std::string& text) {
    if (!row || row->ChildCount() <= child) return;
    if (auto* t = row->GetChild(child)->GetComponent<UIText>()) t->SetText(text);
}

}  // namespace

int WormManager::RankInTable(int length) const {
    // The table is sorted longest first, so the entries longer than `length` are the ones
    // ahead of its first occurrence: equal lengths share the better rank. A length without an
    // entry of its own (an extra worm that joined the ranked list) gets the place it would
    // take.
    const std::vector<int>& table = leaderboard.Lengths;
    return 1 + static_cast<int>(
                   std::count_if(table.begin(), table.end(), [&](int l) { return l > length; }));
}

void WormManager::UpdateLeaderboard() {
    Worm* player = Player.get();
    if (!player) return;  // after the player's death the board stands still

    Worms.erase(std::remove_if(Worms.begin(), Worms.end(), [](const Ref<Worm>& r) { return !r; }),
                Worms.end());
    SortLongestFirst(Worms);

    // The extras by address, so that leaving them out costs a search per ranked worm rather
    // than a pass over the extras with both handles resolved at every step.
    std::vector<const Worm*> extras;
    extras.reserve(NearWorms.size());
    for (const Ref<Worm>& r : NearWorms)
        if (const Worm* w = r.get()) extras.push_back(w);
    std::sort(extras.begin(), extras.end(), std::less<const Worm*>());
    // The rivals' lengths, longest first as the ranked list stands.
    std::vector<int> rivals;
    rivals.reserve(Worms.size());
    for (const Ref<Worm>& r : Worms) {
        const Worm* w = r.get();
        if (w == player) continue;
        if (std::binary_search(extras.begin(), extras.end(), w, std::less<const Worm*>())) continue;
        rivals.push_back(w->Length);
    }

    // Ten empty seats, then invented players shorter than every rival; with no rival left to
    // be shorter than, the invented ones are empty seats too.
    std::vector<int>& table = leaderboard.Lengths;
    table.clear();
    // A crowded server's table holds every ranked rival and ten entries more.
    const int tableSize = std::max(kMinTableSize, RealWormCount - 1 + kZeroEntries);
    table.assign(static_cast<size_t>(tableSize), 0);
    if (!rivals.empty()) {
        int shortest = rivals.back();
        Random& rng = scene().random();
        for (int i = kZeroEntries; i < tableSize; ++i)
            table[static_cast<size_t>(i)] = rng.Range(0, shortest);
    }
    for (size_t i = 0; i < rivals.size() && i < table.size(); ++i) table[i] = rivals[i];
    if (std::find(table.begin(), table.end(), player->Length) == table.end())
        table.push_back(player->Length);
    // The rivals' part is longest first already: only the invented ones and the player need
    // sorting before the two parts are merged.
    auto invented = table.begin() + static_cast<long>(std::min(rivals.size(), table.size()));
    std::sort(invented, table.end(), std::greater<>());
    std::inplace_merge(table.begin(), invented, table.end(), std::greater<>());

    int playerRank = RankInTable(player->Length);
    if (playerRank <= kRows && !leaderboard.PlayerInTopTen) {
        leaderboard.PlayerInTopTen = true;
        if (InGameNotification* n = Notification.get()) n->Show(NotificationType::Rank);
    } else if (playerRank > kRows && leaderboard.PlayerInTopTen) {
        leaderboard.PlayerInTopTen = false;
    }

    SceneObject* panel = leaderboard.LeaderboardListPanel.get();
    auto playerAt = std::find_if(Worms.begin(), Worms.end(),
                                 [player](const Ref<Worm>& r) { return r.get() == player; });
    bool playerBelowNine = playerAt != Worms.end() && playerAt - Worms.begin() >= kRows - 1;
    int rows = std::min(static_cast<int>(Worms.size()), kRows);
    for (int i = 0; i < rows; ++i) {
        // The last row is the player's own when the player is not among the nine above it.
        Worm* v = i == kRows - 1 && playerBelowNine ? player : Worms[static_cast<size_t>(i)].get();
        SceneObject* row = panel && panel->ChildCount() > i ? panel->GetChild(i) : nullptr;
        SetRowText(row, 0, "#" + std::to_string(RankInTable(v->Length)) + ". " + v->Name);
        SetRowText(row, 1, GetLengthString(v->Length));
    }
    leaderboard.LatestPlayerRank = playerRank;
}

void WormManager::HideLeaderboard() {
    SceneObject* panel = leaderboard.LeaderboardListPanel.get();
    if (!panel) return;
    for (SceneObject* row : panel->Children()) {
        SetRowText(row, 0, "#. -");
        SetRowText(row, 1, "-");
    }
}

int WormManager::GetWormIndex(Worm* w) {
    SortLongestFirst(Worms);
    for (size_t i = 0; i < Worms.size(); ++i)
        if (w && Worms[i].get() == w) return static_cast<int>(i);
    return -1;
}

void WormManager::ShowNotif(NotificationType NotifType, Worm* w) {
    if (!w || w != Player.get()) return;
    if (InGameNotification* n = Notification.get()) n->Show(NotifType);
}

std::vector<LeaderboardRowTexts> WormManager::LeaderboardRows() const {
    std::vector<LeaderboardRowTexts> out;
    SceneObject* panel = leaderboard.LeaderboardListPanel.get();
    if (!panel) return out;
    auto text = [](SceneObject* row, int child) -> std::string {
        if (row->ChildCount() <= child) return {};
        auto* t = row->GetChild(child)->GetComponent<UIText>();
        return t ? t->Text() : std::string();
    };
    for (SceneObject* row : panel->Children()) out.push_back({text(row, 0), text(row, 1)});
    return out;
}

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
