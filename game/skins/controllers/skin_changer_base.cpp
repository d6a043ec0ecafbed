/*
 * Keeps a changer's subscription to the skin system's request in step with its enabled state, and
 * passes each request to the derived class's handler.
 */
#include "game/skins/controllers/skin_changer_base.h"

namespace quellon::Vantrel::Gameplay::Skins::Controllers {

void SkinChangerBase::OnEnable() {
    request_ = OnChangerInitializationRequest.Subscribe(
        [this](quellon::Skins::ISkinChangerRegistry& registry) {
            HandleChangerInitializationRequest(registry);
        },
        Weak());
}

void SkinChangerBase::OnDisable() {
    request_.Release();
}

}  // namespace quellon::Vantrel::Gameplay::Skins::Controllers
