/*
 * Carries ad requests from the game to the provider and the outcomes of rewarded videos back to
 * the listeners. The provider's callbacks only append to the inbox under its lock; OnUpdate runs
 * the provider's own step first and empties the inbox after it, so an answer given in that step is
 * handled in the same frame. Interstitials do not pass through the inbox: their state is asked for
 * at the moment of showing. OnStart has to run before a rewarded video can be requested, as it
 * sets the channel.
 */
#include "services/advertisment.hpp"

#include <utility>

#include "platform/core/log.hpp"
#include "platform/scene/scene.hpp"
#include "platform/time/time.hpp"
#include "services/social.hpp"

namespace wm {

// A copy is a new adapter: it shares no inbox with the one it was made from.
Advertisment::Advertisment(const Advertisment& other)
    : Cloneable<Advertisment>(other), Provider(other.Provider) {}

void Advertisment::OnStart() {
    if (!Provider) return;
    Provider->Initialize(MSocial::AppId());
    // Borrowed: Provider keeps the object alive. A copied adapter starts with null here and gets
    // the pointer in its own OnStart.
    rewardBasedVideo = Provider.get();
    // The answers are only noted here: the service may call from its own thread.
    std::weak_ptr<Inbox> inbox = inbox_;
    // Each handler holds only a weak pointer, so an answer that comes after the adapter is gone
    // finds no inbox and is dropped.
    auto queue = [inbox](Answer a) {
        return [inbox, a] {
            if (auto box = inbox.lock()) {
                std::lock_guard<std::mutex> hold(box->lock);
                box->answers.push_back(a);
            }
        };
    };
    RewardedVideoHandlers h;
    h.rewarded = queue(Answer::Rewarded);
    h.failedToLoad = queue(Answer::FailedToLoad);
    h.loaded = queue(Answer::Loaded);
    h.closed = queue(Answer::Closed);
    // Leaving the game during a video counts as closing it.
    h.leftApplication = queue(Answer::Closed);
    rewardBasedVideo->SubscribeRewardedVideo(std::move(h));
}

void Advertisment::OnUpdate() {
    if (Provider) Provider->Update(scene().time().DeltaTime());
    DeliverPending();
}

void Advertisment::DeliverPending() {
    std::vector<Answer> answers;
    {
        // The swap takes the whole batch and frees the lock before any listener runs. A listener
        // that made the provider answer at once would otherwise lock the same mutex twice on one
        // thread.
        std::lock_guard<std::mutex> hold(inbox_->lock);
        answers.swap(inbox_->answers);
    }
    for (Answer a : answers) {
        switch (a) {
            case Answer::Rewarded:
                HandleRewardBasedVideoRewarded();
                break;
            case Answer::FailedToLoad:
                HandleRewardBasedVideoFailedToLoad();
                break;
            case Answer::Loaded:
                HandleRewardBasedVideoLoaded();
                break;
            case Answer::Closed:
                HandleRewardBasedVideoClosed();
                break;
        }
    }
}

void Advertisment::HandleRewardBasedVideoLoaded() {
    RewardedVideoAdReady = false;
    AdsLoadedEvents.Invoke();
    AdsLoadedEvents.RemoveAll();
    Log::Write("Ads Loaded");
}

void Advertisment::HandleRewardBasedVideoFailedToLoad() {
    // Cleared before the listeners run, so one of them may request again straight away without
    // being refused.
    RewardedVideoAdReady = false;
    AdsFailedToLoadEvents.Invoke();
    AdsFailedToLoadEvents.RemoveAll();
    Log::Write("Failed to load Ad");
}

// A video that earns the reward and is closed afterwards runs only the reward's listeners.
void Advertisment::HandleRewardBasedVideoRewarded() {
    RewardedVideoAdReady = false;
    // Emptied before the reward's listeners rather than after, so a closed listener that one of
    // them adds is kept for the Closed answer that follows.
    AdsClosedEvents.RemoveAll();
    AdsRewardedEvents.Invoke();
    AdsRewardedEvents.RemoveAll();
    Log::Write("Video Ad Rewarded");
}

void Advertisment::HandleRewardBasedVideoClosed() {
    RewardedVideoAdReady = false;
    AdsClosedEvents.Invoke();
    AdsClosedEvents.RemoveAll();
    Log::Write("Ad Closed");
}

// The closed list stays: an attempt's closed listener outlives the next request.
void Advertisment::RequestRewardBasedVideo() {
    // The lists are emptied even when the request is then refused, so listeners for an attempt are
    // added after this call. They are still in time, because answers wait in the inbox for
    // DeliverPending.
    AdsRewardedEvents.RemoveAll();
    AdsLoadedEvents.RemoveAll();
    AdsFailedToLoadEvents.RemoveAll();
    if (RewardedVideoAdReady || !rewardBasedVideo) return;
    rewardBasedVideo->LoadRewardedVideo(MSocial::VidId());
    RewardedVideoAdReady = true;
}

void Advertisment::ShowRewardedVideoAds() {
    if (!rewardBasedVideo || !rewardBasedVideo->IsRewardedVideoLoaded()) {
        AdsFailedToLoadEvents.Invoke();
        Log::Write("Rewarded Video Ads Not Loaded");
        return;
    }
    rewardBasedVideo->ShowRewardedVideo();
    RewardedVideoAdReady = false;
}

void Advertisment::RequestInterstitialAds() {
    // At most one interstitial is held, so a second request creates nothing new.
    if (Interstitial) {
        AdsLoadedEvents.Invoke();
        return;
    }
    if (!Provider) return;
    Interstitial = Provider->CreateInterstitial(MSocial::IntId());
    if (Interstitial) Interstitial->Load();
}

void Advertisment::showInterstitialAd() {
    if (!Interstitial) return;
    if (Interstitial->IsLoaded())
        Interstitial->Show();
    else
        Log::Write("Interstitial Not Loaded!");
    // Let go whether or not it was shown, so the next request makes a fresh one.
    Interstitial.reset();
}

void Advertisment::ClearAllEvent() {
    AdsLoadedEvents.RemoveAll();
    AdsRewardedEvents.RemoveAll();
    AdsFailedToLoadEvents.RemoveAll();
    AdsClosedEvents.RemoveAll();
}

const char* RewardedVideoStateName(RewardedVideoState s) {
    return s == RewardedVideoState::Requested ? "requested" : "idle";
}

}  // namespace wm
