#pragma once

namespace eng {
class TypeRegistry;
}

// The gameplay settings asset and the records it holds, with the zone type they name.
void RegisterGameplayTypes(eng::TypeRegistry& types);
