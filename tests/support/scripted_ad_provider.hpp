#pragma once
// An advertising service a test plays by hand: it notes every request and answers only when
// told to (Fire), the way a real service answers later, from its own thread.
#include <memory>
#include <string>
#include <vector>

#include "services/ad_provider.hpp"

namespace wm::test {

class ScriptedAdProvider final : public AdProvider {
  public:
    enum class Event { Rewarded, FailedToLoad, Loaded, Closed, LeftApplication };
    // What became of the interstitials made so far, in order.
    struct InterstitialLog {
        bool loadAsked = false, loaded = false, shown = false, destroyed = false;
    };

    std::string initializedWith;
    int initializeCalls = 0;
    std::vector<std::string> loadRequests;  // unit ids, one per load asked for
    int showCalls = 0;
    bool videoLoaded = false;  // what IsRewardedVideoLoaded answers
    std::vector<std::string> interstitialUnits;
    std::vector<std::shared_ptr<InterstitialLog>> interstitials;

    void Initialize(const std::string& appId) override {
        initializedWith = appId;
        ++initializeCalls;
    }
    void SubscribeRewardedVideo(RewardedVideoHandlers h) override { handlers_ = std::move(h); }
    void LoadRewardedVideo(const std::string& unitId) override { loadRequests.push_back(unitId); }
    bool IsRewardedVideoLoaded() const override { return videoLoaded; }
    void ShowRewardedVideo() override {
        ++showCalls;
        videoLoaded = false;
    }
    std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override {
        interstitialUnits.push_back(unitId);
        interstitials.push_back(std::make_shared<InterstitialLog>());
        return std::make_unique<Interstitial>(interstitials.back());
    }
    // The service's answer, as it calls the subscribed handler.
    void Fire(Event e) {
        const std::function<void()>* f = nullptr;
        switch (e) {
            case Event::Rewarded:
                f = &handlers_.rewarded;
                break;
            case Event::FailedToLoad:
                f = &handlers_.failedToLoad;
                break;
            case Event::Loaded:
                f = &handlers_.loaded;
                break;
            case Event::Closed:
                f = &handlers_.closed;
                break;
            case Event::LeftApplication:
                f = &handlers_.leftApplication;
                break;
        }
        if (*f) (*f)();
    }

  private:
    class Interstitial final : public InterstitialAd {
      public:
        explicit Interstitial(std::shared_ptr<InterstitialLog> log) : log_(std::move(log)) {}
        ~Interstitial() override { log_->destroyed = true; }
        void Load() override { log_->loadAsked = true; }
        bool IsLoaded() const override { return log_->loaded; }
        void Show() override { log_->shown = true; }

      private:
        std::shared_ptr<InterstitialLog> log_;
    };
    RewardedVideoHandlers handlers_;
};

}  // namespace wm::test
