/*
 * Keeps the arena's steering and the options file in step, through a callback that saves each
 * change.
 */
#include "program/program_settings.hpp"

#include <utility>

#include "arena/worm_manager.hpp"
#include "platform/core/log.hpp"

namespace wm {

ProgramSettings::ProgramSettings(std::string dataDir, WormManager& arena,
                                 std::optional<SteeringMode> forRun)
    : dataDir_(std::move(dataDir)), arena_(&arena), options_(LoadProgramOptions(dataDir_)) {
    // Before the hook is set, so the value just loaded is not written back through it.
    arena.SetSteering(options_.steering);
    arena.SteeringChanged = [this](SteeringMode mode) {
        options_.steering = mode;
        Save();
    };
    // After the hook is set, so that this choice reaches the file.
    if (forRun) arena.SetSteering(*forRun);
}

ProgramSettings::~ProgramSettings() {
    // The hook holds `this`, so an arena that outlives this object must lose it.
    if (WormManager* arena = arena_.get()) arena->SteeringChanged = nullptr;
}

void ProgramSettings::Save() {
    std::string why;
    if (!SaveProgramOptions(dataDir_, options_, &why))
        WM_LOG_WARN("options not saved to %s/%s: %s", dataDir_.c_str(), kOptionsFileName,
                    why.c_str());
}

}  // namespace wm
