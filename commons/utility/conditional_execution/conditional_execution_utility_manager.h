#pragma once

#include "engine/object/component.h"

namespace quellon::Commons::Utility::ConditionalExecution {

// Drives the conditional execution utility each frame and each physics step. There is one per game,
// kept for the whole run (the utility takes the first manager only): a second fails at creation with an
// ApplicationError naming its object, and never drives anything.
class ConditionalExecutionUtilityManager : public eng::Component {
  public:
    bool IsValid() const { return isValid; }

  protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnFixedStep() override;

  private:
    bool isValid = false;
};

}  // namespace quellon::Commons::Utility::ConditionalExecution
