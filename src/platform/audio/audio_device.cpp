#include "platform/audio/audio_device.hpp"

#include <SDL.h>

#include <cstring>
#include <optional>

#include "platform/audio/alsa_probe.hpp"
#include "platform/core/log.hpp"

namespace wm {

namespace {
float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

bool UserChoseAudioDriver() {
    const char* chosen = SDL_GetHint(SDL_HINT_AUDIODRIVER);  // the environment variable too
    return chosen && *chosen;
}

// What "SDL's choice" is asked to try. When ALSA is known to have no output, SDL would still
// pick it (it starts fine; only the mixer fails), so SDL is handed the drivers it lists before
// ALSA, the sound servers, instead; none at all means the attempt is skipped.
std::optional<std::string> SdlChoice(bool& alsaAbsent) {
    alsaAbsent = false;
    if (UserChoseAudioDriver() || ProbeAlsaOutput() != AlsaOutput::Absent) return "";
    std::string before;
    for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
        std::string name = SDL_GetAudioDriver(i);
        if (name == "alsa") {
            alsaAbsent = true;
            if (before.empty()) return std::nullopt;
            return before;
        }
        before += (before.empty() ? "" : ",") + name;
    }
    return "";  // this SDL has no ALSA driver: its choice is unaffected
}
}  // namespace

AudioDevice::AudioDevice() : backend_(std::make_unique<SilentBackend>()) {}

AudioDevice::AudioDevice(std::unique_ptr<AudioBackend> backend)
    : backend_(backend ? std::move(backend) : std::make_unique<SilentBackend>()) {}

AudioDevice::~AudioDevice() {
    preparer_.reset();
    if (backend_) backend_->Close();
}

void AudioDevice::PrepareAhead(std::vector<AudioClip> clips, bool soon) {
    if (IsSilent() || clips.empty()) return;
#ifdef __EMSCRIPTEN__
    // No threads in the browser build: each clip is made when it is first played.
    return;
#endif
    if (!preparer_) preparer_ = std::make_unique<ClipPreparer>();
    preparer_->Add(std::move(clips), soon);
}

AudioDevice::AudioDevice(AudioDevice&& o) noexcept
    : backend_(std::move(o.backend_)),
      preparer_(std::move(o.preparer_)),
      master_(o.master_),
      playCount_(o.playCount_),
      lastName_(std::move(o.lastName_)),
      lastVolume_(o.lastVolume_) {
    o.backend_ = std::make_unique<SilentBackend>();
}

AudioDevice& AudioDevice::operator=(AudioDevice&& o) noexcept {
    if (this != &o) {
        preparer_ = std::move(o.preparer_);
        if (backend_) backend_->Close();
        backend_ = std::move(o.backend_);
        o.backend_ = std::make_unique<SilentBackend>();
        master_ = o.master_;
        playCount_ = o.playCount_;
        lastName_ = std::move(o.lastName_);
        lastVolume_ = o.lastVolume_;
    }
    return *this;
}

bool AudioDevice::Open(const AudioConfig& config) {
    Close();
    if (config.silent) {
        WM_LOG_INFO("audio: silent by request");
        return false;
    }
    bool failedBefore = false, noSoundCard = false;
    for (const std::string& requested : config.drivers) {
        std::string driver = requested;
        bool expectedToFail = false;  // the sound servers tried in ALSA's place often are not there
        if (requested.empty()) {
            bool alsaAbsent = false;
            std::optional<std::string> choice = SdlChoice(alsaAbsent);
            noSoundCard = noSoundCard || alsaAbsent;
            expectedToFail = alsaAbsent;
            if (!choice) continue;
            driver = *choice;
        }
        std::string why;
        if (auto mixer = SdlMixerBackend::Open(driver, config.mixer, why)) {
            // The dummy driver mixes into nothing: after a failure that is worth saying, once.
            if ((failedBefore || noSoundCard) && mixer->Driver() == "dummy") {
                WM_LOG_WARN("audio: %s; the game runs without sound",
                            noSoundCard ? "no sound card or sound server found"
                                        : "no sound device could be opened");
            }
            backend_ = std::move(mixer);
            backend_->SetMasterVolume(master_);
            return true;
        }
        if (expectedToFail) {
            WM_LOG_DEBUG("audio: %s", why.c_str());
        } else {
            WM_LOG_WARN("audio: %s", why.c_str());
        }
        failedBefore = true;
    }
    WM_LOG_WARN("audio: no output could be opened; the game runs without sound");
    return false;
}

void AudioDevice::Close() {
    backend_->Close();
    backend_ = std::make_unique<SilentBackend>();
}

int AudioDevice::Play(const AudioClip& clip, float volume) {
    ++playCount_;
    lastName_ = clip.Name();
    lastVolume_ = Clamp01(volume);
    return backend_->Play(clip, lastVolume_);
}

void AudioDevice::Preload(const AudioClip& clip) { backend_->Preload(clip); }

bool AudioDevice::IsPlaying(int channel) const { return backend_->IsPlaying(channel); }

void AudioDevice::StopAll() { backend_->StopAll(); }

void AudioDevice::SetMasterVolume(float volume) {
    master_ = Clamp01(volume);
    backend_->SetMasterVolume(master_);
}

const char* AudioDevice::BackendName() const { return backend_->Name(); }

std::string AudioDevice::DriverName() const { return backend_->Driver(); }

bool AudioDevice::IsSilent() const { return std::strcmp(backend_->Name(), "silent") == 0; }

}  // namespace wm
