/*
 * Stands in for level logic by logging an error and a warning on each call, without creating a
 * world or raising a level event.
 */
#include "commons/levels/noop_level.h"

#include "engine/core/log.h"

namespace quellon::Commons::Levels {

void NoopLevel::Create(int /*levelIndex*/, float /*levelEndSignalDelay*/, bool /*startLevelAfterSetup*/,
                       const LevelType& /*levelWorldType*/, ILevelWorldParameters* /*worldParameters*/) {
    eng::Log::Error(LevelImplementationNotSetMessage);
    eng::Log::Warning("Calling empty ILevel.Create method");
}

// No world is destroyed here, so OnLevelDestroyed does not follow and a restart through
// LevelSystem sets up nothing new.
void NoopLevel::Clear(bool /*preserveCurrentLevelData*/) {
    eng::Log::Error(LevelImplementationNotSetMessage);
    eng::Log::Warning("Calling empty ILevel.Clear method");
}

void NoopLevel::Start() {
    eng::Log::Error(LevelImplementationNotSetMessage);
    eng::Log::Warning("Calling empty ILevel.Start method");
}

}  // namespace quellon::Commons::Levels
