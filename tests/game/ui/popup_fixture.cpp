/*
 * Gives pop-up tests their own id source, a timer service and hand-stepped time. The source is
 * installed globally, so the destructor clears it before the member is destroyed.
 */
#include "popup_fixture.h"

#include "commons/timer/timer_utility.h"
#include "engine/data/instantiate.h"
#include "engine/object/world.h"

namespace quellon::ui_testing {

PopupTest::PopupTest() {
    eng::Ids::SetSource(&ids);
    eng::CreateObject("Timers").AddComponent<Commons::Utility::Timer::TimerUtility>();
}

PopupTest::~PopupTest() {
    eng::Ids::SetSource(nullptr);
}

eng::SceneObject& PopupTest::MakeObject(std::string_view templateName) {
    return eng::Instantiate(templateName, &eng::CreateObject("Canvas"));
}

void PopupTest::StepSeconds(double seconds) {
    // Adding 0.5 rounds to the nearest frame, so 0.1 s gives 5 frames.
    world.Step(static_cast<int>(seconds / kFrame + 0.5), kFrame);
}

}  // namespace quellon::ui_testing
