#pragma once

#include "engine/object/object.h"
#include "engine/render/mesh_renderer.h"
#include "game/skins/controllers/skin_changer_base.h"
#include "game/skins/data/skin_data.h"

namespace quellon::Vantrel::Gameplay::Skins::Controllers {

// Dresses the ball in a ball skin's material.
class BallSkinChanger final : public SkinChangerBase {
  public:
    bool HasFrameHooks() const override { return false; }

    // A skin without a material leaves the ball as it is.
    void SetToSkin(const Data::BallSkinData& skin);

    eng::Ref<eng::MeshRenderer> principalRenderer;

  protected:
    void HandleChangerInitializationRequest(quellon::Skins::ISkinChangerRegistry& registry) override {
        registry.Register(this);
    }
};

}  // namespace quellon::Vantrel::Gameplay::Skins::Controllers
