/*
 * Turns JSON text into the record of service values and reports by line what it cannot use. The
 * text built into the program is read once into the defaults, and a file in the data folder is
 * laid over a copy of them. Both go through ApplyServiceSettings, which parses, lets Reader match
 * the keys against two tables of fields, and commits the result only when the whole text was
 * usable. Reader finds its line numbers by searching the raw text again for the key.
 */
#include "services/service_settings.hpp"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "platform/core/assert.hpp"
#include "platform/core/log.hpp"

namespace wm {

// The text of data/services.json, put into the program by the build.
extern const char* const kBuiltInServiceSettings;

namespace {

using Json = nlohmann::json;

// The line (from 1) of the byte at `offset` in `text`.
int LineAt(const std::string& text, size_t offset) {
    // Counts the line feeds before the offset, so a line feed belongs to the line it ends. An
    // offset past the end gives the last line.
    int line = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) line += text[i] == '\n' ? 1 : 0;
    return line;
}

// Where `"key":` stands in `text`, searching from `from`: the line of the key, or of `from`
// when it cannot be found (a key written with escapes).
size_t KeyOffset(const std::string& text, const std::string& key, size_t from) {
    const std::string quoted = "\"" + key + "\"";
    // A hit counts only with a colon after it, so a value that spells a key is passed over: for
    // AppId in {"IntId": "AppId", "AppId": "x"} the first hit is followed by a comma and the
    // second is returned.
    for (size_t at = text.find(quoted, from); at != std::string::npos;
         at = text.find(quoted, at + 1)) {
        size_t after = text.find_first_not_of(" \t\r\n", at + quoted.size());
        if (after != std::string::npos && text[after] == ':') return at;
    }
    return from;
}

// One row ties a key to a member of the record. Exactly one of the three member pointers is set,
// and it decides which JSON type the key accepts.
struct Field {
    const char* key;
    std::string ServiceSettings::*text = nullptr;
    float HouseAdSettings::*number = nullptr;
    bool HouseAdSettings::*flag = nullptr;
};

// Read uses the text pointer without a test, so a row added here must be a text field.
const Field kTopFields[] = {
    {"AppId", &ServiceSettings::AppId},
    {"IntId", &ServiceSettings::IntId},
    {"VidId", &ServiceSettings::VidId},
    {"RateUrl", &ServiceSettings::RateUrl},
    {"PrivacyPolicyUrl", &ServiceSettings::PrivacyPolicyUrl},
    {"RSAKey", &ServiceSettings::RSAKey},
    {"Encrypted", &ServiceSettings::Encrypted},
    {"UpdateLink", &ServiceSettings::UpdateLink},
    {"AppVersion", &ServiceSettings::AppVersion},
};
// ReadHouseAds tests flag and otherwise goes through number, so a row here needs one of those two.
const Field kHouseAdFields[] = {
    {"LoadSeconds", nullptr, &HouseAdSettings::LoadSeconds},
    {"FailToLoad", nullptr, nullptr, &HouseAdSettings::FailToLoad},
    {"RewardedSeconds", nullptr, &HouseAdSettings::RewardedSeconds},
    {"InterstitialSeconds", nullptr, &HouseAdSettings::InterstitialSeconds},
};
constexpr const char* kHouseAds = "HouseAds";

template <size_t N>
const Field* FindField(const Field (&fields)[N], const std::string& key) {
    for (const Field& f : fields)
        if (key == f.key) return &f;
    return nullptr;
}

// Keeps a reference to the text, which must outlive it. Fields are written as they are read, so
// after a failure the output mixes old and new values; ApplyServiceSettings therefore hands it a
// copy.
class Reader {
  public:
    Reader(const std::string& text, std::vector<std::string>* notes) : text_(text), notes_(notes) {}

    // False with `problem` set at the first field that cannot be used.
    bool Read(const Json& j, ServiceSettings& out) {
        if (!j.is_object()) return Fail(0, "the settings are not a JSON object");
        // The JSON library keeps object keys sorted, so of two bad fields the one reported is the
        // first by name, not by place: AppId before UpdateLink.
        for (auto it = j.begin(); it != j.end(); ++it) {
            size_t at = KeyOffset(text_, it.key(), 0);
            if (it.key() == kHouseAds) {
                if (!it->is_object()) return Fail(at, "\"HouseAds\" is not an object");
                if (!ReadHouseAds(*it, out.HouseAds, at)) return false;
                continue;
            }
            const Field* f = FindField(kTopFields, it.key());
            if (!f) {
                Note(at, it.key());
                continue;
            }
            if (!it->is_string()) return Fail(at, "\"" + it.key() + "\" is not a text");
            out.*(f->text) = it->get<std::string>();
        }
        return true;
    }
    std::string problem;

  private:
    bool ReadHouseAds(const Json& j, HouseAdSettings& out, size_t from) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            // Searching from the HouseAds key keeps the same name earlier in the text from giving
            // a wrong line.
            size_t at = KeyOffset(text_, it.key(), from);
            const Field* f = FindField(kHouseAdFields, it.key());
            if (!f) {
                Note(at, std::string(kHouseAds) + "." + it.key());
                continue;
            }
            const std::string name = "\"HouseAds." + it.key() + "\"";
            if (f->flag) {
                if (!it->is_boolean()) return Fail(at, name + " is not true or false");
                out.*(f->flag) = it->get<bool>();
                continue;
            }
            // A duration: a number of seconds, not below zero.
            if (!it->is_number()) return Fail(at, name + " is not a number");
            double v = it->get<double>();
            // Both ends are allowed: 0 and 3600 pass, -1 and 3601 fail. The test runs on the
            // double, before it is narrowed to float.
            if (!(v >= 0 && v <= 3600)) return Fail(at, name + " is not from 0 to 3600 seconds");
            out.*(f->number) = static_cast<float>(v);
        }
        return true;
    }
    bool Fail(size_t at, const std::string& why) {
        problem = "line " + std::to_string(LineAt(text_, at)) + ": " + why;
        return false;
    }
    void Note(size_t at, const std::string& key) {
        if (notes_)
            notes_->push_back("line " + std::to_string(LineAt(text_, at)) + ": \"" + key +
                              "\" is not a setting of this version; ignored");
    }
    const std::string& text_;
    std::vector<std::string>* notes_;
};

}  // namespace

// For "1.12.3" the dots are at 1 and 4, so the first four characters, "1.12", are returned.
std::string MajorMinor(const std::string& version) {
    size_t first = version.find('.');
    if (first == std::string::npos) return version;
    size_t second = version.find('.', first + 1);
    return second == std::string::npos ? version : version.substr(0, second);
}

// An AppVersion that is set is returned as written, not cut to two parts.
std::string ServiceSettings::VersionText() const {
    return AppVersion.empty() ? MajorMinor(WM_VERSION) : AppVersion;
}

bool ApplyServiceSettings(const std::string& text, ServiceSettings& settings, std::string& problem,
                          std::vector<std::string>* notes) {
    Json j;
    try {
        j = Json::parse(text);
    } catch (const Json::parse_error& e) {
        // The parser names the byte it stopped at (counted from 1).
        size_t at = e.byte > 0 ? e.byte - 1 : 0;
        problem = "line " + std::to_string(LineAt(text, at)) + ": it is not JSON";
        return false;
    }
    // Starting from the current values is what keeps the fields the text does not name.
    ServiceSettings read = settings;
    std::vector<std::string> found;
    Reader reader(text, &found);
    if (!reader.Read(j, read)) {
        problem = reader.problem;
        return false;
    }
    // Notes follow the same rule as the settings: they gather in a local list and are appended
    // only now, so a text that fails adds none.
    settings = std::move(read);
    if (notes) notes->insert(notes->end(), found.begin(), found.end());
    return true;
}

const ServiceSettings& DefaultServiceSettings() {
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid. Fields the built-in text leaves out keep the initialisers of the struct.
    static const ServiceSettings defaults = [] {
        ServiceSettings s;
        std::string problem;
        bool ok = ApplyServiceSettings(kBuiltInServiceSettings, s, problem);
        WM_CHECK(ok, "the built-in services.json does not load");
        return s;
    }();
    return defaults;
}

ServiceSettings LoadServiceSettings(const std::string& dataDir) {
    ServiceSettings s = DefaultServiceSettings();
    const std::string path = dataDir + "/" + kServiceSettingsFile;
    std::error_code ec;
    // The error code form does not throw; a path that cannot be examined counts as no file and
    // gives the defaults without a log line.
    if (!std::filesystem::exists(path, ec)) return s;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in.is_open() || in.bad()) {
        WM_LOG_WARN("%s cannot be read; the built-in service settings are used", path.c_str());
        return s;
    }
    std::string problem;
    std::vector<std::string> notes;
    if (!ApplyServiceSettings(text.str(), s, problem, &notes)) {
        WM_LOG_WARN("%s: %s; the built-in service settings are used", path.c_str(),
                    problem.c_str());
        return s;
    }
    for (const std::string& n : notes) WM_LOG_INFO("%s: %s", path.c_str(), n.c_str());
    return s;
}

}  // namespace wm
