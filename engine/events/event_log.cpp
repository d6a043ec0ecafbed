/*
 * Builds each event's JSON object piece by piece in one string buffer and writes it to the stream
 * only when it is complete. For a raise, BeginLine opens the object, AppendParam and an argument
 * writer then run in turn for each argument, and EndLine closes it. Commas and braces balance only
 * in that order. Every value passes through an AppendEventArg overload or AppendNumber, which keep
 * strings escaped and numbers valid JSON.
 */
#include "engine/events/event_log.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/errors.h"
#include "engine/core/format.h"
#include "engine/data/type_registry.h"
#include "engine/time/time.h"

namespace eng {

namespace {

// Null both for a type the registry lacks and for one registered as something other than an enum,
// so callers need a single test.
const TypeInfo* EnumInfo(const TypeRegistry& types, std::type_index type) {
    const TypeInfo* info = types.Find(type);
    return info != nullptr && info->kind == TypeKind::Enum ? info : nullptr;
}

template <class T>
void AppendNumber(std::string& out, T value) {
    // JSON has no NaN or infinity.
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    out += Text::Shortest(value);
}

}  // namespace

void AppendEventArg(std::string& out, bool value) {
    out += value ? "true" : "false";
}

void AppendEventArg(std::string& out, std::int64_t value) {
    out += std::to_string(value);
}

void AppendEventArg(std::string& out, float value) {
    AppendNumber(out, value);
}

void AppendEventArg(std::string& out, double value) {
    AppendNumber(out, value);
}

// dump adds the quotes and escapes. The replace handler swaps invalid UTF-8 for the replacement
// character, where the default handler would throw out of the raise.
void AppendEventArg(std::string& out, std::string_view value) {
    out += nlohmann::json(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void AppendEventArg(std::string& out, Vec3 value) {
    out += '[';
    AppendNumber(out, value.x);
    out += ',';
    AppendNumber(out, value.y);
    out += ',';
    AppendNumber(out, value.z);
    out += ']';
}

void AppendEventArg(std::string& out, const SceneObject& value) {
    AppendEventArg(out, std::string_view(value.Name()));
}

void AppendEventArg(std::string& out, const Component& value) {
    AppendEventArg(out, value.GetObject());
}

// Searches in the registry's order, so when two names share a number the first one is written. A
// named value becomes a quoted string, an unnamed one a bare number.
void AppendEnumEventArg(std::string& out, const TypeRegistry& types, std::type_index type,
                        std::int64_t value) {
    if (const TypeInfo* info = EnumInfo(types, type)) {
        for (const auto& [name, number] : info->enumValues) {
            if (number == value) return AppendEventArg(out, std::string_view(name));
        }
    }
    AppendEventArg(out, value);
}

// Register calls this before it subscribes, so an unknown enum type fails at registration and
// leaves no handler behind.
void EventLog::RequireEnumKnown(const std::string& name, std::type_index type) const {
    if (EnumInfo(types_, type) == nullptr) {
        throw InvalidOperationError("event " + name + ": its enum argument " + types_.DisplayName(type) +
                                    " is not a registered type, so its values have no names");
    }
}

void EventLog::BeginLine(std::string_view name) {
    line_.clear();
    line_ += "{\"frame\":";
    line_ += std::to_string(Time::FrameCount());
    line_ += ",\"time\":";
    AppendNumber(line_, Time::GameTime());
    line_ += ",\"realTime\":";
    AppendNumber(line_, Time::RealTimeSinceStartup());
    line_ += ",\"event\":";
    AppendEventArg(line_, name);
    line_ += ",\"args\":{";
    firstParam_ = true;
}

void EventLog::AppendParam(std::string_view name) {
    if (!firstParam_) line_ += ',';
    firstParam_ = false;
    AppendEventArg(line_, name);
    line_ += ':';
}

void EventLog::EndLine() {
    // Closes args, then the line's object; an event without arguments reads "args":{}.
    line_ += "}}\n";
    out_ << line_;
}

}  // namespace eng
