#include "platform/audio/clip_convert.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/log.hpp"

namespace wm {

namespace {
constexpr size_t kFlushPadding = 4096;
}  // namespace

std::vector<uint8_t> ConvertClip(const AudioClip& clip, int frequency, SDL_AudioFormat format,
                                 int channels) {
    std::vector<uint8_t> out;
    if (clip.Empty()) return out;
    // SDL's stream resamples with a windowed sinc, far cleaner than linear interpolation for
    // the bright partials of the coin and the clicks.
    SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_F32SYS, 1, clip.SampleRate(), format,
                                                 static_cast<Uint8>(channels), frequency);
    if (!stream) {
        WM_LOG_SDL_ERROR("SDL_NewAudioStream");
        return out;
    }
    // SDL 2.26's flush leaves the resampler's last block behind (some 500 input frames), which
    // would cut the end of a sound and make it click. Trailing silence takes that loss; the
    // output is then trimmed to the length the clip really has.
    std::vector<float> in = clip.Samples();
    in.resize(in.size() + kFlushPadding, 0.0f);
    bool ok =
        SDL_AudioStreamPut(stream, in.data(), static_cast<int>(in.size() * sizeof(float))) == 0 &&
        SDL_AudioStreamFlush(stream) == 0;
    if (ok) {
        int available = SDL_AudioStreamAvailable(stream);
        out.resize(static_cast<size_t>(available > 0 ? available : 0));
        int got = out.empty() ? 0 : SDL_AudioStreamGet(stream, out.data(), available);
        ok = got >= 0;
        const size_t frameBytes = SDL_AUDIO_BITSIZE(format) / 8 * static_cast<size_t>(channels);
        const size_t frames = static_cast<size_t>(
            std::llround(static_cast<double>(clip.SampleCount()) * frequency / clip.SampleRate()));
        out.resize(ok ? std::min(static_cast<size_t>(got), frames * frameBytes) : 0);
    }
    if (!ok) WM_LOG_SDL_ERROR("SDL_AudioStream conversion");
    SDL_FreeAudioStream(stream);
    return out;
}

}  // namespace wm
