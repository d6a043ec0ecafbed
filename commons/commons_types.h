#pragma once

namespace eng {
class EventLog;
class TypeRegistry;
}  // namespace eng

namespace quellon::Commons {

// Every type of the common library that scene and asset files may name.
void RegisterTypes(eng::TypeRegistry& types);
// The common library's static events a recording run logs.
void RegisterEvents(eng::EventLog& log);

}  // namespace quellon::Commons
