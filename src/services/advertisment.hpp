#pragma once
// The ad adapter between the game and the advertising service: one rewarded-video channel and
// at most one interstitial, the service's answers turned into four lists of one-shot
// listeners, and a log line for each outcome. The service's answers are queued as they come
// (from any thread) and handled in the adapter's step, so listeners run on the main thread.
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/scene/component.hpp"
#include "services/ad_provider.hpp"

namespace wm {

// A list of parameterless listeners, called in the order added.
class AdsFunc {
  public:
    void Add(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAll() { listeners_.clear(); }
    // Calls the listeners there are when it starts; one added meanwhile waits for the next.
    void Invoke() {
        std::vector<std::function<void()>> now = listeners_;
        for (auto& f : now) f();
    }
    size_t Count() const { return listeners_.size(); }

  private:
    std::vector<std::function<void()>> listeners_;
};

// Where the rewarded-video channel stands (--stats "ad_state").
enum class RewardedVideoState { Idle, Requested };

class Advertisment final : public Cloneable<Advertisment> {
  public:
    Advertisment() = default;
    Advertisment(const Advertisment& other);

    // The service; set before the adapter's first frame.
    std::shared_ptr<AdProvider> Provider;
    // The interstitial requested last and not yet shown.
    std::shared_ptr<InterstitialAd> Interstitial;
    // The service's shared rewarded-video channel, once the first frame has set it up.
    AdProvider* rewardBasedVideo = nullptr;
    AdsFunc AdsLoadedEvents, AdsRewardedEvents, AdsFailedToLoadEvents, AdsClosedEvents;
    // A rewarded-video load is outstanding.
    bool RewardedVideoAdReady = false;

    void OnStart() override;
    void OnUpdate() override;

    void RequestRewardBasedVideo();
    void ShowRewardedVideoAds();
    void RequestInterstitialAds();
    void showInterstitialAd();
    void ClearAllEvent();

    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad();
    void HandleRewardBasedVideoRewarded();
    void HandleRewardBasedVideoClosed();

    // The service's answers not handled yet; the step handles them in the order they came.
    void DeliverPending();
    RewardedVideoState State() const {
        return RewardedVideoAdReady ? RewardedVideoState::Requested : RewardedVideoState::Idle;
    }

  private:
    enum class Answer { Rewarded, FailedToLoad, Loaded, Closed };
    void Queue(Answer a);
    // Shared with the handlers given to the service, which may outlive the adapter.
    struct Inbox {
        std::mutex lock;
        std::vector<Answer> answers;
    };
    std::shared_ptr<Inbox> inbox_ = std::make_shared<Inbox>();
};

const char* RewardedVideoStateName(RewardedVideoState s);

}  // namespace wm
