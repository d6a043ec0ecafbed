#pragma once

namespace eng {
class TypeRegistry;
}

namespace quellon::Vantrel::Data {

// Makes the game's data settings loadable from content files.
void RegisterGameDataTypes(eng::TypeRegistry& types);

}  // namespace quellon::Vantrel::Data
