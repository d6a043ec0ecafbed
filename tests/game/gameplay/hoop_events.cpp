/*
 * Turns each of the hoop's two events into a line of text as it is raised, ending in the name of
 * the newest effect recorded so far, or in "nothing" if there is none.
 */
#include "hoop_events.h"

#include "engine/core/format.h"
#include "game/gameplay/hoop.h"

namespace quellon::gameplay_testing {

HoopEvents::HoopEvents(const testsupport::GameFxRecorder& fx) : fx_(fx) {
    subscriptions_.Add(Hoop::OnShotScored.Subscribe(
        [this](bool isLongRange) { Note("Hoop.OnShotScored(" + eng::Text::Bool(isLongRange) + ")"); }));
    subscriptions_.Add(Hoop::OnShotFailed.Subscribe([this] { Note("Hoop.OnShotFailed"); }));
}

void HoopEvents::Note(const std::string& what) {
    const std::vector<std::string> names = fx_.Names();
    log_.push_back(what + " after " + (names.empty() ? std::string("nothing") : names.back()));
}

}  // namespace quellon::gameplay_testing
