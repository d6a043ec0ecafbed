/*
 * Builds one player on top of the audio system, makes six sound handlers around it, and subscribes
 * and unsubscribes them together as the component is enabled and disabled. When creation returns
 * early the handler list stays empty, so both loops then do nothing.
 */
#include "game/audio/vantrel_sfx.h"

#include "commons/audio/audio_system.h"
#include "engine/object/scene_object.h"
#include "game/audio/ball_sounds.h"
#include "game/audio/dunk_sounds.h"
#include "game/audio/environment_sounds.h"
#include "game/audio/fever_sounds.h"
#include "game/audio/person_sounds.h"
#include "game/audio/ui_sounds.h"

namespace quellon::Vantrel::Audio {

void VantrelSfx::OnCreate() {
    auto* system = GetObject().GetComponent<Commons::Audio::AudioSystem>();
    // A second sound root goes with its audio system, which removed itself.
    if (system == nullptr || Commons::Audio::AudioSystem::Instance() != system) return;
    system->Initialize();
    player_.emplace(*system);
    // player_ has to hold a value before it is dereferenced here. Being declared before handlers_,
    // it is also destroyed after them.
    handlers_.push_back(std::make_unique<BallSounds>(*player_));
    handlers_.push_back(std::make_unique<DunkSounds>(*player_));
    handlers_.push_back(std::make_unique<EnvironmentSounds>(*player_));
    handlers_.push_back(std::make_unique<FeverSounds>(*player_));
    handlers_.push_back(std::make_unique<PersonSounds>(*player_));
    handlers_.push_back(std::make_unique<UISounds>(*player_));
}

void VantrelSfx::OnEnable() {
    for (const auto& handler : handlers_)
        handler->Subscribe(eng::WeakObject(this));
}

void VantrelSfx::OnDisable() {
    for (const auto& handler : handlers_)
        handler->Unsubscribe();
}

}  // namespace quellon::Vantrel::Audio
