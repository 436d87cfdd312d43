#pragma once
// The program's options at work: read from the data folder at start, given to the arena, and
// written again whenever the arena's setting changes (the settings menu calls
// WormManager::SetSteering; a --steering flag does the same before the first frame).
#include <optional>
#include <string>

#include "arena/steering_mode.hpp"
#include "platform/scene/ref.hpp"
#include "program/program_options.hpp"

namespace wm {

class WormManager;

class ProgramSettings {
  public:
    // `forRun` is the command line's choice: it wins over the file and is saved.
    ProgramSettings(std::string dataDir, WormManager& arena,
                    std::optional<SteeringMode> forRun = std::nullopt);
    ~ProgramSettings();
    ProgramSettings(const ProgramSettings&) = delete;
    ProgramSettings& operator=(const ProgramSettings&) = delete;

    const ProgramOptions& options() const { return options_; }

  private:
    void Save();
    std::string dataDir_;
    Ref<WormManager> arena_;
    ProgramOptions options_;
};

}  // namespace wm
