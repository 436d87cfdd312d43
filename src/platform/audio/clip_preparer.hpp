#pragma once
// One worker thread that makes the samples of clips given by their recipe, in the order they
// were handed over, so that their first play finds them made. One thread, not one per clip:
// the start it works beside keeps the other core to itself on a two-core machine. Going, it
// finishes the clip it is making and drops the rest (nobody will play them any more).
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/audio/audio_clip.hpp"

namespace wm {

class ClipPreparer {
  public:
    ClipPreparer();
    ~ClipPreparer();
    ClipPreparer(const ClipPreparer&) = delete;
    ClipPreparer& operator=(const ClipPreparer&) = delete;

    // `soon`: before every clip still waiting (what the next frame may play).
    void Add(std::vector<AudioClip> clips, bool soon = false);

  private:
    void Run();
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<AudioClip> queue_;
    bool stop_ = false;
    std::thread worker_;  // last: starts once the rest exists
};

}  // namespace wm
