#pragma once

namespace eng {
class TypeRegistry;
}

// The gameplay settings asset and the records it holds, with the zone type they name; the ball, the
// shooters, the pool and what they meet.
void RegisterGameplayTypes(eng::TypeRegistry& types);
