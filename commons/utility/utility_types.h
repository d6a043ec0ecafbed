#pragma once

namespace eng {
class TypeRegistry;
}

namespace quellon::Commons::Utility {

// Makes the frame-rate component placeable in scene files.
void RegisterUtilityTypes(eng::TypeRegistry& types);

}  // namespace quellon::Commons::Utility
