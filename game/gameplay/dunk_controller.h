#pragma once

#include <memory>

#include "engine/events/event.h"
#include "engine/events/subscription.h"
#include "engine/object/object.h"

namespace quellon {

class Hoop;
class Shooter;

// Turns the player's tap (or taps) while a dunker holds the ball into a failed, cool, amazing or
// backboard-breaking dunk. The event runs on real time, since the catch has slowed the game down.
// One per level, held by the level through a shared pointer, which its subscriptions are bound to.
class DunkController : public std::enable_shared_from_this<DunkController> {
  public:
    // Both schemes' tuning (dunk_controller_settings.h); the level uses one of them.
    struct Settings;

    // The bar's value changed; raised every frame of an event, so it is not recorded.
    static inline eng::Event<float> OnDunkBarFillUpdated;

    DunkController();
    virtual ~DunkController();
    DunkController(const DunkController&) = delete;
    DunkController& operator=(const DunkController&) = delete;

    // Subscribes to taps, to dunkers receiving the ball and to the level panel's request for the
    // settings; no event runs until a dunker has the ball.
    void Initialize(const Settings& dunkSettings, Hoop& levelHoop);
    // Every frame with the real frame time, after the controls, so a tap reads the value of the
    // frame before.
    virtual void Update(float unscaledDeltaTime) = 0;
    virtual void OnTapInputReceived() = 0;
    // Real seconds an event lasts.
    virtual float DunkEventDuration() const = 0;
    // Removes the three subscriptions.
    void CleanUp();

    bool DunkInitiated() const { return dunkInitiated; }
    float BarFillPercent() const { return barFillPercent; }
    float DunkEventTimer() const { return dunkEventTimer; }
    const Settings& GetSettings() const { return *settings; }

  protected:
    // Counts the event's time down; true when it has just run out (the timer then reads 0).
    bool CountDown(float unscaledDeltaTime);
    void SetBarFill(float value);
    // Tells the dunker the outcome: a dunk when successful, else a fail.
    void Resolve(bool isSuccessfulDunk, bool isAmazingDunk, bool backboardBreak);
    void SendDunkEventAnalytics(bool isSuccessfulDunk, bool isAmazingDunk, bool backboardBreak);
    // Raises the hub's end and lets taps pass again.
    void EndEvent();

    std::unique_ptr<Settings> settings;
    eng::Ref<Hoop> hoop;
    eng::Ref<Shooter> dunkerWithPossession;
    bool dunkInitiated = false;
    float barFillPercent = 0.0f;
    float dunkEventTimer = 0.0f;

  private:
    void OnDunkerReceivedBall(Shooter& shooter);

    eng::SubscriptionSet subscriptions;
};

}  // namespace quellon
