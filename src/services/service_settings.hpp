#pragma once
// The services' build values in one record: advertising identifiers, the store, privacy and
// update addresses, the remote text's key and enciphered address, the version the remote check
// compares, and how the desktop's house adverts behave. The program's defaults are built in
// (data/services.json); `services.json` in the data folder overrides them field by field.
#include <string>
#include <vector>

namespace wm {

struct HouseAdSettings {
    float LoadSeconds = 1.5f;  // how long a load takes
    bool FailToLoad = false;   // every load fails (to reach the failure dialog)
    float RewardedSeconds = 15;
    float InterstitialSeconds = 5;
};

struct ServiceSettings {
    std::string AppId, IntId, VidId;
    std::string RateUrl, PrivacyPolicyUrl;
    std::string RSAKey, Encrypted;
    std::string UpdateLink;
    // The version the remote check compares; empty means the program's major.minor.
    std::string AppVersion;
    HouseAdSettings HouseAds;

    // AppVersion, or the major.minor part of the program's version ("0.1" for 0.1.0).
    std::string VersionText() const;
};

// The major.minor part of a version text: "0.1" for "0.1.0"; a text without a second dot
// stays whole.
std::string MajorMinor(const std::string& version);

// The built-in defaults.
const ServiceSettings& DefaultServiceSettings();

// `text` (a JSON object) laid over `settings`: each field it names replaces that field. False,
// with "line N: what is wrong" in `problem`, when the text does not parse or a field has the
// wrong type; `settings` is then untouched. Keys it does not know are ignored, each noted in
// `notes` with its line.
bool ApplyServiceSettings(const std::string& text, ServiceSettings& settings, std::string& problem,
                          std::vector<std::string>* notes = nullptr);

// The defaults with `<dataDir>/services.json` laid over them when there is one. A file that
// cannot be read or used is logged with its path and line, and the defaults hold.
ServiceSettings LoadServiceSettings(const std::string& dataDir);

inline constexpr const char* kServiceSettingsFile = "services.json";

}  // namespace wm
