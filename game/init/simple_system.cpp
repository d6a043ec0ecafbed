/*
 * Builds the system from its parameters: Create casts them, passes dummyParam through Initialize
 * into myParameter, and gives the caller sole ownership of the result.
 */
#include "game/init/simple_system.h"

#include "game/init/simple_system_parameters.h"

namespace quellon::ProjectInitializer {

std::unique_ptr<SimpleSystem> SimpleSystem::Create(Commons::Init::ISystemParameters* parameters) {
    const auto& settings =
        Commons::Init::SystemParametersAs<SimpleSystemParameters>(parameters, "SimpleSystemParameters");
    auto system = std::make_unique<SimpleSystem>();
    // Copied by value, so later asset edits do not reach it.
    system->Initialize(settings.dummyParam);
    return system;
}

void SimpleSystem::Initialize(float gameSpecificParameter) {
    myParameter = gameSpecificParameter;
}

}  // namespace quellon::ProjectInitializer
