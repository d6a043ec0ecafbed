#pragma once

#include <memory>

#include "commons/utility/conditional_execution/conditional_execution_registry.h"
#include "commons/utility/generic_singleton.h"

namespace quellon::Commons::Utility::ConditionalExecution {

// The game's one registry, driven by the one manager component that registered itself.
class ConditionalExecutionUtility : public GenericSingleton<ConditionalExecutionUtility> {
  public:
    // True for the first caller, which gets the registry made; false for every later one.
    bool RegisterManager();
    // Nothing until a manager has registered.
    void UpdateFrame();
    void UpdateFixedFrame();

    // None until a manager has registered.
    ConditionalExecutionRegistry* Registry() const { return registry.get(); }

  private:
    bool isInitialized = false;
    std::unique_ptr<ConditionalExecutionRegistry> registry;
};

}  // namespace quellon::Commons::Utility::ConditionalExecution
