#pragma once

namespace eng {
class TypeRegistry;
}

namespace quellon::Commons::Utility {

// The frame-time display and the dictionary entry record.
void RegisterDebugTypes(eng::TypeRegistry& types);

}  // namespace quellon::Commons::Utility
