#include "game/gameplay/fever_controller.h"

#include "engine/events/event_log.h"

namespace quellon {

void FeverController::RegisterEvents(eng::EventLog& log) {
    log.Register("FeverController.OnFeverActivated", OnFeverActivated, "duration");
    log.Register("FeverController.OnFeverEnded", OnFeverEnded);
}

}  // namespace quellon
