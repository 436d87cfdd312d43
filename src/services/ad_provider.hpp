#pragma once
// The advertising service the ad adapter talks to: one shared rewarded-video channel and
// interstitials made one at a time. A provider may answer from any thread; the adapter takes
// its answers on the main thread between frames.
#include <functional>
#include <memory>
#include <string>

namespace wm {

// Handlers for what happens to the rewarded video, each called once per outcome.
struct RewardedVideoHandlers {
    std::function<void()> rewarded, failedToLoad, loaded, closed, leftApplication;
};

class InterstitialAd {
  public:
    virtual ~InterstitialAd() = default;  // destroying it releases the advert
    virtual void Load() = 0;              // in the background, with a default request
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
};

class AdProvider {
  public:
    virtual ~AdProvider() = default;
    // Once per run, before any request.
    virtual void Initialize(const std::string& appId) = 0;
    virtual void SubscribeRewardedVideo(RewardedVideoHandlers handlers) = 0;
    // Ends in exactly one of loaded or failed to load.
    virtual void LoadRewardedVideo(const std::string& unitId) = 0;
    virtual bool IsRewardedVideoLoaded() const = 0;
    // Later: rewarded and/or closed.
    virtual void ShowRewardedVideo() = 0;
    virtual std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) = 0;
    // Once per frame on the main thread, with the frame time (a provider that runs by itself
    // ignores it).
    virtual void Update(float /*deltaTime*/) {}
};

}  // namespace wm
