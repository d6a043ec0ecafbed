#pragma once

#include <functional>
#include <memory>

#include "commons/init/system_parameters.h"

namespace quellon::Vantrel::Support {

// Hands the designer-entered parameters to the parameter store at start-up.
class SupportSystems {
  public:
    struct Settings : Commons::Init::ISystemParameters {};

    // The settings must be a Settings (otherwise an invalid-cast error); sets IsInitialized.
    static std::unique_ptr<SupportSystems> Create(Commons::Init::ISystemParameters* settings,
                                                  std::function<void()> onDone);

    // Migrates the first parameter holder of the loaded scenes, if there is one, then calls onDone.
    void Initialize(const Settings& settings, std::function<void()> onDone);
    // Nothing to do each frame yet; the game systems call it first.
    void UpdateFrame(float deltaTime);

    static inline bool IsInitialized = false;

  private:
    Settings settings_;
    std::function<void()> initializationCompletionCallback_;
};

}  // namespace quellon::Vantrel::Support
