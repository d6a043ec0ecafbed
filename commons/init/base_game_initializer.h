#pragma once

#include <memory>

#include "commons/init/system_parameter_map.h"
#include "commons/levels/level_system_parameters.h"
#include "commons/shop/currency_system_parameters.h"
#include "engine/object/component.h"

namespace quellon::Commons::Init {

// Start-up component of the common library: checks the common parameter assets and gathers the
// system parameters; the game layer adds its own through AddGameSpecificParameters.
class BaseGameInitializer : public eng::Component {
  public:
    std::shared_ptr<Levels::LevelSystemParameters> levelSystemParameters;
    std::shared_ptr<Shop::CurrencySystemParameters> currencySystemParameters;

    // Raises on the first faulty setting; the rest is not checked.
    void CheckCommonParametersValidity() const;
    SystemParameterMap SetupGameParameters();

  protected:
    virtual void AddGameSpecificParameters(SystemParameterMap& gameSystemArgs);
};

}  // namespace quellon::Commons::Init
