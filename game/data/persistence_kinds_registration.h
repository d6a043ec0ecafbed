#pragma once

namespace quellon::Vantrel {

// Tells the store the game's record kinds and what each key holds. Call before the store is first used;
// later calls do nothing.
void RegisterPersistenceKinds();

}  // namespace quellon::Vantrel
