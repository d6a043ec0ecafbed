#pragma once

namespace eng {
class TypeRegistry;
}

namespace quellon::Commons::Data {

// Makes the persistence controller placeable in scene files.
void RegisterDataTypes(eng::TypeRegistry& types);

}  // namespace quellon::Commons::Data
