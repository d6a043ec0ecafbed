#pragma once

namespace eng {
class EventLog;
class TypeRegistry;
}  // namespace eng

// The gameplay settings asset and the records it holds, with the zone type they name; the ball, the
// shooters, the pool and what they meet.
void RegisterGameplayTypes(eng::TypeRegistry& types);
// The gameplay hub's and the gameplay classes' static events.
void RegisterGameplayEvents(eng::EventLog& log);
