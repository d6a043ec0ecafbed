#pragma once

#include <string>

#include "commons/ads/ad_system_base.h"
#include "commons/ads/ad_system_provider_base.h"
#include "tests/commons/ads/ad_recorder.h"

namespace quellon::Commons::Advertisements::Fakes {

// A provider that answers nothing by itself: it logs what it is asked, and a test reports for it.
class FakeAdProvider final : public Common::AdSystemProviderBase {
  public:
    explicit FakeAdProvider(Log& log);

    void Initialize(IAdSystemListener& listener) override;
    void Release() override;
    // What the service would report, straight to the listener the provider holds.
    void ReportInitialization(SdkInitializationResult result);
    void ReportBusy(bool isBusy);

  protected:
    void Setup() override;

  private:
    Log& log_;
};

// The framework on a fake provider.
class FakeAdSystem final : public AdSystemBase {
  public:
    explicit FakeAdSystem(Log& log) : provider(log) {}

    FakeAdProvider provider;

  protected:
    Common::AdSystemProviderBase& GetAdSystemProvider() override { return provider; }
};

}  // namespace quellon::Commons::Advertisements::Fakes
