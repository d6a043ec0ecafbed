#pragma once

namespace eng {
class TypeRegistry;
}

// The service layer's settings assets and components.
void RegisterServicesTypes(eng::TypeRegistry& types);
