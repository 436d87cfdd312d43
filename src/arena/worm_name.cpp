/*
 * Keeps one shared list of nicknames and draws random ones from it, preferring those not in use.
 * AddNames only appends, so the places of earlier entries do not change. GetRandomName turns the
 * names in use into flags by place and leaves the drawing to GetRandomNameByPlace.
 */
#include "arena/worm_name.hpp"

#include <algorithm>

namespace wm {

namespace {

std::vector<std::string> BuiltInNames() {
    return {
        "IAmKing",         "TheKiller",     "Bot_Noob",     "ShadowFox",     "xXNinjaXx",
        "Pixel_Pusher",    "LuckyLuke77",   "Captain Zoom", "NoScope-Ned",   "MrWiggles",
        "Sir Slithers",    "Noodle’s Back", "GitGud_Gary",  "Zeta-9",        "DarkMatter",
        "SneakyPete",      "Turbo_Tom",     "MissClick",    "Lil Noodle",    "QuickSilver",
        "Blue Comet",      "AFK_Andy",      "ProGamer99",   "WormWhisperer", "Don’t Eat Me",
        "Mango-Tango",     "HyperNova",     "Frosty_Bite",  "Ice Queen",     "RocketRick",
        "Zig-Zag",         "Nom Nom Nom",   "Sk8erBoi",     "PandaPaws",     "GlitchHunter",
        "Mom’s Spaghetti", "Neon-Viper",    "TinyTitan",    "CosmicKid",     "LagMaster",
        "Wobble_Bob",      "Dr Wiggly",     "JellyBean42",  "SpeedyG",       "Kawaii_Kat",
        "Lord Longboi",    "Ctrl_Alt_Del",  "BigBrain",
    };
}

bool Contains(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// One draw over [0, N + 1) folded onto the last entry: the last nickname gets double weight.
size_t Draw(const std::vector<std::string>& names, Random& rng) {
    int n = static_cast<int>(names.size());
    // With the 48 built-in names the draw gives 0 to 48, and both 47 and 48 end at entry 47. An
    // empty list would give -1, which wraps to a huge index, so the caller checks for that first.
    return static_cast<size_t>(std::min(rng.Range(0, n + 1), n - 1));
}

}  // namespace

std::vector<std::string>& WormName::Names() {
    static std::vector<std::string> names = BuiltInNames();
    return names;
}

std::string& WormName::UpdateLink() {
    static std::string link;
    return link;
}

void WormName::AddNames(const std::vector<std::string>& names) {
    std::vector<std::string>& list = Names();
    for (const std::string& name : names) {
        // The test runs against the growing list, so a name repeated within the argument is added
        // once.
        if (!Contains(list, name)) list.push_back(name);
    }
}

std::string WormName::GetRandomName(const std::vector<std::string>& namesInUse, Random& rng) {
    const std::vector<std::string>& names = Names();
    std::vector<bool> worn(names.size());
    for (size_t i = 0; i < names.size(); ++i) worn[i] = Contains(namesInUse, names[i]);
    return GetRandomNameByPlace(worn, rng);
}

std::string WormName::GetRandomNameByPlace(const std::vector<bool>& worn, Random& rng) {
    const std::vector<std::string>& names = Names();
    if (names.empty()) return {};
    // A bounded number of retries: with every nickname taken a duplicate is better than a hang.
    constexpr int kExtraDraws = 61;
    size_t pick = Draw(names, rng);
    // A place beyond the end of worn counts as free. When the retries run out, the last draw is
    // used even though it is taken.
    for (int extra = 0; extra < kExtraDraws && pick < worn.size() && worn[pick]; ++extra)
        pick = Draw(names, rng);
    return names[pick];
}

}  // namespace wm
