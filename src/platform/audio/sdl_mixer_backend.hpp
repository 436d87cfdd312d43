#pragma once
// Sound through SDL audio and SDL_mixer: each clip is converted once into the opened output
// format and played on a free mixer channel. SDL_mixer is process-wide, so only one backend
// can be open at a time; the backend owns its reference to SDL's audio subsystem.
#include <SDL_audio.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_backend.hpp"

struct Mix_Chunk;

namespace wm {

class SdlMixerBackend final : public AudioBackend {
  public:
    struct Settings {
        int frequency = 44100;
        int bufferSamples = 512;  // about 12 ms of latency at 44.1 kHz
        int mixChannels = 24;     // sounds that can overlap
    };

    // Opens the given SDL audio driver ("" lets SDL choose, honouring SDL_AUDIODRIVER; a
    // comma-separated list is tried in order) and the mixer. Null on failure, with the reason
    // in `why`; the caller decides how loudly to say it.
    static std::unique_ptr<SdlMixerBackend> Open(const std::string& driver,
                                                 const Settings& settings, std::string& why);
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    const char* Name() const override { return "sdl_mixer"; }
    std::string Driver() const override { return driver_; }
    int Play(const AudioClip& clip, float volume) override;
    void Preload(const AudioClip& clip) override;
    bool IsPlaying(int channel) const override;
    void StopAll() override;
    void SetMasterVolume(float volume) override;
    void Close() override;

    int Frequency() const { return frequency_; }
    SDL_AudioFormat Format() const { return format_; }
    int OutputChannels() const { return outputChannels_; }

  private:
    SdlMixerBackend() = default;
    Mix_Chunk* ChunkFor(const AudioClip& clip);
    int FreeChannel() const;

    struct Converted {
        std::vector<uint8_t> pcm;  // must outlive the chunk, which only points at it
        Mix_Chunk* chunk = nullptr;
    };

    bool open_ = false;
    std::string driver_;
    int frequency_ = 0;
    SDL_AudioFormat format_ = 0;
    int outputChannels_ = 0;
    std::unordered_map<uint64_t, Converted> chunks_;  // by clip id
};

}  // namespace wm
