#pragma once
// Whether ALSA can play at all, asked before SDL is let near it. Without a sound card SDL's
// ALSA driver starts, its mixer then fails to open after ALSA's library has printed a screen of
// its own errors, and shutting the driver down waits up to 100 ms for SDL's device-watching
// thread. Knowing first lets the device chain go straight to what works.
//
// The probe opens ALSA's default output itself, with ALSA's error printer pointed at the
// debug log; SDL loads the same library, so it stays quiet from then on as well.
namespace wm {

enum class AlsaOutput {
    Unknown,  // not built with ALSA, or not Linux: nothing is known, SDL decides
    Present,  // the default output opens
    Absent,   // no default output: no sound card and no ALSA route to a sound server
};

// Probes once per process; later calls return the first answer.
AlsaOutput ProbeAlsaOutput();

}  // namespace wm
