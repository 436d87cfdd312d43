/*
 * Makes clip samples in the background: Add queues unmade clips under the mutex, and Run takes
 * them one at a time from the front. The clips share their store with the caller's copies, which
 * is how the result gets back. Destruction empties the queue, wakes the worker and joins it.
 */
#include "platform/audio/clip_preparer.hpp"

#include <utility>

namespace wm {

ClipPreparer::ClipPreparer() : worker_([this] { Run(); }) {}

ClipPreparer::~ClipPreparer() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
        queue_.clear();
    }
    wake_.notify_one();
    worker_.join();
}

void ClipPreparer::Add(std::vector<AudioClip> clips, bool soon) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto at = soon ? queue_.begin() : queue_.end();
        // Stepping past each inserted clip keeps the batch in order: A and B added soon before a
        // waiting X give A, B, X.
        for (AudioClip& c : clips)
            if (!c.Made()) at = queue_.insert(at, std::move(c)) + 1;
    }
    wake_.notify_one();
}

void ClipPreparer::Run() {
    for (;;) {
        AudioClip next;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
            if (stop_) return;
            next = std::move(queue_.front());
            queue_.pop_front();
        }
        // Runs without the lock, so Add never waits for a recipe to finish.
        next.Samples();
    }
}

}  // namespace wm
