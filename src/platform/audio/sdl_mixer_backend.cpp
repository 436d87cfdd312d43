/*
 * Turns clips into SDL_mixer chunks and plays them on channels it picks itself. Open starts the
 * audio subsystem, then the mixer, and records the format the device really got; ChunkFor converts
 * clips to that format and keeps the result by clip id. Play and Preload share that cache, so a
 * preloaded clip starts without conversion. Close undoes Open in reverse order, after which the
 * playing methods do nothing or report -1.
 */
#include "platform/audio/sdl_mixer_backend.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "platform/audio/clip_convert.hpp"
#include "platform/core/log.hpp"

namespace wm {

namespace {
// True from a successful Open until that backend closes, since the mixer's state belongs to the
// whole process.
bool mixerInUse = false;

// Scales 0..1 to the mixer's 0..128, rounding to nearest: 0.5 gives 64, and anything below about
// 0.004 gives 0.
int MixVolume(float volume) {
    float v = volume < 0 ? 0 : (volume > 1 ? 1 : volume);
    return static_cast<int>(std::lround(v * MIX_MAX_VOLUME));
}

const char* FormatName(SDL_AudioFormat f) {
    switch (f) {
        case AUDIO_S16LSB:
            return "s16le";
        case AUDIO_S16MSB:
            return "s16be";
        case AUDIO_F32LSB:
            return "f32le";
        case AUDIO_F32MSB:
            return "f32be";
        case AUDIO_S32LSB:
            return "s32le";
        case AUDIO_U8:
            return "u8";
        default:
            return "other";
    }
}
}  // namespace

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open(const std::string& driver,
                                                       const Settings& settings, std::string& why) {
    const char* label = driver.empty() ? "(SDL's choice)" : driver.c_str();
    if (mixerInUse) {
        why = StrFormat("SDL_mixer is already open elsewhere; driver %s not tried", label);
        return nullptr;
    }
    // The hint picks the driver for this one initialisation only; the override beats the
    // environment variable of the same name.
    if (!driver.empty())
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
    int rc = SDL_InitSubSystem(SDL_INIT_AUDIO);
    // Reset whether or not the start worked, so that a later attempt with an empty driver name is
    // not bound to this one.
    if (!driver.empty()) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (rc != 0) {
        why = StrFormat("driver %s did not start: %s", label, SDL_GetError());
        return nullptr;
    }
    const char* current = SDL_GetCurrentAudioDriver();
    std::string actual = current ? current : "";

    if (Mix_OpenAudioDevice(
            settings.frequency, MIX_DEFAULT_FORMAT, 2, settings.bufferSamples, nullptr,
            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0) {
        why = StrFormat("driver %s started but the mixer did not open: %s", actual.c_str(),
                        Mix_GetError());
        // Gives back the reference taken above; no backend exists yet whose Close would do it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }

    std::unique_ptr<SdlMixerBackend> b(new SdlMixerBackend());
    Uint16 format = 0;
    // The device may have changed the rate and channel count asked for, so the actual values are
    // read back. Converting to the requested ones instead could play clips at the wrong pitch.
    Mix_QuerySpec(&b->frequency_, &format, &b->outputChannels_);
    b->format_ = format;
    b->driver_ = actual;
    b->open_ = true;
    mixerInUse = true;
    Mix_AllocateChannels(settings.mixChannels);
    WM_LOG_INFO("audio: SDL_mixer on driver %s, %d Hz, %d channels, %s, %d mix channels",
                actual.c_str(), b->frequency_, b->outputChannels_, FormatName(b->format_),
                settings.mixChannels);
    return b;
}

SdlMixerBackend::~SdlMixerBackend() { Close(); }

void SdlMixerBackend::Close() {
    // Makes a second Close harmless, as when the owner closes the backend and the destructor
    // follows; the subsystem reference is released just once.
    if (!open_) return;
    Mix_HaltChannel(-1);
    // Channels are halted first so that nothing still reads the chunks. Freeing a chunk leaves its
    // PCM alone, because the chunk only borrowed it; clearing the map then releases those buffers.
    for (auto& [id, c] : chunks_) Mix_FreeChunk(c.chunk);
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
    mixerInUse = false;
    WM_LOG_INFO("audio: SDL_mixer closed");
}

// Returns the cached chunk for the clip's id, converting on first use. Failures and empty clips
// are not cached, so the next call tries again. The pointer stays valid until Close.
Mix_Chunk* SdlMixerBackend::ChunkFor(const AudioClip& clip) {
    auto it = chunks_.find(clip.Id());
    if (it != chunks_.end()) return it->second.chunk;
    Converted c;
    c.pcm = ConvertClip(clip, frequency_, format_, outputChannels_);
    if (c.pcm.empty()) return nullptr;
    c.chunk = Mix_QuickLoad_RAW(c.pcm.data(), static_cast<Uint32>(c.pcm.size()));
    if (!c.chunk) {
        WM_LOG_WARN("audio: clip %s not loaded: %s", clip.Name().c_str(), Mix_GetError());
        return nullptr;
    }
    // Moving the vector keeps its buffer, so the chunk's pointer stays valid.
    return chunks_.emplace(clip.Id(), std::move(c)).first->second.chunk;
}

void SdlMixerBackend::Preload(const AudioClip& clip) {
    if (open_) ChunkFor(clip);
}

int SdlMixerBackend::FreeChannel() const {
    // An argument of -1 only asks for the channel count and changes nothing.
    int count = Mix_AllocateChannels(-1);
    for (int i = 0; i < count; ++i)
        if (!Mix_Playing(i)) return i;
    return -1;
}

int SdlMixerBackend::Play(const AudioClip& clip, float volume) {
    if (!open_ || volume <= 0) return -1;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return -1;
    // Choosing the channel ourselves lets its volume be set before the sound starts; a
    // channel can only become free meanwhile, never busy.
    int channel = FreeChannel();
    if (channel < 0) return -1;  // every channel busy: dropping one more blip goes unheard
    Mix_Volume(channel, MixVolume(volume));
    // Zero loops means the sound plays once.
    return Mix_PlayChannel(channel, chunk, 0);
}

bool SdlMixerBackend::IsPlaying(int channel) const {
    // The lower bound matters: given -1, Mix_Playing counts all playing channels, so a sound that
    // never started would seem to be playing.
    return open_ && channel >= 0 && channel < Mix_AllocateChannels(-1) && Mix_Playing(channel);
}

void SdlMixerBackend::StopAll() {
    if (open_) Mix_HaltChannel(-1);
}

void SdlMixerBackend::SetMasterVolume(float volume) {
    // Multiplies with each channel's own volume: master 0.5 and channel 0.5 give a quarter of full
    // level.
    if (open_) Mix_MasterVolume(MixVolume(volume));
}

}  // namespace wm
