#pragma once

#include "engine/object/component.h"

namespace quellon::Commons::Utility {

// Asks the application for 60 frames a second when the scene that holds it is built.
class GameUtility final : public eng::Component {
  public:
    static constexpr int kTargetFrameRate = 60;

    bool target60Fps = false;

    void OnCreate() override;
    bool HasFrameHooks() const override { return false; }
};

}  // namespace quellon::Commons::Utility
