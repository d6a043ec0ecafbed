/*
 * Forwards developer messages to the engine log if a compile-time constant allows it. Each logging
 * method tests that constant itself, so callers need no checks of their own.
 */
#include "commons/utility/debug_wrapper.h"

#include "engine/core/log.h"

namespace quellon::Commons::Utility {

namespace {

// Decided here, in one place, so every caller agrees whichever flags it was compiled with.
#ifdef VANTREL_DEVELOPMENT
constexpr bool kEnabled = true;
#else
constexpr bool kEnabled = false;
#endif

}  // namespace

void DebugWrapper::Log(std::string_view message, const eng::Object* context) {
    // The caller has built its message by now, so concatenation costs the same in builds that drop
    // it.
    if (kEnabled) {
        eng::Log::Info(message, context);
    }
}

void DebugWrapper::LogWarning(std::string_view message, const eng::Object* context) {
    if (kEnabled) {
        eng::Log::Warning(message, context);
    }
}

void DebugWrapper::LogError(std::string_view message, const eng::Object* context) {
    if (kEnabled) {
        eng::Log::Error(message, context);
    }
}

void DebugWrapper::Assert(bool condition, std::string_view message) {
    // A failed condition is only logged; execution carries on after the call.
    if (kEnabled && !condition) {
        eng::Log::Warning(message);
    }
}

void DebugWrapper::Break() {}

}  // namespace quellon::Commons::Utility
