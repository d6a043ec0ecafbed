/*
 * Turns each ad event into one line of text and appends it to the log through Write, which puts
 * the listener's name in front. The handlers act on nothing and answer nothing, so a recorder
 * cannot change the course of a test. The tests compare these lines word for word, so a changed
 * text here must be changed there too.
 */
#include "tests/commons/ads/ad_recorder.h"

#include "engine/core/format.h"

namespace quellon::Commons::Advertisements::Fakes {

namespace {

// In the three buffer overloads, a value other than Failed reads as "Loaded".
const char* Name(RewardedVideoBufferEvents e) {
    return e == RewardedVideoBufferEvents::Failed ? "Failed" : "Loaded";
}
const char* Name(InterstitialBufferEvents e) {
    return e == InterstitialBufferEvents::Failed ? "Failed" : "Loaded";
}
const char* Name(BannerBufferEvents e) {
    return e == BannerBufferEvents::Failed ? "Failed" : "Loaded";
}

const char* Name(RewardedVideoDisplayEvents e) {
    // The enum's number is the index, so the names must stand in the order of the enumerators, and
    // a new enumerator needs a name here.
    constexpr const char* kNames[] = {"Closed", "Failed", "Expired", "Shown"};
    return kNames[static_cast<int>(e)];
}

const char* Name(InterstitialInteractionEvents e) {
    constexpr const char* kNames[] = {"Dismissed", "Expired", "Clicked", "Shown"};
    return kNames[static_cast<int>(e)];
}

}  // namespace

void RecordingListener::OnRewardEvent(const std::string& rewardName, float amount) {
    // The amount is written in short form: a reward of 2.5f named Coins becomes "Reward Coins
    // 2.5".
    Write("Reward " + rewardName + " " + eng::Text::Shortest(amount));
}

void RecordingListener::OnRewardedVideoBufferEvent(RewardedVideoBufferEvents event) {
    Write(std::string("RewardedBuffer ") + Name(event));
}

void RecordingListener::OnRewardedVideoInteractionEvent(RewardedVideoInteractionEvents event) {
    Write(event == RewardedVideoInteractionEvents::Clicked ? "RewardedInteraction Clicked"
                                                           : "RewardedInteraction LeavingApp");
}

void RecordingListener::OnRewardedVideoDisplayEvent(RewardedVideoDisplayEvents event) {
    Write(std::string("RewardedDisplay ") + Name(event));
}

void RecordingListener::OnInterstitialBufferEvent(InterstitialBufferEvents event) {
    Write(std::string("InterstitialBuffer ") + Name(event));
}

void RecordingListener::OnInterstitialInteractionEvent(InterstitialInteractionEvents event) {
    Write(std::string("InterstitialInteraction ") + Name(event));
}

void RecordingListener::OnBannerBufferEvent(BannerBufferEvents event) {
    Write(std::string("BannerBuffer ") + Name(event));
}

void RecordingListener::OnBannerInteractionEvent(BannerInteractionEvents event) {
    // Written as the enum's number, not as a name.
    Write("BannerInteraction " + std::to_string(static_cast<int>(event)));
}

void RecordingListener::OnSystemInitializationResult(SdkInitializationResult result) {
    Write(result == SdkInitializationResult::Success ? "Initialization Success" : "Initialization Failed");
}

void RecordingListener::OnSystemStateUpdate(bool isBusy) {
    Write(isBusy ? "Busy true" : "Busy false");
}

}  // namespace quellon::Commons::Advertisements::Fakes
