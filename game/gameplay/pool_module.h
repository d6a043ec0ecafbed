#pragma once

#include <memory>

#include "engine/object/component.h"

namespace eng {
class Collider;
class Template;
}  // namespace eng

namespace quellon {

// The pool's water: a trigger volume that reports whatever falls in, the ball or a shooter, with a
// splash, a light pulse and a short-lived splash effect on the surface.
class PoolModule : public eng::Component {
  public:
    void OnCreate() override;
    void OnTriggerEnter(eng::Collider& other) override;

    // Designer-set.
    std::shared_ptr<eng::Template> splashFxPrefab;
    float splashFXHeightOffset = 0.3f;  // above the pool's own height

  private:
    int ballLayer = -1;
    int shooterLayer = -1;
};

}  // namespace quellon
