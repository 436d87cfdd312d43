#pragma once
// What the audio device needs from a sound output. The SDL_mixer backend really plays; the
// silent one stands in when no output can be opened, so the game never has to ask.
#include <string>

#include "platform/audio/audio_clip.hpp"

namespace wm {

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    virtual const char* Name() const = 0;
    // The SDL audio driver in use ("alsa", "dummy", ...), empty when nothing is open.
    virtual std::string Driver() const = 0;
    // Starts one playback of the clip at volume 0..1; the channel, or -1 if nothing plays.
    virtual int Play(const AudioClip& clip, float volume) = 0;
    // Prepares the clip so that its first Play does no conversion.
    virtual void Preload(const AudioClip& clip) = 0;
    virtual bool IsPlaying(int channel) const = 0;
    virtual void StopAll() = 0;
    // Scales every sound effect, including those already playing; 0..1.
    virtual void SetMasterVolume(float volume) = 0;
    virtual void Close() = 0;
};

// Plays nothing; the device still records the calls (see AudioDevice::PlayCount).
class SilentBackend final : public AudioBackend {
  public:
    const char* Name() const override { return "silent"; }
    std::string Driver() const override { return {}; }
    int Play(const AudioClip&, float) override { return -1; }
    void Preload(const AudioClip&) override {}
    bool IsPlaying(int) const override { return false; }
    void StopAll() override {}
    void SetMasterVolume(float) override {}
    void Close() override {}
};

}  // namespace wm
