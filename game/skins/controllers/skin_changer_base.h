#pragma once

#include "engine/events/event.h"
#include "engine/events/subscription.h"
#include "engine/object/component.h"
#include "game/skins/i_skin_changer_registry.h"

namespace quellon::Vantrel::Gameplay::Skins::Controllers {

// A model that can change its look. Changers find the skin system through the request event rather
// than a reference, so the ones that come with each level register whenever the system asks; only an
// enabled changer hears the request.
class SkinChangerBase : public eng::Component {
  public:
    static inline eng::Event<quellon::Skins::ISkinChangerRegistry&> OnChangerInitializationRequest;
    // For a changer that registers on its own; the skin system answers it.
    static inline eng::Event<SkinChangerBase&> OnSkinChangerInitialization;

    static void RequestSkinChangerInitialization(quellon::Skins::ISkinChangerRegistry& registry) {
        OnChangerInitializationRequest.Raise(registry);
    }
    static void ManualSkinChangerInitialization(SkinChangerBase& changer) {
        OnSkinChangerInitialization.Raise(changer);
    }

    void OnEnable() override;
    void OnDisable() override;

  protected:
    virtual void HandleChangerInitializationRequest(quellon::Skins::ISkinChangerRegistry& registry) = 0;

  private:
    eng::Subscription request_;
};

}  // namespace quellon::Vantrel::Gameplay::Skins::Controllers
