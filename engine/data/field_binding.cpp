/*
 * Turns single JSON values into the engine's field types, or fails through the BindContext with
 * the path of the offending value. The scalar readers check kind and range before they convert,
 * and the vector, rotation, colour and curve readers are built on them, so a bad element is
 * reported at its own index. Enums and records are looked up in the type registry by their C++
 * type and must be registered there first. References to objects are only parsed to an id here;
 * finding the object is left to the caller.
 */
#include "engine/data/field_binding.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/format.h"
#include "engine/data/catalogue.h"
#include "engine/data/type_registry.h"

namespace eng::detail {

namespace {

// Being noreturn, it may end a function that has a return type, as ReadQuat and ReadColor do,
// without a return after it.
[[noreturn]] void FailExpected(const BindContext& context, const std::string& path,
                               const std::string& expected, const nlohmann::json& found) {
    context.Fail(path, "expected " + expected + ", found " + DescribeJson(found));
}

// An integer, or a number with no fractional part ("2.0" from tools that write every number as a float).
std::int64_t ReadWholeNumber(const nlohmann::json& value, const BindContext& context, const std::string& path,
                             std::int64_t lowest, std::int64_t highest) {
    if (!value.is_number()) FailExpected(context, path, "an integer", value);
    // 2.0 equals its truncated value and passes; 2.5 truncates to 2 and fails.
    if (value.is_number_float() && std::trunc(value.get<double>()) != value.get<double>()) {
        context.Fail(path, "expected an integer, found " + value.dump());
    }
    // Each representation compared in its own type, so a huge value cannot wrap into range.
    bool inRange = false;
    // The unsigned case must come first, because is_number_integer is true for unsigned values as
    // well. Read as signed, 18446744073709551615 would become -1 and pass for an int. The lower
    // bound needs no test here, since no caller passes a lowest above 0, and the cast of highest
    // relies on it not being negative.
    if (value.is_number_unsigned()) {
        inRange = value.get<std::uint64_t>() <= static_cast<std::uint64_t>(highest);
    } else if (value.is_number_integer()) {
        inRange = value.get<std::int64_t>() >= lowest && value.get<std::int64_t>() <= highest;
    } else {
        // highest + 1 is exact in a double for 32 bits and rounds to 2^63 for 64, both just past the range.
        inRange = value.get<double>() >= static_cast<double>(lowest) &&
                  value.get<double>() < static_cast<double>(highest) + 1.0;
    }
    if (!inRange) {
        context.Fail(path, "expected an integer from " + std::to_string(lowest) + " to " +
                               std::to_string(highest) + ", found " + value.dump());
    }
    // The conversion from double is defined only for values that fit the target type, so it has to
    // stay behind the range check.
    return value.is_number_float() ? static_cast<std::int64_t>(value.get<double>())
                                   : value.get<std::int64_t>();
}

template <int N>
std::array<float, N> ReadFloats(const nlohmann::json& value, const BindContext& context,
                                const std::string& path) {
    const std::string expected = "an array of " + std::to_string(N) + " numbers";
    // The length must match exactly: neither missing nor surplus numbers are accepted. It also
    // keeps the indexing below within the array.
    if (!value.is_array() || value.size() != N) FailExpected(context, path, expected, value);
    std::array<float, N> floats{};
    for (std::size_t i = 0; i < N; ++i)
        floats[i] = ReadFloat(value[i], context, JsonChild(path, i));
    return floats;
}

// Time and value are required, while a tangent left out becomes 0, the same flat tangent that the
// short form of a curve gives. Keys are checked against the list first, so that a misspelt
// optional key is reported and not silently read as 0.
Keyframe ReadKeyframe(const nlohmann::json& value, const BindContext& context, const std::string& path) {
    ExpectObjectWithKeys(value, {"time", "value", "inTangent", "outTangent"}, context.File(), path);
    const auto number = [&](const char* key, bool required) {
        const auto it = value.find(key);
        if (it == value.end()) {
            if (required) context.Fail(path, std::string("missing key '") + key + "'");
            return 0.0f;
        }
        return ReadFloat(*it, context, JsonChild(path, key));
    };
    return {number("time", true), number("value", true), number("inTangent", false),
            number("outTangent", false)};
}

}  // namespace

bool ReadBool(const nlohmann::json& value, const BindContext& context, const std::string& path) {
    if (!value.is_boolean()) FailExpected(context, path, "a boolean", value);
    return value.get<bool>();
}

int ReadInt(const nlohmann::json& value, const BindContext& context, const std::string& path) {
    return static_cast<int>(ReadWholeNumber(value, context, path, std::numeric_limits<int>::min(),
                                            std::numeric_limits<int>::max()));
}

std::uint8_t ReadByte(const nlohmann::json& value, const BindContext& context, const std::string& path) {
    // The range check comes before the narrowing, so 256 is an error and does not wrap to 0.
    return static_cast<std::uint8_t>(ReadWholeNumber(value, context, path, 0, 255));
}

std::int64_t ReadInt64(const nlohmann::json& value, const BindContext& context, const std::string& path) {
    return ReadWholeNumber(value, context, path, std::numeric_limits<std::int64_t>::min(),
                           std::numeric_limits<std::int64_t>::max());
}

double ReadNumber(const nlohmann::json& value, const BindContext& context, const std::string& path) {
    // Integers count as numbers too, so 3 and 3.0 both give 3.0. There is no range check at this
    // level; ReadFloat adds its own.
    if (!value.is_number()) FailExpected(context, path, "a number", value);
    return value.get<double>();
}

float ReadFloat(const nlohmann::json& value, const BindContext& context, const std::string& path) {
    const double number = ReadNumber(value, context, path);
    // Past the largest float a conversion is undefined and in practice infinite, which no game rule
    // (a duration, a distance) survives.
    constexpr float kLargest = std::numeric_limits<float>::max();
    // Written as a negated comparison so that NaN, which compares false with everything, fails
    // too. A value such as 1e39 is a valid double but lies beyond the largest float, about 3.4e38,
    // and is refused.
    if (!(std::abs(number) <= static_cast<double>(kLargest))) {
        std::array<char, 32> largest{};
        // to_chars writes the shortest text that reads back as the same float and adds no
        // terminating zero, hence the string is built from the begin and end pointers. 32
        // characters are ample for a float in this form.
        char* end = std::to_chars(largest.data(), largest.data() + largest.size(), kLargest).ptr;
        const std::string text(largest.data(), end);
        context.Fail(path, "expected a number from -" + text + " to " + text + ", found " + value.dump());
    }
    return static_cast<float>(number);
}

std::string ReadString(const nlohmann::json& value, const BindContext& context, const std::string& path) {
    if (!value.is_string()) FailExpected(context, path, "a string", value);
    return value.get<std::string>();
}

Vec2 ReadVec2(const nlohmann::json& value, const BindContext& context, const std::string& path) {
    const auto f = ReadFloats<2>(value, context, path);
    return {f[0], f[1]};
}

Vec3 ReadVec3(const nlohmann::json& value, const BindContext& context, const std::string& path) {
    const auto f = ReadFloats<3>(value, context, path);
    return {f[0], f[1], f[2]};
}

Vec4 ReadVec4(const nlohmann::json& value, const BindContext& context, const std::string& path) {
    const auto f = ReadFloats<4>(value, context, path);
    return {f[0], f[1], f[2], f[3]};
}

Quat ReadQuat(const nlohmann::json& value, const BindContext& context, const std::string& path) {
    // The number of elements alone selects the form: three are angles handed to Euler, four are
    // the quaternion itself. Any other length falls through to the failure at the end.
    if (value.is_array() && value.size() == 3) return Euler(ReadVec3(value, context, path));
    if (value.is_array() && value.size() == 4) {
        const auto f = ReadFloats<4>(value, context, path);
        // The constructor takes w first, whereas the file has it last, so the fourth number is
        // passed ahead of the other three.
        const Quat q(f[3], f[0], f[1], f[2]);
        // Hand-written and rounded numbers are rarely of unit length; off it, a quaternion also scales.
        const float length = glm::length(q);
        // Four zeros would lead to a division by zero, and very large numbers can overflow the
        // length to infinity; neither leaves a rotation to recover. Otherwise the division brings
        // it to unit length: [0, 0, 0, 2] becomes [0, 0, 0, 1].
        if (!(length > 0.0f) || !std::isfinite(length))
            FailExpected(context, path, "a quaternion (x, y, z, w) of non-zero, finite length", value);
        return q / length;
    }
    FailExpected(context, path, "an array of 3 Euler degrees or 4 quaternion numbers (x, y, z, w)", value);
}

Color ReadColor(const nlohmann::json& value, const BindContext& context, const std::string& path) {
    if (value.is_array() && value.size() == 3) {
        const auto f = ReadFloats<3>(value, context, path);
        return {f[0], f[1], f[2], 1.0f};
    }
    if (value.is_array() && value.size() == 4) {
        const auto f = ReadFloats<4>(value, context, path);
        return {f[0], f[1], f[2], f[3]};
    }
    FailExpected(context, path, "an array of 3 or 4 numbers (r, g, b[, a])", value);
}

AnimationCurve ReadAnimationCurve(const nlohmann::json& value, const BindContext& context,
                                  const std::string& path) {
    const bool shortForm = value.is_array();
    if (!shortForm && !value.is_object()) {
        FailExpected(context, path, "a curve: an array of [time, value] pairs or an object with \"keys\"",
                     value);
    }
    std::string keysPath = path;
    // Points at the array of keys in either form, so one loop serves both: the value itself in the
    // short form, its "keys" member in the long one. keysPath moves along with it to keep error
    // paths right.
    const nlohmann::json* keys = &value;
    if (!shortForm) {
        ExpectObjectWithKeys(value, {"keys"}, context.File(), path);
        if (!value.contains("keys")) context.Fail(path, "missing key 'keys'");
        keysPath = JsonChild(path, "keys");
        keys = &value.at("keys");
        ExpectArray(*keys, context, keysPath);
    }
    std::vector<Keyframe> keyframes;
    keyframes.reserve(keys->size());
    for (std::size_t i = 0; i < keys->size(); ++i) {
        const std::string keyPath = JsonChild(keysPath, i);
        if (shortForm) {
            const auto f = ReadFloats<2>((*keys)[i], context, keyPath);
            // The two zeros are the tangents, which the short form has no place for.
            keyframes.push_back({f[0], f[1], 0.0f, 0.0f});
        } else {
            keyframes.push_back(ReadKeyframe((*keys)[i], context, keyPath));
        }
        // Compares each key with the one before, after conversion to float. Equal times are
        // refused as well: [[0, 1], [0.5, 2], [0.5, 3]] fails at index 2, and so do two times that
        // differ in the file but round to the same float. An empty array never gets here and
        // reaches the constructor as an empty list.
        if (i > 0 && !(keyframes[i].time > keyframes[i - 1].time)) {
            context.Fail(keyPath, "expected keys in increasing time, found time " +
                                      Text::Shortest(keyframes[i].time) + " after " +
                                      Text::Shortest(keyframes[i - 1].time));
        }
    }
    return AnimationCurve(std::move(keyframes));
}

std::int64_t ReadEnum(std::type_index type, const nlohmann::json& value, const BindContext& context,
                      const std::string& path) {
    const TypeInfo* info = context.Types().Find(type);
    // The same lookup also serves records, so finding an entry is not enough; its kind must be an
    // enum before enumValues means anything.
    if (info == nullptr || info->kind != TypeKind::Enum) {
        context.Fail(path, "the enum " + context.Types().DisplayName(type) + " is not registered");
    }
    if (value.is_number()) {
        // A number outside the values would reach code whose switch has no case for it.
        const std::int64_t integer = ReadInt64(value, context, path);
        std::string allowed;
        for (const auto& [valueName, number] : info->enumValues) {
            // The list of allowed values grows during the search and is used only when nothing
            // matched, by which time it is complete: for A = 0 and B = 2 it reads "A = 0, B = 2".
            if (number == integer) return number;
            allowed += (allowed.empty() ? "" : ", ") + valueName + " = " + std::to_string(number);
        }
        context.Fail(path,
                     "unknown value " + value.dump() + " of " + info->name + " (allowed: " + allowed + ")");
    }
    if (!value.is_string())
        FailExpected(context, path, "a value name of " + info->name + " or an integer", value);
    // get_ref borrows the string without copying it and throws on any other kind of value, so the
    // is_string check has to come first.
    const std::string& name = value.get_ref<const std::string&>();
    std::string allowed;
    for (const auto& [valueName, number] : info->enumValues) {
        // Names must match exactly, including upper and lower case.
        if (valueName == name) return number;
        allowed += (allowed.empty() ? "" : ", ") + valueName;
    }
    context.Fail(path, "unknown value '" + name + "' of " + info->name + " (allowed: " + allowed + ")");
}

// The record arrives as an untyped pointer, and nothing here can verify that it points to an
// object of the given type; the caller must pass a matching pair, as BindValue does by deriving
// both from one field.
void BindRecord(std::type_index type, void* record, const nlohmann::json& value, BindContext& context,
                const std::string& path) {
    const TypeInfo* info = context.Types().Find(type);
    if (info == nullptr || info->kind != TypeKind::Record) {
        context.Fail(path, "the record type " + context.Types().DisplayName(type) + " is not registered");
    }
    if (!value.is_object()) FailExpected(context, path, "an object (" + info->name + ")", value);
    context.Types().BindFields(*info, record, value, context, path);
}

std::shared_ptr<Asset> ReadAsset(const nlohmann::json& value, const BindContext& context,
                                 const std::string& path, bool nullable) {
    if (value.is_null()) {
        if (!nullable) context.Fail(path, "expected a resource name, found null (the reference is required)");
        return nullptr;
    }
    if (!value.is_string()) FailExpected(context, path, "a resource name or null", value);
    // The result is typed as the base class. Whether it is the kind of asset the field holds is
    // for the caller to test, which BindValue does with a cast.
    return context.LoadAsset(value.get_ref<const std::string&>(), path);
}

void FailWrongAsset(std::type_index expected, const Asset& found, const BindContext& context,
                    const std::string& path) {
    // typeid applied to the reference gives the dynamic type of the asset, so the message names
    // what was really loaded and not the base class.
    context.Fail(path, "expected an asset of type " + context.Types().DisplayName(expected) + ", found '" +
                           found.Name() + "' of type " + context.Types().DisplayName(typeid(found)));
}

std::optional<std::string> ReadReferenceId(const nlohmann::json& value, const BindContext& context,
                                           const std::string& path) {
    if (value.is_null()) return std::nullopt;
    if (!value.is_string() || !value.get_ref<const std::string&>().starts_with('@')) {
        FailExpected(context, path, "a reference \"@<id>\" or null", value);
    }
    // Drops the leading "@", so "@door" gives "door".
    return value.get_ref<const std::string&>().substr(1);
}

void ExpectScene(const std::string& name, const BindContext& context, const std::string& path) {
    if (!context.GetCatalogue().HasScene(name)) context.Fail(path, "no scene named '" + name + "'");
}

std::string DescribeComponent(std::type_index type, const BindContext& context) {
    return "a component " + context.Types().DisplayName(type);
}

void ExpectArray(const nlohmann::json& value, const BindContext& context, const std::string& path) {
    if (!value.is_array()) FailExpected(context, path, "an array", value);
}

}  // namespace eng::detail
