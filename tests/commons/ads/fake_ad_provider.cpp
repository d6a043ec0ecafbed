/*
 * Stands in for a real ad service by logging each request and leaving the answers to the test.
 * Setup makes one logging object for each kind of ad, all writing to the same log as the provider,
 * so the order of calls across kinds is kept. The Report methods play the service's part and need
 * a listener, which Initialize passes to the base class.
 */
#include "tests/commons/ads/fake_ad_provider.h"

#include <memory>

namespace quellon::Commons::Advertisements::Fakes {

namespace {

class LoggingBanner final : public Common::BannerProviderBase {
  public:
    explicit LoggingBanner(Log& log) : log_(log) {}
    void LoadAndShowBanner(BannerPositionType location, MaxAdSize maxAdSize) override {
        log_.push_back("banner.LoadAndShowBanner " + std::to_string(static_cast<int>(location)) + " " +
                       std::to_string(static_cast<int>(maxAdSize)));
    }
    void HideBanner() override { log_.push_back("banner.HideBanner"); }
    // A fixed answer here and in the other two kinds. Shows are still logged in the tests, so a
    // request reaches the provider whatever this says.
    bool IsAvailable() const override { return false; }

  private:
    Log& log_;
};

class LoggingInterstitial final : public Common::InterstitialProviderBase {
  public:
    explicit LoggingInterstitial(Log& log) : log_(log) {}
    void Request() override { log_.push_back("interstitial.Request"); }
    void Show() override { log_.push_back("interstitial.Show"); }
    bool IsAvailable() const override { return false; }

  private:
    Log& log_;
};

class LoggingRewarded final : public Common::RewardedVideoProvider {
  public:
    explicit LoggingRewarded(Log& log) : log_(log) {}
    void Show() override { log_.push_back("rewarded.Show"); }
    void Load() override { log_.push_back("rewarded.Load"); }
    bool IsAvailable() const override { return false; }

  private:
    Log& log_;
};

}  // namespace

// AdUnits refuses three empty ids, so one is given. Setup still makes all three kinds, whichever
// ids are set.
FakeAdProvider::FakeAdProvider(Log& log)
    : AdSystemProviderBase(AdUnits("rewarded-unit", "", "")), log_(log) {}

void FakeAdProvider::Setup() {
    log_.push_back("provider.Setup");
    banner = std::make_unique<LoggingBanner>(log_);
    interstitial = std::make_unique<LoggingInterstitial>(log_);
    rewarded = std::make_unique<LoggingRewarded>(log_);
    // Called last, once all three objects exist.
    WireKinds();
}

void FakeAdProvider::Initialize(IAdSystemListener& listener) {
    // The base class receives the listener here; the Report methods later reach it through
    // Listener().
    AdSystemProviderBase::Initialize(listener);
    log_.push_back("provider.Initialize");
}

void FakeAdProvider::Release() {
    AdSystemProviderBase::Release();
    log_.push_back("provider.Release");
}

void FakeAdProvider::ReportInitialization(SdkInitializationResult result) {
    // Without a listener the report is dropped.
    if (Listener() != nullptr) Listener()->OnSystemInitializationResult(result);
}

void FakeAdProvider::ReportBusy(bool isBusy) {
    if (Listener() != nullptr) Listener()->OnSystemStateUpdate(isBusy);
}

}  // namespace quellon::Commons::Advertisements::Fakes
