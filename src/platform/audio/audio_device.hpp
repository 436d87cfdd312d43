#pragma once
// The application's sound output. Open tries each configured SDL audio driver in turn and
// settles on the silent backend when none works, so the game always has a device and never
// checks. Every Play call is recorded, whatever the backend, for tests and the stats line.
//
// With no sound card SDL would pick ALSA and the mixer would fail to open; ALSA is asked first
// (see alsa_probe.hpp), and without an output SDL's choice is limited to the sound servers.
// The "dummy" driver then mixes in real time into nothing, which keeps channel timing real in
// headless runs; falling back to it is said in one warning.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_backend.hpp"
#include "platform/audio/clip_preparer.hpp"
#include "platform/audio/sdl_mixer_backend.hpp"

namespace wm {

struct AudioConfig {
    // Tried in order; "" lets SDL choose (and honours SDL_AUDIODRIVER), without ALSA when
    // ALSA has no output.
    std::vector<std::string> drivers{"", "dummy"};
    SdlMixerBackend::Settings mixer;
    bool silent = false;  // go straight to the silent backend
};

class AudioDevice {
  public:
    AudioDevice();  // silent until Open
    explicit AudioDevice(std::unique_ptr<AudioBackend> backend);
    ~AudioDevice();
    AudioDevice(AudioDevice&&) noexcept;
    AudioDevice& operator=(AudioDevice&&) noexcept;

    // Closes whatever is open, then runs the chain. True when a real mixer was opened (even
    // on the dummy driver); false when the device stays silent.
    bool Open(const AudioConfig& config = {});
    // Back to silent; recorded plays are kept.
    void Close();

    // The channel, or -1 if nothing is heard (silent, volume 0, all channels busy).
    int Play(const AudioClip& clip, float volume = 1);
    void Preload(const AudioClip& clip);
    // Makes the samples of clips that have only their recipe on a worker thread, in order, so
    // that their first play need not wait for them; a silent device leaves them unmade (they
    // are never heard there). What is still waiting when the device goes is dropped.
    // `soon` puts them before every clip still waiting.
    void PrepareAhead(std::vector<AudioClip> clips, bool soon = false);
    bool IsPlaying(int channel) const;
    void StopAll();

    void SetMasterVolume(float volume);  // clamped to 0..1; kept across Open
    float MasterVolume() const { return master_; }

    const char* BackendName() const;
    std::string DriverName() const;
    bool IsSilent() const;

    int PlayCount() const { return playCount_; }
    const std::string& LastPlayedName() const { return lastName_; }
    float LastPlayedVolume() const { return lastVolume_; }

  private:
    std::unique_ptr<AudioBackend> backend_;
    std::unique_ptr<ClipPreparer> preparer_;  // made at the first clips to prepare
    float master_ = 1;
    int playCount_ = 0;
    std::string lastName_;
    float lastVolume_ = 0;
};

}  // namespace wm
