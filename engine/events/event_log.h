#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/events/event.h"
#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/scene_object.h"

namespace eng {

// How one event argument reads in a line of the event log. Components and scene objects read as their
// object's name, positions as [x, y, z], enums by the name the type registry knows them by.
void AppendEventArg(std::string& out, bool value);
void AppendEventArg(std::string& out, std::int64_t value);
void AppendEventArg(std::string& out, float value);
void AppendEventArg(std::string& out, double value);
void AppendEventArg(std::string& out, std::string_view value);
void AppendEventArg(std::string& out, Vec3 value);
void AppendEventArg(std::string& out, const SceneObject& value);
void AppendEventArg(std::string& out, const Component& value);
class TypeRegistry;

// The value's name in the registry's enum of that type; the number when the value has no name.
void AppendEnumEventArg(std::string& out, const TypeRegistry& types, std::type_index type,
                        std::int64_t value);

template <class T>
requires std::is_integral_v<T> &&(!std::is_same_v<T, bool>)void AppendEventArg(std::string& out, T value) {
    AppendEventArg(out, static_cast<std::int64_t>(value));
}

namespace detail {
template <class T>
inline constexpr bool kIsOptional = false;
template <class T>
inline constexpr bool kIsOptional<std::optional<T>> = true;
}  // namespace detail

// Writes every raise of the events registered with it, while it lives, as one JSON line:
// {"frame":3,"time":0.05,"realTime":0.05,"event":"Shooter.OnBallReceived","args":{"shooter":"A",...}}
// frame, time and realTime are the engine's frame count, game time and real time at the raise. It exists
// only for runs that record: the game does not depend on it, and without it nothing is subscribed.
class EventLog {
  public:
    // Enum arguments are named by their registered types in types.
    EventLog(std::ostream& out, const TypeRegistry& types) : out_(out), types_(types) {}
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    // name is "Class.EventName"; one parameter name per argument of the event, in order. Throws
    // InvalidOperationError for an enum argument type the registry does not know.
    template <class... A, class... Names>
    void Register(std::string name, Event<A...>& event, Names... paramNames) {
        static_assert(sizeof...(Names) == sizeof...(A), "one parameter name per argument");
        (RequireKnown<std::remove_cvref_t<A>>(name), ...);
        std::array<std::string, sizeof...(A)> names{std::string(paramNames)...};
        subscriptions_.push_back(event.Subscribe([this, name = std::move(name), names](A... args) {
            BeginLine(name);
            std::size_t index = 0;
            ((AppendParam(names[index++]), AppendArg(args)), ...);
            EndLine();
        }));
    }

  private:
    template <class T>
    void RequireKnown(const std::string& name) {
        if constexpr (detail::kIsOptional<T>) {
            RequireKnown<typename T::value_type>(name);
        } else if constexpr (std::is_enum_v<T>) {
            RequireEnumKnown(name, typeid(T));
        }
    }
    void RequireEnumKnown(const std::string& name, std::type_index type) const;
    template <class T>
    void AppendArg(const T& value) {
        // An empty optional reads as null.
        if constexpr (detail::kIsOptional<T>) {
            if (value) {
                AppendArg(*value);
            } else {
                line_ += "null";
            }
        } else if constexpr (std::is_enum_v<T>) {
            AppendEnumEventArg(line_, types_, typeid(T), static_cast<std::int64_t>(value));
        } else {
            AppendEventArg(line_, value);
        }
    }
    void BeginLine(std::string_view name);
    void AppendParam(std::string_view name);
    void EndLine();

    std::ostream& out_;
    const TypeRegistry& types_;
    std::vector<Subscription> subscriptions_;
    std::string line_;
    bool firstParam_ = true;
};

}  // namespace eng
