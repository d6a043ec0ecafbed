/*
 * Checks the holder that passes one ad event on to a set of listeners. The fixture's recording
 * listeners write into one shared log, each under its own name, so a single comparison proves both
 * who was told and in what order. The log stands before the listeners because they write through a
 * reference to it, and the holder stands last, so it is destroyed before the listeners it was
 * given.
 */
#include <gtest/gtest.h>

#include <string>

#include "commons/ads/multiple_ad_event_listener_holder.h"
#include "engine/core/errors.h"
#include "tests/commons/ads/ad_recorder.h"

namespace quellon::Commons::Advertisements {
namespace {

using Fakes::Log;

class ListenerHolderTest : public testing::Test {
  protected:
    Log log;
    Fakes::RecordingListener first{log, "first"};
    Fakes::RecordingListener second{log, "second"};
    Fakes::RecordingListener third{log, "third"};
    MultipleAdEventListenerholder holder;
};

TEST_F(ListenerHolderTest, TellsTheLastAddedFirstAndAddsNoListenerTwice) {
    holder.Add(first);
    holder.Add(second);
    holder.Add(third);
    // Adding a listener again neither doubles it nor moves it: "first" keeps its place as the
    // oldest and is still told last.
    holder.Add(first);

    holder.OnRewardEvent("Test Reward", 5.1f);
    holder.OnSystemStateUpdate(true);

    EXPECT_EQ(
        log, (Log{"third Reward Test Reward 5.1", "second Reward Test Reward 5.1",
                  "first Reward Test Reward 5.1", "third Busy true", "second Busy true", "first Busy true"}));
}

TEST_F(ListenerHolderTest, ARemovedListenerHearsNothingMore) {
    holder.Add(first);
    holder.Add(second);
    holder.Add(third);

    holder.Remove(second);
    holder.OnInterstitialBufferEvent(InterstitialBufferEvents::Loaded);

    EXPECT_EQ(log, (Log{"third InterstitialBuffer Loaded", "first InterstitialBuffer Loaded"}));
}

// A listener that leaves when it hears an event must not keep the others from hearing it.
TEST_F(ListenerHolderTest, AListenerMayRemoveItselfWhileBeingTold) {
    struct Leaving final : Fakes::RecordingListener {
        Leaving(Log& log, MultipleAdEventListenerholder& holder)
            : RecordingListener(log, "leaving"), holder(holder) {}
        void OnBannerBufferEvent(BannerBufferEvents event) override {
            RecordingListener::OnBannerBufferEvent(event);
            holder.Remove(*this);
        }
        MultipleAdEventListenerholder& holder;
    };
    Leaving leaving{log, holder};
    holder.Add(first);
    // The leaving listener is added last and so told first. It removes itself while "first" is
    // still waiting for the same event.
    holder.Add(leaving);

    holder.OnBannerBufferEvent(BannerBufferEvents::Failed);
    holder.OnBannerBufferEvent(BannerBufferEvents::Loaded);

    EXPECT_EQ(log,
              (Log{"leaving BannerBuffer Failed", "first BannerBuffer Failed", "first BannerBuffer Loaded"}));
}

TEST_F(ListenerHolderTest, RemovingAListenerNeverAddedFails) {
    holder.Add(first);
    holder.Remove(first);

    // The first one was added and removed again, the second was never added. Both must end in the
    // same error.
    for (Fakes::RecordingListener* listener : {&first, &second}) {
        try {
            holder.Remove(*listener);
            ADD_FAILURE() << "no error";
        } catch (const eng::ApplicationError& error) {
            EXPECT_EQ(error.Message(), "Trying to remove an ad listener which hasn't been added before!");
        }
    }
}

}  // namespace
}  // namespace quellon::Commons::Advertisements
