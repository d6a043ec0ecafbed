#pragma once

#include <memory>

#include "commons/init/system_parameter_map.h"
#include "commons/levels/level_system.h"
#include "commons/shop/currency_system.h"

namespace quellon::Commons::Init {

// Registry of the common library's systems. The statics are the registry: filled once at start-up and
// never cleared; instances carry no state.
class BaseGameSystems {
  public:
    virtual ~BaseGameSystems() = default;

    // Creates the common systems; a missing id or a parameter object of the wrong class raises and
    // leaves the later systems uncreated.
    virtual void Initialize(const SystemParameterMap& systemArgs);

    static Levels::LevelSystem* LevelSystem() { return levelSystem_.get(); }
    static Shop::CurrencySystem* CurrencySystem() { return currencySystem_.get(); }

  private:
    static inline std::unique_ptr<Levels::LevelSystem> levelSystem_;
    static inline std::unique_ptr<Shop::CurrencySystem> currencySystem_;
};

}  // namespace quellon::Commons::Init
