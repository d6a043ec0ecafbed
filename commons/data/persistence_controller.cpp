/*
 * Turns two engine callbacks into store calls: creation triggers the load, pausing triggers a
 * write.
 */
#include "commons/data/persistence_controller.h"

#include "commons/data/persistence.h"

namespace quellon::Commons::Data {

void PersistenceController::OnCreate() {
    Persistence::Instance();
}

void PersistenceController::OnAppPause(bool paused) {
    if (paused) Persistence::Instance().Save();
}

}  // namespace quellon::Commons::Data
