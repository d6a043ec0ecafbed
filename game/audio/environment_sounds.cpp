/*
 * Swaps the ambient loops as zones come and go. A zone load silences the player and starts that
 * zone's loops, keeping their identities in members; the level's unloading uses those identities
 * to stop them one by one. The reset has to come before the new loops, or it would cut them off as
 * well.
 */
#include "game/audio/environment_sounds.h"

#include <string>

#include "engine/core/errors.h"
#include "game/gameplay/game_fx_events.h"

namespace quellon::Vantrel::Audio {

void EnvironmentSounds::Subscribe(eng::WeakObject owner) {
    using Fx = GameFxEvents;
    using Zone = ZoneSystem::ZoneType;
    subscriptions_.Add(Fx::OnZoneLoaded.Subscribe(
        [this](Zone zoneType) {
            // Whatever played in the last zone stops here, loops and one-shots alike.
            player_.Reset();
            // Each case returns, so only a value outside the four zones gets past the switch.
            switch (zoneType) {
                case Zone::City:
                    envLoop01Guid_ = player_.StartLoop("Birds Loop");
                    envLoop02Guid_ = player_.StartLoop("City Loop");
                    poolLoopGuid_ = player_.StartLoop("Pool Loop");
                    return;
                case Zone::Forest:
                    envLoop01Guid_ = player_.StartLoop("Birds Loop");
                    envLoop02Guid_ = player_.StartLoop("Morning Song");
                    poolLoopGuid_ = player_.StartLoop("Pool Loop");
                    return;
                case Zone::Beach:
                    envLoop01Guid_ = player_.StartLoop("Ocean Loop");
                    envLoop02Guid_ = player_.StartLoop("Waves Loop");
                    poolLoopGuid_ = player_.StartLoop("Pool Loop");
                    return;
                // Indoor has a pool loop of its own in the first slot and starts two loops where
                // the others start three.
                case Zone::Indoor:
                    envLoop01Guid_ = player_.StartLoop("Indoor Pool Loop");
                    envLoop02Guid_ = player_.StartLoop("City Loop");
                    return;
            }
            // By now the reset has run, so an unknown zone leaves the player silent as well as
            // throwing. A value of 7 would give a message ending in "Actual value was 7."
            throw eng::ArgumentOutOfRangeError(
                "zoneType", "Specified argument was out of the range of valid values. Actual value was " +
                                std::to_string(static_cast<int>(zoneType)) + ".");
        },
        owner));
    // Stops just the ambience by identity, unlike the reset on a zone load, so other sounds may
    // ring out.
    subscriptions_.Add(Fx::OnLevelUnloading.Subscribe(
        [this] {
            player_.StopLoop(envLoop01Guid_);
            player_.StopLoop(envLoop02Guid_);
            player_.StopLoop(poolLoopGuid_);
        },
        owner));
    subscriptions_.Add(Fx::OnLevelFailed.Subscribe([this] { player_.Play("Crowd Disappointed"); }, owner));
    // A won level has no sound of its own here: the success panel brings it.
}

}  // namespace quellon::Vantrel::Audio
