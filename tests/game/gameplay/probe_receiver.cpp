/*
 * Turns receiver calls into text entries stamped with the frame count and appended to one vector,
 * so the entries stand in call order.
 */
#include "probe_receiver.h"

#include "engine/core/format.h"
#include "engine/time/time.h"

namespace quellon::gameplay_testing {

void ProbeReceiver::ReceiveShot(Ball& ball, bool perfectShot, bool failTimer) {
    calls.push_back({"ReceiveShot(" + eng::Text::Bool(perfectShot) + ", " + eng::Text::Bool(failTimer) + ")",
                     ball.GetTransform().Position(), eng::Time::FrameCount()});
    // Calling an empty std::function would throw, so a probe without a hook just notes the catch.
    if (onReceive) onReceive(ball);
}

void ProbeReceiver::ReceiveShotUnsuccessful(Ball& ball) {
    calls.push_back({"Unsuccessful", ball.GetTransform().Position(), eng::Time::FrameCount()});
}

void ProbeReceiver::OnShotStartedTowardsThisReceiver(Ball& ball, float shotDuration, bool isPerfectShot) {
    calls.push_back(
        {"Started(" + eng::Text::Shortest(shotDuration) + ", " + eng::Text::Bool(isPerfectShot) + ")",
         ball.GetTransform().Position(), eng::Time::FrameCount()});
}

void ProbeReceiver::OnNearMissShotStartedTowardsReceiver(float shotDuration) {
    // No ball is passed in, so the position is left at its default and tells nothing.
    calls.push_back({"NearMiss(" + eng::Text::Shortest(shotDuration) + ")", {}, eng::Time::FrameCount()});
}

}  // namespace quellon::gameplay_testing
