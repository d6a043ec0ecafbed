#pragma once

#include <memory>

#include "engine/data/asset.h"
#include "engine/render/render_frame.h"

namespace eng {

class World;

// The sky and the light the loaded scenes give the picture. The sky material's two colours are the
// gradient's top and horizon. Nothing changes until UpdateLighting is asked for.
class RenderEnvironment {
  public:
    void SetSky(std::shared_ptr<const Material> sky) { sky_ = std::move(sky); }
    const std::shared_ptr<const Material>& Sky() const { return sky_; }

    // From the sky and the newest scene's first active light; what is missing keeps the defaults.
    void UpdateLighting(const World& world);
    const Lighting& CurrentLighting() const { return lighting_; }

  private:
    std::shared_ptr<const Material> sky_;
    Lighting lighting_;
};

}  // namespace eng
