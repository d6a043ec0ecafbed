#pragma once

#include "engine/events/subscription.h"
#include "engine/object/object.h"
#include "game/audio/sfx_player.h"

namespace quellon::Vantrel::Audio {

// Turns hub events into sounds while subscribed; loop identities outlive an unsubscribe.
class SoundHandler {
  public:
    explicit SoundHandler(ISfxPlayer& player) : player_(player) {}
    virtual ~SoundHandler() = default;
    SoundHandler(const SoundHandler&) = delete;
    SoundHandler& operator=(const SoundHandler&) = delete;

    // The owner's end cuts every handler off.
    virtual void Subscribe(eng::WeakObject owner) = 0;
    void Unsubscribe() { subscriptions_.ReleaseAll(); }

  protected:
    ISfxPlayer& player_;
    eng::SubscriptionSet subscriptions_;
};

}  // namespace quellon::Vantrel::Audio
