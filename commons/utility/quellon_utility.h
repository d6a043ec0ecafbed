#pragma once

#include <string>

namespace quellon::Commons::Utility {

class QuellonUtility {
  public:
    // A fresh timer id from the engine's id service.
    static std::string GenerateId();
};

}  // namespace quellon::Commons::Utility
