#pragma once

#include <string_view>

namespace eng {
class Object;
}

namespace quellon::Commons::Utility {

// Developer diagnostics: they reach the log only in development builds (VANTREL_DEVELOPMENT) and cost
// nothing but the call otherwise.
class DebugWrapper {
  public:
    static void Log(std::string_view message, const eng::Object* context = nullptr);
    static void LogWarning(std::string_view message, const eng::Object* context = nullptr);
    static void LogError(std::string_view message, const eng::Object* context = nullptr);
    // Logs the message as a warning when the condition is false.
    static void Assert(bool condition, std::string_view message);
    // There is no attached editor to pause, so this does nothing.
    static void Break();
};

}  // namespace quellon::Commons::Utility
