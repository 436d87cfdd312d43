/*
 * Adds up frame time and, once a bar's length has passed, puts the next bar into the audio source
 * beside it and plays it, wrapping after the last.
 */
#include "content/music_loop.hpp"

#include <memory>

#include "platform/audio/audio_source.hpp"
#include "platform/scene/scene.hpp"
#include "platform/time/time.hpp"

namespace wm {

void MusicLoop::OnUpdate() {
    if (Bars.empty()) return;
    tick_ += scene().time().DeltaTime();
    // bar_ starts at -1, so the first update plays bar 0 without waiting.
    if (bar_ >= 0 && tick_ < BarSeconds) return;
    tick_ = 0;
    bar_ = (bar_ + 1) % static_cast<int>(Bars.size());
    if (auto* src = object()->GetComponent<AudioSource>()) {
        src->Clip = std::make_shared<AudioClip>(Bars[static_cast<size_t>(bar_)]);
        src->Play();
    }
}

}  // namespace wm
