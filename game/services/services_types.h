#pragma once

namespace eng {
class TypeRegistry;
}

// The service layer's settings assets.
void RegisterServicesTypes(eng::TypeRegistry& types);
