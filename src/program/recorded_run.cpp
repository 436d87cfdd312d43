/*
 * Turns a run's starting state into a replay header and back. Recording packs the settings into a
 * JSON text and copies the saved files' contents beside it; replaying checks each setting as it
 * copies it over the caller's structures, and writes the files into a folder the caller names. The
 * two sides must agree on the setting names, since a missing one makes the replay refuse the
 * header. The nickname list has a text form of its own, with a writer and a strict reader.
 */
#include "program/recorded_run.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/files/atomic_file.hpp"
#include "program/program_options.hpp"

namespace wm {

std::vector<std::string> SavedRecordFileNames() {
    // The backup is read when the records themselves cannot be: it belongs to the start too.
    return {GameProgram::kPreferencesFile, std::string(GameProgram::kPreferencesFile) + ".bak",
            kOptionsFileName};
}

// The saved files are read as they stand at the call, so it has to come before the run writes any
// of them. Of the game's options, `offline`, `uiScript` and `recordsDir` are not put in the
// header.
ReplayHeader RecordingHeader(const AppConfig& app, const GameOptions& game, uint64_t seed,
                             const std::string& dataDir) {
    ReplayHeader h;
    h.programVersion = WM_VERSION;
    h.seed = seed;
    nlohmann::ordered_json s;
    s["width"] = app.width;
    s["height"] = app.height;
    s["headless"] = app.headless;
    s["autoplay"] = game.autoplay;
    s["touch"] = game.touch;
    s["bot"] = game.bot;
    s["menu_preview"] = game.menuPreview;
    // Null stands for no choice on the command line, which keeps the saved steering; the key
    // itself is still written, because reading back requires it.
    s["steering"] = game.steering ? nlohmann::ordered_json(SteeringModeName(*game.steering))
                                  : nlohmann::ordered_json(nullptr);
    s["rivals"] = game.rivals;
    h.settings = s.dump();
    for (const std::string& name : SavedRecordFileNames()) {
        ReplayRecordFile f;
        f.name = name;
        std::string path = dataDir;
        path += '/';
        path += name;
        std::ifstream in(path, std::ios::binary);
        // A file that does not open is recorded as absent, which is different from a present file
        // with empty text: the first is removed on replay, the second written empty.
        f.present = in.is_open();
        if (f.present) {
            std::ostringstream text;
            text << in.rdbuf();
            f.text = text.str();
        }
        h.records.push_back(std::move(f));
    }
    return h;
}

// Settings are assigned one by one as they pass, so a failure leaves the earlier ones changed:
// with "bot" missing, `autoplay` and `touch` are already overwritten. After false, the caller
// should not go on with either structure.
bool ApplyRecordedSettings(const ReplayHeader& header, AppConfig& app, GameOptions& game,
                           std::string* why) {
    auto fail = [why](const std::string& problem) {
        if (why) *why = "the recorded settings " + problem;
        return false;
    };
    nlohmann::json s = nlohmann::json::parse(header.settings, nullptr, false);
    // Covers text that does not parse as well: the discarded value is not an object.
    if (!s.is_object()) return fail("are not a JSON object");
    auto flag = [&](const char* key, bool& out) {
        auto it = s.find(key);
        if (it == s.end() || !it->is_boolean()) return false;
        out = it->get<bool>();
        return true;
    };
    auto whole = [&](const char* key, int& out, int lo, int hi) {
        auto it = s.find(key);
        if (it == s.end() || !it->is_number_integer()) return false;
        // Taken as 64 bits and checked before narrowing; cut to a 32-bit int first, 4294967297
        // would pass as 1.
        auto v = it->get<int64_t>();
        if (v < lo || v > hi) return false;
        out = static_cast<int>(v);
        return true;
    };
    // Must be in the header but goes no further than this local: the replay keeps the caller's own
    // `app.headless`.
    bool headless = false;
    for (auto [key, out] :
         {std::pair{"autoplay", &game.autoplay}, std::pair{"touch", &game.touch},
          std::pair{"bot", &game.bot}, std::pair{"menu_preview", &game.menuPreview},
          std::pair{"headless", &headless}})
        if (!flag(key, *out)) return fail(std::string("have no true or false \"") + key + "\"");
    if (!whole("width", app.width, 1, 16384) || !whole("height", app.height, 1, 16384))
        return fail("have no screen size");
    if (!whole("rivals", game.rivals, 0, GameOptions::kMaxRivals))
        return fail("have no number of rivals");
    auto steering = s.find("steering");
    if (steering == s.end()) return fail("have no \"steering\"");
    game.steering.reset();
    if (!steering->is_null()) {
        if (steering->is_string())
            game.steering = SteeringModeFromName(steering->get<std::string>());
        if (!game.steering) return fail("have an unknown \"steering\"");
    }
    app.seed = header.seed;
    return true;
}

bool PutBackSavedRecords(const ReplayHeader& header, const std::string& dir, std::string* why) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        if (why) *why = dir + ": " + ec.message();
        return false;
    }
    for (const ReplayRecordFile& f : header.records) {
        // Only a plain name: a recording never writes outside the folder given.
        if (f.name.empty() || f.name.find('/') != std::string::npos || f.name == "." ||
            f.name == "..") {
            if (why) *why = "the recording names a saved record \"" + f.name + "\"";
            return false;
        }
        std::string path = dir + "/" + f.name;
        // A leftover file would be read by the replay as a saved record the recorded run never
        // had.
        if (!f.present) {
            std::filesystem::remove(path, ec);
            continue;
        }
        if (!WriteFileAtomically(path, f.text.data(), f.text.size(), why)) return false;
    }
    return true;
}

// Each name as its length in bytes, a colon and the name: any bytes a server sends survive.
std::string NicknamesText(const std::vector<std::string>& names) {
    // {"Ann", "Bo:b"} becomes "3:Ann4:Bo:b"; an empty name is "0:", and an empty list is the empty
    // text.
    std::string out;
    for (const std::string& n : names) {
        out += std::to_string(n.size());
        out += ':';
        out += n;
    }
    return out;
}

// Reverses NicknamesText. One malformed entry refuses the whole text, while an empty text is a
// valid empty list.
std::optional<std::vector<std::string>> NicknamesFromText(const std::string& text) {
    std::vector<std::string> names;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t colon = text.find(':', pos);
        // At least one digit and at most nine: 999999999 still fits a 32-bit size_t, so the sum
        // below cannot overflow.
        if (colon == std::string::npos || colon == pos || colon - pos > 9) return std::nullopt;
        size_t len = 0;
        for (size_t i = pos; i < colon; ++i) {
            if (text[i] < '0' || text[i] > '9') return std::nullopt;
            len = len * 10 + static_cast<size_t>(text[i] - '0');
        }
        // "5:Ann" has 5 bytes with the colon at 1, leaving 3, so a length of 5 is refused.
        if (len > text.size() - colon - 1) return std::nullopt;
        names.push_back(text.substr(colon + 1, len));
        // Jumps over the name by its length, so a colon inside it is not taken for a separator.
        pos = colon + 1 + len;
    }
    return names;
}

}  // namespace wm
