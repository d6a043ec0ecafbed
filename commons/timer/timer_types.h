#pragma once

namespace eng {
class TypeRegistry;
}

namespace quellon::Commons::Utility::Timer {

// Makes the timer service and its scope placeable in scene files.
void RegisterTimerTypes(eng::TypeRegistry& types);

}  // namespace quellon::Commons::Utility::Timer
