#include "platform/audio/audio_device.hpp"

#include <cstring>

#include "platform/core/log.hpp"

namespace wm {

namespace {
float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
}  // namespace

AudioDevice::AudioDevice() : backend_(std::make_unique<SilentBackend>()) {}

AudioDevice::AudioDevice(std::unique_ptr<AudioBackend> backend)
    : backend_(backend ? std::move(backend) : std::make_unique<SilentBackend>()) {}

AudioDevice::~AudioDevice() {
    if (backend_) backend_->Close();
}

AudioDevice::AudioDevice(AudioDevice&& o) noexcept
    : backend_(std::move(o.backend_)),
      master_(o.master_),
      playCount_(o.playCount_),
      lastName_(std::move(o.lastName_)),
      lastVolume_(o.lastVolume_) {
    o.backend_ = std::make_unique<SilentBackend>();
}

AudioDevice& AudioDevice::operator=(AudioDevice&& o) noexcept {
    if (this != &o) {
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
    if (!config.silent) {
        for (const std::string& driver : config.drivers) {
            if (auto mixer = SdlMixerBackend::Open(driver, config.mixer)) {
                backend_ = std::move(mixer);
                backend_->SetMasterVolume(master_);
                return true;
            }
        }
        WM_LOG_WARN("audio: no output could be opened; the game runs without sound");
    } else {
        WM_LOG_INFO("audio: silent by request");
    }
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
