/*
 * Holds the built-in coin prices and can replace them from a JSON file. Init reads the file into
 * local values first and touches the table once everything has passed, so a failed read changes
 * nothing. GetPriceData makes a snapshot that shares the lists and copies the single numbers, and
 * PrintData writes a snapshot under the same keys that Init reads.
 */
#include "meta/prices.hpp"

#include <fstream>
#include <limits>
#include <sstream>
#include <utility>

namespace wm {

namespace {

PriceList List(std::vector<int> v) { return std::make_shared<std::vector<int>>(std::move(v)); }

// Returns false so that a check can report and leave in one statement; why may be null when the
// caller wants no reason.
bool Fail(std::string* why, const std::string& text) {
    if (why) *why = text;
    return false;
}

bool ReadPrice(const nlohmann::json& j, const char* key, int& out, std::string* why) {
    auto it = j.find(key);
    if (it == j.end()) return Fail(why, std::string("no \"") + key + "\"");
    // The type is tested before the value is fetched, and the range before it is narrowed to int:
    // 1.5, "50", -1 and 2147483648 are refused.
    if (!it->is_number_integer() || it->get<long long>() < 0 ||
        it->get<long long>() > std::numeric_limits<int>::max())
        return Fail(why, std::string("\"") + key + "\" is not a whole number of coins");
    out = it->get<int>();
    return true;
}

bool ReadList(const nlohmann::json& j, const char* key, std::vector<int>& out, std::string* why) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_array())
        return Fail(why, std::string("\"") + key + "\" is not a list of prices");
    // An empty list is accepted and leaves its items without a price. On failure out may be partly
    // filled, which is harmless to Init's locals.
    out.clear();
    for (const auto& v : *it) {
        if (!v.is_number_integer() || v.get<long long>() < 0 ||
            v.get<long long>() > std::numeric_limits<int>::max())
            return Fail(why, std::string("\"") + key + "\" holds something but whole numbers");
        out.push_back(v.get<int>());
    }
    return true;
}

}  // namespace

// A price's position is the item's index in the shop, so the order matters: in Foods, item 0 costs
// 0 and item 1 costs 2000.
PriceList Prices::Skins =
    List({100,  200,  300,  400,  500,  600,  700,  800,  900,  1000, 1100, 1200, 1300, 1400,
          1500, 1600, 1700, 1800, 1900, 2000, 2100, 2200, 2300, 2400, 2500, 2600, 2700, 3800,
          2900, 3000, 3200, 3400, 3600, 3800, 4000, 4200, 4400, 4600, 4800, 5000});
PriceList Prices::Foods = List({0, 2000});
PriceList Prices::Backgrounds =
    List({0, 1000, 1500, 2000, 2500, 3000, 3500, 4000, 4500, 5000, 5500});
int Prices::Colorizer = 50;
int Prices::Faces = 150;
int Prices::Mouth = 100;
int Prices::WatchAdCoinReward = 250;
int Prices::DefaultCoinCount = 3000;

PriceData::PriceData(PriceList skins, PriceList foods, PriceList backgrounds, int colorizer,
                     int faces, int mouth, int adsreward, int defaultCoinCount)
    : Skins(std::move(skins)),
      Foods(std::move(foods)),
      Backgrounds(std::move(backgrounds)),
      Colorizer(colorizer),
      Faces(faces),
      Mouth(mouth),
      WatchAdCoinReward(adsreward),
      DefaultCoinCount(defaultCoinCount) {}

// Keeps "no price" apart from a price of 0: with Foods at {0, 2000}, index 0 gives 0, while index
// 2 gives nothing.
std::optional<int> PriceData::PriceOf(const PriceList& list, int idx) {
    if (!list || idx < 0 || idx >= static_cast<int>(list->size())) return std::nullopt;
    return (*list)[static_cast<size_t>(idx)];
}

nlohmann::ordered_json PriceData::ToJson() const {
    // The ordered kind keeps the keys in the order they are set here.
    nlohmann::ordered_json j;
    j["Skins"] = Skins ? *Skins : std::vector<int>{};
    j["Foods"] = Foods ? *Foods : std::vector<int>{};
    j["Backgrounds"] = Backgrounds ? *Backgrounds : std::vector<int>{};
    j["Colorizer"] = Colorizer;
    j["Faces"] = Faces;
    j["Mouth"] = Mouth;
    j["WatchAdCoinReward"] = WatchAdCoinReward;
    j["DefaultCoinCount"] = DefaultCoinCount;
    return j;
}

bool PriceData::PrintData(const std::string& path, std::string* why) const {
    std::ofstream out(path, std::ios::trunc);
    if (!out) return Fail(why, "cannot open " + path + " for writing");
    out << ToJson().dump(4) << '\n';
    // Buffered text may fail to reach the disk until the close, so the stream is tested again
    // after it.
    out.close();
    if (!out) return Fail(why, "could not write " + path);
    return true;
}

// After a later Init an earlier snapshot sees the new lists but keeps its old single numbers, so
// take a fresh one.
PriceData Prices::GetPriceData() {
    return PriceData(Skins, Foods, Backgrounds, Colorizer, Faces, Mouth, WatchAdCoinReward,
                     DefaultCoinCount);
}

bool Prices::Init(const std::string& path, std::string* why) {
    std::ifstream in(path);
    if (!in) return Fail(why, "cannot open " + path);
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, bad JSON comes back as a discarded value.
    nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) return Fail(why, path + " is not a JSON object");
    std::vector<int> skins, foods, backgrounds;
    int colorizer = 0, faces = 0, mouth = 0, reward = 0, start = 0;
    std::string problem;
    if (!ReadList(j, "Skins", skins, &problem) || !ReadList(j, "Foods", foods, &problem) ||
        !ReadList(j, "Backgrounds", backgrounds, &problem) ||
        !ReadPrice(j, "Colorizer", colorizer, &problem) ||
        !ReadPrice(j, "Faces", faces, &problem) || !ReadPrice(j, "Mouth", mouth, &problem) ||
        !ReadPrice(j, "WatchAdCoinReward", reward, &problem) ||
        !ReadPrice(j, "DefaultCoinCount", start, &problem))
        return Fail(why, path + ": " + problem);
    // The lists are refilled in place: snapshots taken before keep seeing the table.
    *Skins = std::move(skins);
    *Foods = std::move(foods);
    *Backgrounds = std::move(backgrounds);
    Colorizer = colorizer;
    Faces = faces;
    Mouth = mouth;
    WatchAdCoinReward = reward;
    DefaultCoinCount = start;
    return true;
}

}  // namespace wm
