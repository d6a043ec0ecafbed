#include "game/services/support_systems.h"

#include "engine/object/world.h"
#include "game/services/inspector_parameter_holder.h"

namespace quellon::Vantrel::Support {

std::unique_ptr<SupportSystems> SupportSystems::Create(Commons::Init::ISystemParameters* settings,
                                                       std::function<void()> onDone) {
    const auto& typed = Commons::Init::SystemParametersAs<Settings>(settings, "SupportSystems.Settings");
    auto system = std::make_unique<SupportSystems>();
    system->Initialize(typed, std::move(onDone));
    IsInitialized = true;
    return system;
}

void SupportSystems::Initialize(const Settings& settings, std::function<void()> onDone) {
    settings_ = settings;
    // The holder may come after the initializer in the Init file: its fields are bound before any
    // hook of the scene runs, so it is found and migrated all the same.
    if (auto* holder = eng::FindFirst<Parameters::InspectorParameterHolder>()) {
        holder->Migrate();
    }
    initializationCompletionCallback_ = std::move(onDone);
    if (initializationCompletionCallback_) {
        initializationCompletionCallback_();
    }
}

void SupportSystems::UpdateFrame(float /*deltaTime*/) {}

}  // namespace quellon::Vantrel::Support
