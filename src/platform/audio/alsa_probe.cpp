/*
 * Finds out whether ALSA's default playback output exists by opening it and closing it again at
 * once. The result is kept for the life of the process; a build without WM_HAVE_ALSA answers
 * Unknown.
 */
#include "platform/audio/alsa_probe.hpp"

#ifdef WM_HAVE_ALSA
#include <alsa/asoundlib.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#endif

#include "platform/core/log.hpp"

namespace wm {

#ifdef WM_HAVE_ALSA
namespace {

void AlsaMessageToDebugLog(const char* file, int line, const char* function, int err,
                           const char* fmt, ...) {
    char text[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    // An err of 0 adds no error text; a message over 511 characters arrives cut short.
    WM_LOG_DEBUG("ALSA %s:%d (%s): %s%s%s", file, line, function, text, err ? ": " : "",
                 err ? snd_strerror(err) : "");
}

AlsaOutput Probe() {
    snd_lib_error_set_handler(AlsaMessageToDebugLog);
    snd_pcm_t* pcm = nullptr;
    // Non-blocking, so a device in use fails the open instead of making it wait; -EBUSY then gives
    // Unknown, while -ENOENT gives Absent.
    int rc = snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK);
    if (rc < 0) {
        WM_LOG_DEBUG("audio: ALSA's default output does not open: %s", snd_strerror(rc));
        // A busy or odd device is left to SDL to try; only a missing one is known absent.
        bool missing = rc == -ENOENT || rc == -ENODEV || rc == -ENXIO;
        return missing ? AlsaOutput::Absent : AlsaOutput::Unknown;
    }
    snd_pcm_close(pcm);
    return AlsaOutput::Present;
}

}  // namespace

AlsaOutput ProbeAlsaOutput() {
    static const AlsaOutput answer = Probe();
    return answer;
}
#else
AlsaOutput ProbeAlsaOutput() { return AlsaOutput::Unknown; }
#endif

}  // namespace wm
