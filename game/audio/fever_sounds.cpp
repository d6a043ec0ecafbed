/*
 * Gives the start and the end of a fever a one-shot each, with no loop between them to keep track
 * of.
 */
#include "game/audio/fever_sounds.h"

#include "engine/core/log.h"
#include "game/gameplay/game_fx_events.h"

namespace quellon::Vantrel::Audio {

void FeverSounds::Subscribe(eng::WeakObject owner) {
    using Fx = GameFxEvents;
    subscriptions_.Add(Fx::OnFeverStarted.Subscribe([this] { player_.Play("Fever Start"); }, owner));
    subscriptions_.Add(Fx::OnFeverEnded.Subscribe([this] { player_.Play("Fever End"); }, owner));
    // Captures nothing, since an update only writes to the log.
    subscriptions_.Add(
        Fx::OnFeverStateUpdated.Subscribe([] { eng::Log::Info("Fever state update"); }, owner));
}

}  // namespace quellon::Vantrel::Audio
