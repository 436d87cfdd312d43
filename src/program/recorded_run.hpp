#pragma once
// The game's side of a recorded run: what of the command line and the data folder a
// recording keeps in its header, and how a replay gets them back. The saved records go back
// into a folder of the replay's own, so that the game reads them as it did and a replay never
// writes the data folder's.
#include <optional>
#include <string>
#include <vector>

#include "platform/app/app.hpp"
#include "program/game_program.hpp"

namespace wm {

// The note that carries the rivals' nickname list whenever it changes.
inline constexpr const char* kNicknamesNote = "nicknames";
// The version check found a newer version: the update address, and the offer opens.
inline constexpr const char* kUpdateOfferNote = "update-offer";

// The files of the data folder that a run reads at start.
std::vector<std::string> SavedRecordFileNames();

ReplayHeader RecordingHeader(const AppConfig& app, const GameOptions& game, uint64_t seed,
                             const std::string& dataDir);

// The recorded command line's choices, over `app` and `game`; false, with the reason, when the
// header's settings cannot be understood.
bool ApplyRecordedSettings(const ReplayHeader& header, AppConfig& app, GameOptions& game,
                           std::string* why);

// The recorded files written into `dir` (made when missing), the absent ones removed.
bool PutBackSavedRecords(const ReplayHeader& header, const std::string& dir, std::string* why);

std::string NicknamesText(const std::vector<std::string>& names);
std::optional<std::vector<std::string>> NicknamesFromText(const std::string& text);

}  // namespace wm
