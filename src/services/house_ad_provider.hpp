#pragma once
// The desktop's advertising service: the game's own adverts. A load takes the configured time
// (and fails when the settings say so); a shown advert runs a countdown that an overlay
// displays: a rewarded video earns its reward at the end and then closes, and closing it
// early, or leaving the game while it runs, ends it without the reward. Everything happens
// on the main thread in the provider's per-frame step.
#include <memory>
#include <optional>
#include <string>

#include "services/ad_provider.hpp"
#include "services/service_settings.hpp"

namespace wm {

enum class HouseAdKind { RewardedVideo, Interstitial };

class HouseAdProvider final : public AdProvider {
  public:
    explicit HouseAdProvider(HouseAdSettings settings = {});
    ~HouseAdProvider() override;

    // Read at each load and show, so a change applies from the next one.
    HouseAdSettings settings;

    void Initialize(const std::string& appId) override;
    void SubscribeRewardedVideo(RewardedVideoHandlers handlers) override;
    // A new load replaces a loaded video that was not shown.
    void LoadRewardedVideo(const std::string& unitId) override;
    bool IsRewardedVideoLoaded() const override;
    void ShowRewardedVideo() override;
    std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override;
    void Update(float deltaTime) override;

    // --- what the overlay shows and does ---
    struct Showing {
        HouseAdKind kind;
        float seconds;      // the whole countdown
        float secondsLeft;  // what is left of it
        int number;         // adverts shown so far this run, this one included
    };
    std::optional<Showing> Shown() const;
    // The close control: ends the advert now (a rewarded video without its reward).
    void Close();
    // The player left the game (the window lost the focus) while an advert ran.
    void UserLeft();
    bool Initialized() const;

    // The provider's state, shared with the interstitials it made (which may outlive it).
    struct State;

  private:
    std::shared_ptr<State> state_;
};

}  // namespace wm
