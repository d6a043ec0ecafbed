#pragma once

#include "commons/init/system_parameters.h"
#include "engine/data/asset.h"

namespace quellon::Commons::Shop {

// Designer settings of the soft-currency bank.
class CurrencySystemParameters : public eng::Asset, public Init::ISystemParameters {
  public:
    int startingSoftCurrencyAmount = 0;  // balance of a player with nothing stored yet
    bool immediatelyAddCollectedCurrencyToBank = false;
};

}  // namespace quellon::Commons::Shop
