/*
 * Declares what callers can ask of each ad kind, with no tie to a particular service. AdSystemBase
 * hands these interfaces out as references.
 */
#pragma once

#include "commons/ads/ad_types.h"

namespace quellon::Commons::Advertisements {

class IBannerProvider {
  public:
    virtual ~IBannerProvider() = default;
    // The default size belongs to this declaration: a call through an overriding class gets it
    // only if that class repeats it.
    virtual void LoadAndShowBanner(BannerPositionType location,
                                   MaxAdSize maxAdSize = MaxAdSize::Width320Height50) = 0;
    virtual void HideBanner() = 0;
    virtual bool IsAvailable() const = 0;
    virtual bool IsShown() const = 0;
};

class IInterstitialProvider {
  public:
    virtual ~IInterstitialProvider() = default;
    // Separate from Show, so an ad can be requested ahead of time.
    virtual void Request() = 0;
    virtual void Show() = 0;
    virtual bool IsAvailable() const = 0;
};

class IRewardedVideoProvider {
  public:
    virtual ~IRewardedVideoProvider() = default;
    virtual void Show() = 0;
    virtual void Load() = 0;
    virtual bool IsAvailable() const = 0;
};

}  // namespace quellon::Commons::Advertisements
