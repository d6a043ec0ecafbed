/*
 * Names the ad events, banner positions, ad sizes and initialisation results that providers and
 * listeners exchange, with each number written out so that reordering the names cannot change a
 * value.
 */
#pragma once

namespace quellon::Commons::Advertisements {

// Values as stored.
enum class RewardedVideoDisplayEvents { Closed = 0, Failed = 1, Expired = 2, Shown = 3 };
enum class RewardedVideoInteractionEvents { Clicked = 0, LeavingApp = 1 };
enum class RewardedVideoBufferEvents { Failed = 0, Loaded = 1 };
// The numbers do not match RewardedVideoDisplayEvents: 1 is Expired here but Failed there, so
// never cast between the two.
enum class InterstitialInteractionEvents { Dismissed = 0, Expired = 1, Clicked = 2, Shown = 3 };
enum class InterstitialBufferEvents { Failed = 0, Loaded = 1 };
enum class BannerBufferEvents { Failed = 0, Loaded = 1 };
enum class BannerInteractionEvents { Clicked = 0, Expanded = 1, Collapsed = 2 };
enum class BannerPositionType {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    Centered = 3,
    BottomLeft = 4,
    BottomCenter = 5,
    BottomRight = 6
};
enum class BannerType { Size320x50 = 0, Size300x250 = 1, Size728x90 = 2, Size160x600 = 3 };
enum class MaxAdSize {
    Width300Height50 = 0,
    Width300Height250 = 1,
    Width320Height50 = 2,
    Width336Height280 = 3,
    Width468Height60 = 4,
    Width728Height90 = 5,
    Width970Height90 = 6,
    Width970Height250 = 7,
    ScreenWidthHeight50 = 8,
    ScreenWidthHeight90 = 9,
    ScreenWidthHeight250 = 10,
    ScreenWidthHeight280 = 11
};
// Success is 0 here, while 0 means Failed in the buffer events, so the number cannot serve as a
// true-or-false value.
enum class SdkInitializationResult { Success = 0, Failed = 1 };

}  // namespace quellon::Commons::Advertisements
