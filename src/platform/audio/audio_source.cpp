/*
 * Plays a clip through the scene's audio device and remembers the channel for IsPlaying; without a
 * device or clip it stores -1.
 */
#include "platform/audio/audio_source.hpp"

#include "platform/audio/audio_device.hpp"
#include "platform/scene/scene.hpp"

namespace wm {

int AudioSource::Play() {
    AudioDevice* dev = scene().audio();
    if (!dev || !Clip) return channel_ = -1;
    return channel_ = dev->Play(*Clip, Volume);
}

bool AudioSource::IsPlaying() const {
    AudioDevice* dev = scene().audio();
    return dev && channel_ >= 0 && dev->IsPlaying(channel_);
}

}  // namespace wm
