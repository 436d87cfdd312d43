#pragma once
// The program's own settings, kept in options.json in the data folder beside the saved data
// (whose records have fixed keys of their own): today the pointer steering. Keys this version
// does not know are kept as they were read, so a newer version's settings survive a write.
#include <nlohmann/json.hpp>
#include <string>

#include "arena/steering_mode.hpp"

namespace wm {

struct ProgramOptions {
    SteeringMode steering = SteeringMode::FollowPointer;
    nlohmann::ordered_json file = nlohmann::ordered_json::object();  // as read
};

inline constexpr const char* kOptionsFileName = "options.json";

// The options in `dataDir`, or the defaults when there is no file. A file that cannot be
// understood gives the defaults too; it is kept aside as options.json.bad, and one log line
// says so, so nothing of it is lost when the options are next written.
ProgramOptions LoadProgramOptions(const std::string& dataDir);
// Written whole or not at all; false, with the reason in `why`, when it was not.
bool SaveProgramOptions(const std::string& dataDir, const ProgramOptions& options,
                        std::string* why = nullptr);

}  // namespace wm
