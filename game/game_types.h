#pragma once

namespace eng {
class EventLog;
class TypeRegistry;
}  // namespace eng

namespace quellon::Vantrel {

// Every type that scene and asset files may name: the engine's, the common library's and the game's.
void RegisterAllTypes(eng::TypeRegistry& types);
// Every static event a recording run logs (--events): the common library's and the game's. The log
// names enum values by the types RegisterAllTypes registered.
void RegisterAllEvents(eng::EventLog& log);

}  // namespace quellon::Vantrel
