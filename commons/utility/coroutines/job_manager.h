#pragma once

#include "engine/object/component.h"
#include "engine/object/object.h"

namespace quellon::Commons::Utility::Coroutines {

// The component jobs' routines run on.
class JobManager : public eng::Component {
  public:
    // The cached manager while it is there; else the first in the loaded scenes; else a new object
    // "JobManaber" in the active scene (so it goes with that scene, and the next read makes another).
    static JobManager* Instance();

  protected:
    void OnAppQuit() override;

  private:
    static inline eng::Ref<JobManager> instance;
};

}  // namespace quellon::Commons::Utility::Coroutines
