#pragma once

#include <functional>
#include <memory>
#include <string>

#include "commons/ads/ad_system_provider_base.h"
#include "commons/ads/stub/stub_ad_system_view.h"
#include "engine/object/object.h"

namespace quellon::Commons::Advertisements::EditorStub {

// A provider with no service behind it, for development: it connects 5 s after it starts, loads every
// ad kind after a short wait, and shows each ad as a panel whose buttons choose how the ad ends.
class StubAdSystemProvider final : public Common::AdSystemProviderBase {
  public:
    static constexpr float kConnectDelay = 5.0f;
    static constexpr float kBannerLoadDelay = 1.0f;
    static constexpr float kLoadDelay = 2.0f;
    static constexpr float kShowDelay = 0.5f;
    static constexpr const char* kRewardName = "Test Reward";
    static constexpr float kRewardAmount = 5.1f;

    StubAdSystemProvider();
    ~StubAdSystemProvider() override;

    void Initialize(IAdSystemListener& listener) override;

    // The view, made on first use and again if it went with its scene.
    StubAdSystemView& View();

  protected:
    void Setup() override;

  private:
    class StubBanner;
    class StubInterstitial;
    class StubRewarded;

    // Runs then after the delay in game time, unless the provider is gone by then.
    void After(float seconds, std::function<void()> then);
    void OnViewButton(StubAdSystemView::PanelType panel, StubAdSystemView::ButtonTypes button);

    eng::Ref<StubAdSystemView> view_;
    StubInterstitial* stubInterstitial_ = nullptr;
    StubRewarded* stubRewarded_ = nullptr;
    std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
};

}  // namespace quellon::Commons::Advertisements::EditorStub
