/*
 * Turns names into engine values: layer names into slots and ray-cast masks, and enum names into
 * numbers. Lookups go to the engine's layer table and type registry, and an unknown name throws
 * instead of yielding a default.
 */
#include "commons/utility/quellon_utility.h"

#include <bit>

#include "engine/core/ascii_case.h"
#include "engine/core/errors.h"
#include "engine/core/id_source.h"
#include "engine/data/layers.h"
#include "engine/data/type_registry.h"

namespace quellon::Commons::Utility {

std::string QuellonUtility::GenerateId() {
    return eng::Ids::NextTimerId();
}

int QuellonUtility::LayerIndex(std::string_view layerName) {
    const int index = eng::Layers::IndexOf(layerName);
    if (index < 0)
        throw eng::ArgumentError("No layer is named '" + std::string(layerName) + "'", "layerName");
    return index;
}

std::int32_t QuellonUtility::ComputeLayerMask(const std::vector<std::string>& layers) {
    std::uint32_t mask = 0;
    for (const std::string& layer : layers) {
        // Layers 0 and 3 give 1 | 8 = 9; a repeated layer changes nothing. The unsigned 1 lets the
        // shift reach bit 31.
        mask |= 1u << LayerIndex(layer);
    }
    return std::bit_cast<std::int32_t>(mask);
}

std::int64_t QuellonUtility::ParseEnumValue(std::type_index type, std::string_view value) {
    const eng::TypeRegistry& types = eng::TypeRegistry::Global();
    // Asked for first because it throws for an unregistered type, so the Find() result below can
    // be dereferenced.
    const std::string& enumName = types.FullNameOf(type);
    for (const auto& [name, number] : types.Find(type)->enumValues) {
        if (eng::EqualsIgnoringAsciiCase(name, value)) return number;
    }
    throw eng::ArgumentError("Requested value '" + std::string(value) + "' was not found in " + enumName,
                             "value");
}

}  // namespace quellon::Commons::Utility
