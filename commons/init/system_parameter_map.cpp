/*
 * Stores and looks up start-up parameter objects by integer id, turning a duplicate or an absent
 * id into an exception.
 */
#include "commons/init/system_parameter_map.h"

#include <string>

#include "engine/core/errors.h"

namespace quellon::Commons::Init {

void AddSystemParameters(SystemParameterMap& map, int id, ISystemParameters* parameters) {
    // emplace leaves an existing entry untouched, so the object added first stays registered when
    // this throws.
    if (!map.emplace(id, parameters).second) {
        throw eng::ArgumentError("An item with the same key has already been added. Key: " +
                                 std::to_string(id));
    }
}

ISystemParameters* FindSystemParameters(const SystemParameterMap& map, int id) {
    const auto found = map.find(id);
    if (found == map.end()) {
        throw eng::KeyNotFoundError("The given key '" + std::to_string(id) +
                                    "' was not present in the dictionary.");
    }
    // Can be null, since the pointer is stored without a check.
    return found->second;
}

}  // namespace quellon::Commons::Init
