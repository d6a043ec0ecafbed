#pragma once

#include "engine/object/component.h"

namespace quellon::Commons::Data {

// On the start-up scene: reads the save while the game starts, and saves whenever the application is
// paused, which is also the last thing that happens before it quits.
class PersistenceController : public eng::Component {
  public:
    void OnCreate() override;
    void OnAppPause(bool paused) override;
};

}  // namespace quellon::Commons::Data
