/*
 * Lets several listeners stand where one is expected. Each event override wraps its call in a
 * lambda and gives it to ForEach, which runs it at once on a snapshot of the held listeners. Add
 * and Remove change only the held list, so their effect shows from the next event on.
 */
#include "commons/ads/multiple_ad_event_listener_holder.h"

#include <algorithm>

#include "engine/core/errors.h"

namespace quellon::Commons::Advertisements {

// Listeners are matched by address. Adding one again keeps its old place in the order rather than
// making it the newest.
void MultipleAdEventListenerholder::Add(IAdSystemListener& listener) {
    if (std::find(listeners_.begin(), listeners_.end(), &listener) != listeners_.end()) return;
    listeners_.push_back(&listener);
}

void MultipleAdEventListenerholder::Remove(IAdSystemListener& listener) {
    const auto found = std::find(listeners_.begin(), listeners_.end(), &listener);
    if (found == listeners_.end()) {
        // Thrown before anything is erased, so the list is unchanged.
        throw eng::ApplicationError("Trying to remove an ad listener which hasn't been added before!");
    }
    listeners_.erase(found);
}

// A listener removed during an event is still told if its turn has not come, so it must stay alive
// until the event is over. One added during an event first hears the next one.
template <class Call>
void MultipleAdEventListenerholder::ForEach(const Call& call) const {
    // A copy: a listener may add or remove listeners while it is told.
    const std::vector<IAdSystemListener*> told = listeners_;
    // Walks backwards: listeners added as A, B, C are told as C, B, A.
    for (auto it = told.rbegin(); it != told.rend(); ++it)
        call(**it);
}

void MultipleAdEventListenerholder::OnRewardEvent(const std::string& rewardName, float amount) {
    ForEach([&](IAdSystemListener& l) { l.OnRewardEvent(rewardName, amount); });
}

void MultipleAdEventListenerholder::OnRewardedVideoBufferEvent(RewardedVideoBufferEvents event) {
    ForEach([&](IAdSystemListener& l) { l.OnRewardedVideoBufferEvent(event); });
}

void MultipleAdEventListenerholder::OnRewardedVideoInteractionEvent(RewardedVideoInteractionEvents event) {
    ForEach([&](IAdSystemListener& l) { l.OnRewardedVideoInteractionEvent(event); });
}

void MultipleAdEventListenerholder::OnRewardedVideoDisplayEvent(RewardedVideoDisplayEvents event) {
    ForEach([&](IAdSystemListener& l) { l.OnRewardedVideoDisplayEvent(event); });
}

void MultipleAdEventListenerholder::OnInterstitialBufferEvent(InterstitialBufferEvents event) {
    ForEach([&](IAdSystemListener& l) { l.OnInterstitialBufferEvent(event); });
}

void MultipleAdEventListenerholder::OnInterstitialInteractionEvent(InterstitialInteractionEvents event) {
    ForEach([&](IAdSystemListener& l) { l.OnInterstitialInteractionEvent(event); });
}

void MultipleAdEventListenerholder::OnBannerBufferEvent(BannerBufferEvents event) {
    ForEach([&](IAdSystemListener& l) { l.OnBannerBufferEvent(event); });
}

void MultipleAdEventListenerholder::OnBannerInteractionEvent(BannerInteractionEvents event) {
    ForEach([&](IAdSystemListener& l) { l.OnBannerInteractionEvent(event); });
}

void MultipleAdEventListenerholder::OnSystemInitializationResult(SdkInitializationResult result) {
    ForEach([&](IAdSystemListener& l) { l.OnSystemInitializationResult(result); });
}

void MultipleAdEventListenerholder::OnSystemStateUpdate(bool isBusy) {
    ForEach([&](IAdSystemListener& l) { l.OnSystemStateUpdate(isBusy); });
}

}  // namespace quellon::Commons::Advertisements
