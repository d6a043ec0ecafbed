#include "game/ui/level_failure_panel.h"

#include "engine/events/event_log.h"

namespace quellon::ProjectInitializer::UI {

void LevelFailurePanel::RegisterEvents(eng::EventLog& log) {
    log.Register("LevelFailurePanel.OnSkipLevelRequested", OnSkipLevelRequested);
}

}  // namespace quellon::ProjectInitializer::UI
