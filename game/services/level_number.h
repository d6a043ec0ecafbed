#pragma once

namespace quellon::Vantrel::Support {

// The level number players and analytics see: the level system's zero-based index + 1. Throws
// InvalidOperationError when the level system has not been created.
int CurrentLevelNumber();

}  // namespace quellon::Vantrel::Support
