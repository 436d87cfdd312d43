/*
 * Plays an advertising service with countdowns kept in one State, which the provider owns and its
 * interstitials reach through weak pointers. A load sets a timer, Update runs the timers down and
 * marks the advert loaded or not, and a show fills the single showing slot, which Update, Close or
 * UserLeft empties. Nothing moves on unless Update is called. Rewarded videos report through the
 * handlers, while interstitials are only asked with IsLoaded.
 */
#include "services/house_ad_provider.hpp"

#include <algorithm>
#include <map>
#include <utility>

namespace wm {

struct HouseAdProvider::State {
    bool initialized = false;
    RewardedVideoHandlers handlers;
    // The rewarded video: loading (with the time left), loaded, or neither.
    std::optional<float> videoLoadLeft;
    bool videoLoaded = false;
    // Interstitials by number: time left to load, or loaded when at 0.
    struct Interstitial {
        std::optional<float> loadLeft;
        bool loaded = false;
    };
    // Keyed by a number that is not used again, so erasing one advert leaves the others' keys
    // valid.
    std::map<int, Interstitial> interstitials;
    int nextInterstitial = 0;
    // One slot for both kinds, so a video and an interstitial cannot run together.
    std::optional<Showing> showing;
    int shownCount = 0;

    void Start(HouseAdKind kind, float seconds) {
        // The count goes up before it is stored, so the first advert shown is number 1.
        showing = Showing{kind, seconds, seconds, ++shownCount};
    }
    static void Call(const std::function<void()>& f) {
        if (f) f();
    }
};

namespace {

class HouseInterstitial final : public InterstitialAd {
  public:
    HouseInterstitial(std::weak_ptr<HouseAdProvider::State> state, const HouseAdSettings* settings,
                      int id)
        : state_(std::move(state)), settings_(settings), id_(id) {}
    ~HouseInterstitial() override {
        // Also ends a load still running. An advert already on show is not touched, as it lives in
        // the showing slot, so the owner may drop this object right after Show.
        if (auto s = state_.lock()) s->interstitials.erase(id_);
    }
    void Load() override {
        if (auto s = state_.lock()) s->interstitials[id_].loadLeft = settings_->LoadSeconds;
    }
    bool IsLoaded() const override {
        auto s = state_.lock();
        if (!s) return false;
        auto it = s->interstitials.find(id_);
        return it != s->interstitials.end() && it->second.loaded;
    }
    void Show() override {
        auto s = state_.lock();
        // Ignored while another advert runs; the loaded mark is kept, so it can be shown later.
        if (!s || !IsLoaded() || s->showing) return;
        s->interstitials[id_].loaded = false;
        s->Start(HouseAdKind::Interstitial, settings_->InterstitialSeconds);
    }

  private:
    std::weak_ptr<HouseAdProvider::State> state_;
    // Points into the provider, so it is read only after state_ has been locked.
    const HouseAdSettings* settings_;
    int id_;
};

}  // namespace

HouseAdProvider::HouseAdProvider(HouseAdSettings s)
    : settings(s), state_(std::make_shared<State>()) {}

HouseAdProvider::~HouseAdProvider() = default;

void HouseAdProvider::Initialize(const std::string& /*appId*/) { state_->initialized = true; }

bool HouseAdProvider::Initialized() const { return state_->initialized; }

void HouseAdProvider::SubscribeRewardedVideo(RewardedVideoHandlers handlers) {
    state_->handlers = std::move(handlers);
}

void HouseAdProvider::LoadRewardedVideo(const std::string& /*unitId*/) {
    // Not loaded again until the new timer ends; a load during a load starts the time over.
    state_->videoLoaded = false;
    state_->videoLoadLeft = settings.LoadSeconds;
}

bool HouseAdProvider::IsRewardedVideoLoaded() const { return state_->videoLoaded; }

void HouseAdProvider::ShowRewardedVideo() {
    if (!state_->videoLoaded || state_->showing) return;
    state_->videoLoaded = false;
    state_->Start(HouseAdKind::RewardedVideo, settings.RewardedSeconds);
}

std::unique_ptr<InterstitialAd> HouseAdProvider::CreateInterstitial(const std::string&) {
    int id = state_->nextInterstitial++;
    // Makes an entry with no timer, which Update passes over until Load sets one.
    state_->interstitials[id];
    return std::make_unique<HouseInterstitial>(state_, &settings, id);
}

void HouseAdProvider::Update(float dt) {
    State& s = *state_;
    if (s.videoLoadLeft) {
        *s.videoLoadLeft -= dt;
        if (*s.videoLoadLeft <= 0) {
            // Timer and flag are settled before the handler is called, so a handler that loads
            // again starts a timer nothing here overwrites. With 1 second to load and frames of
            // 0.4, the third Update brings the time below zero and ends the load.
            s.videoLoadLeft.reset();
            s.videoLoaded = !settings.FailToLoad;
            State::Call(s.videoLoaded ? s.handlers.loaded : s.handlers.failedToLoad);
        }
    }
    for (auto& [id, ad] : s.interstitials) {
        if (!ad.loadLeft) continue;
        *ad.loadLeft -= dt;
        if (*ad.loadLeft > 0) continue;
        ad.loadLeft.reset();
        ad.loaded = !settings.FailToLoad;
    }
    if (s.showing) {
        s.showing->secondsLeft = std::max(0.0f, s.showing->secondsLeft - dt);
        if (s.showing->secondsLeft <= 0) {
            // Watched to the end: the reward, then the advert closes.
            bool rewarded = s.showing->kind == HouseAdKind::RewardedVideo;
            // The kind is read before this reset destroys it, and the slot is free when the
            // handlers run, so they may show another advert.
            s.showing.reset();
            if (rewarded) {
                // The reward goes first: the ad adapter drops its closed listeners on it, so the
                // other order would run both sets.
                State::Call(s.handlers.rewarded);
                State::Call(s.handlers.closed);
            }
        }
    }
}

std::optional<HouseAdProvider::Showing> HouseAdProvider::Shown() const { return state_->showing; }

void HouseAdProvider::Close() {
    State& s = *state_;
    if (!s.showing) return;
    bool video = s.showing->kind == HouseAdKind::RewardedVideo;
    s.showing.reset();
    // Only closed is called, so ending the advert here earns nothing.
    if (video) State::Call(s.handlers.closed);
}

void HouseAdProvider::UserLeft() {
    State& s = *state_;
    if (!s.showing) return;
    bool video = s.showing->kind == HouseAdKind::RewardedVideo;
    s.showing.reset();
    if (video) State::Call(s.handlers.leftApplication);
}

}  // namespace wm
