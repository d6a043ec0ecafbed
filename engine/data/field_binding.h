/*
 * Maps a C++ field type to the way its JSON is read, at compile time. BindValue picks one branch
 * by the type of its target: plain values go to a reader, lists recurse per element, assets are
 * loaded and cast, and records go back to the type registry. A reference to an object is not
 * resolved on the spot: the field is nulled and a callback is left with the context, which writes
 * into the field when it is run. Hence a bound field must neither move nor be destroyed until its
 * references have been resolved.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/animation/animation_curve.h"
#include "engine/data/asset.h"
#include "engine/data/bind_context.h"
#include "engine/data/json_file.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/object/scene_object.h"
#include "engine/object/transform.h"

namespace eng::detail {

// Readers of one JSON value each; a value of the wrong kind fails through the context at path.
bool ReadBool(const nlohmann::json& value, const BindContext& context, const std::string& path);
// Accepts a float without a fractional part, such as 2.0; fails outside the range of int.
int ReadInt(const nlohmann::json& value, const BindContext& context, const std::string& path);
// 0 to 255.
std::uint8_t ReadByte(const nlohmann::json& value, const BindContext& context, const std::string& path);
std::int64_t ReadInt64(const nlohmann::json& value, const BindContext& context, const std::string& path);
// Integers are accepted too, and no range is checked.
double ReadNumber(const nlohmann::json& value, const BindContext& context, const std::string& path);
// A number that a float holds without becoming infinite.
float ReadFloat(const nlohmann::json& value, const BindContext& context, const std::string& path);
std::string ReadString(const nlohmann::json& value, const BindContext& context, const std::string& path);
// The vector readers want an array of exactly as many numbers as the vector has components.
Vec2 ReadVec2(const nlohmann::json& value, const BindContext& context, const std::string& path);
Vec3 ReadVec3(const nlohmann::json& value, const BindContext& context, const std::string& path);
Vec4 ReadVec4(const nlohmann::json& value, const BindContext& context, const std::string& path);
// 3 numbers are Euler degrees, 4 are x, y, z, w.
Quat ReadQuat(const nlohmann::json& value, const BindContext& context, const std::string& path);
// 3 or 4 numbers; alpha defaults to 1.
Color ReadColor(const nlohmann::json& value, const BindContext& context, const std::string& path);
// [[time, value], ...] with flat tangents, or { "keys": [ { "time", "value", "inTangent", "outTangent" } ] };
// times must increase.
AnimationCurve ReadAnimationCurve(const nlohmann::json& value, const BindContext& context,
                                  const std::string& path);
// A value name of the registered enum, or the integer of one of its values.
std::int64_t ReadEnum(std::type_index type, const nlohmann::json& value, const BindContext& context,
                      const std::string& path);
// record must point to a live object of the C++ type given by type, which must be registered as a
// record. The pointer is untyped, so a mismatch goes unnoticed.
void BindRecord(std::type_index type, void* record, const nlohmann::json& value, BindContext& context,
                const std::string& path);
// nullptr for null, which only a nullable reference accepts.
std::shared_ptr<Asset> ReadAsset(const nlohmann::json& value, const BindContext& context,
                                 const std::string& path, bool nullable);
// Called once a cast has failed. As it does not return, the code after it may rely on the cast
// pointer being non-null.
[[noreturn]] void FailWrongAsset(std::type_index expected, const Asset& found, const BindContext& context,
                                 const std::string& path);
// "@<id>" gives the id; null gives nothing.
std::optional<std::string> ReadReferenceId(const nlohmann::json& value, const BindContext& context,
                                           const std::string& path);
// Fails unless the catalogue has a scene of that name.
void ExpectScene(const std::string& name, const BindContext& context, const std::string& path);
// Words for an error message about a reference whose target must carry this component.
std::string DescribeComponent(std::type_index type, const BindContext& context);
void ExpectArray(const nlohmann::json& value, const BindContext& context, const std::string& path);

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

// The general template has no member Type, so naming it for anything but a Ref fails to
// substitute, and IsRef turns that failure into false.
template <class T>
struct RefTarget {};
template <class T>
struct RefTarget<Ref<T>> {
    using Type = T;
};
template <class T>
concept IsRef = requires {
    typename RefTarget<T>::Type;
};

// False for every T, but dependent on it, so the static_assert in BindValue fires only when a
// field type reaches that last branch. A literal false there could be rejected even if the branch
// were never used.
template <class T>
inline constexpr bool kUnsupportedField = false;

// A registered record held by value: any struct that is none of the kinds above.
template <class M>
inline constexpr bool kIsRecord =
    std::is_class_v<M> && !std::is_same_v<M, std::string> && !std::is_same_v<M, Vec2> &&
    !std::is_same_v<M, Vec3> && !std::is_same_v<M, Vec4> && !std::is_same_v<M, Quat> &&
    !std::is_same_v<M, Color> && !std::is_same_v<M, AnimationCurve> && !IsVector<M>::value &&
    !IsSharedPtr<M>::value && !IsRef<M>;

// Runs when the id has been resolved to an object. Returns false, leaving target as it was, if the
// object lacks the wanted component; for an object or transform it cannot fail.
template <class C>
bool AssignReference(Ref<C>& target, SceneObject& object) {
    if constexpr (std::is_same_v<C, SceneObject>) {
        target = &object;
    } else if constexpr (std::is_same_v<C, Transform>) {
        target = &object.GetTransform();
    } else {
        static_assert(std::is_base_of_v<Component, C>,
                      "references name a scene object, transform or component");
        C* component = object.GetComponent<C>();
        if (component == nullptr) return false;
        target = component;
    }
    return true;
}

// Its cases must follow those of AssignReference: any object will do for a scene object or
// transform, and only a component reference asks for more.
template <class C>
std::string DescribeReferenceTarget(const BindContext& context) {
    if constexpr (std::is_same_v<C, SceneObject> || std::is_same_v<C, Transform>) {
        return "an object";
    } else {
        return DescribeComponent(typeid(C), context);
    }
}

// Binds one JSON value into target, in place: element addresses stay put for the reference pass.
// nullable: asset references (and the elements of lists of them) may be null.
template <class M>
void BindValue(M& target, const nlohmann::json& value, BindContext& context, const std::string& path,
               bool nullable = false) {
    // The tests compare exact types, so a field of another integer type, such as short, matches
    // none of them and ends at the static_assert. Branches not taken are discarded at compile
    // time, which is why each may assign a type that would not fit the others.
    if constexpr (std::is_same_v<M, bool>) {
        target = ReadBool(value, context, path);
    } else if constexpr (std::is_same_v<M, int>) {
        target = ReadInt(value, context, path);
    } else if constexpr (std::is_same_v<M, std::uint8_t>) {
        target = ReadByte(value, context, path);
    } else if constexpr (std::is_same_v<M, std::int64_t>) {
        target = ReadInt64(value, context, path);
    } else if constexpr (std::is_same_v<M, float>) {
        target = ReadFloat(value, context, path);
    } else if constexpr (std::is_same_v<M, double>) {
        target = ReadNumber(value, context, path);
    } else if constexpr (std::is_same_v<M, std::string>) {
        target = ReadString(value, context, path);
    } else if constexpr (std::is_same_v<M, Vec2>) {
        target = ReadVec2(value, context, path);
    } else if constexpr (std::is_same_v<M, Vec3>) {
        target = ReadVec3(value, context, path);
    } else if constexpr (std::is_same_v<M, Vec4>) {
        target = ReadVec4(value, context, path);
    } else if constexpr (std::is_same_v<M, Quat>) {
        target = ReadQuat(value, context, path);
    } else if constexpr (std::is_same_v<M, Color>) {
        target = ReadColor(value, context, path);
    } else if constexpr (std::is_same_v<M, AnimationCurve>) {
        target = ReadAnimationCurve(value, context, path);
    } else if constexpr (std::is_enum_v<M>) {
        // ReadEnum returns only values registered for the enum, so the cast does not produce an
        // unlisted one.
        target = static_cast<M>(ReadEnum(typeid(M), value, context, path));
    } else if constexpr (IsVector<M>::value) {
        ExpectArray(value, context, path);
        // Clearing first makes resize create every element anew, so nothing of a default list in
        // the field shows through. The full size is set before any element is bound: growing the
        // list during the loop would move elements whose addresses deferred references already
        // hold.
        target.clear();
        target.resize(value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            // std::vector<bool> packs its elements and hands out proxy objects, which cannot bind
            // to the M& that BindValue takes.
            if constexpr (std::is_same_v<typename M::value_type, bool>) {
                target[i] = ReadBool(value[i], context, JsonChild(path, i));
            } else {
                // nullable is passed down, so in a nullable list each asset entry may be null by
                // itself.
                BindValue(target[i], value[i], context, JsonChild(path, i), nullable);
            }
        }
    } else if constexpr (IsSharedPtr<M>::value) {
        using A = typename M::element_type;
        static_assert(std::is_base_of_v<Asset, A>, "shared fields hold assets");
        std::shared_ptr<Asset> asset = ReadAsset(value, context, path, nullable);
        // ReadAsset has already refused null for a required reference, so null here means an empty
        // reference that is allowed.
        if (asset == nullptr) {
            target = nullptr;
        } else if constexpr (std::is_same_v<A, Asset>) {
            target = std::move(asset);
        } else {
            // The cast shares ownership with asset, which stays valid for the error message when
            // the result is null.
            std::shared_ptr<A> typed = std::dynamic_pointer_cast<A>(asset);
            if (typed == nullptr) FailWrongAsset(typeid(A), *asset, context, path);
            target = std::move(typed);
        }
    } else if constexpr (IsRef<M>) {
        using C = typename RefTarget<M>::Type;
        std::optional<std::string> id = ReadReferenceId(value, context, path);
        // Null is the value until the reference is resolved, and stays so when the JSON holds
        // null. Any default the field had is dropped.
        target = nullptr;
        if (id) {
            // The id may name an object that is not built yet, so the assignment has to wait. The
            // callback holds target by reference, not by value, and reports through its result
            // whether the object had what the field needs.
            context.DeferReference(
                std::move(*id), path, DescribeReferenceTarget<C>(context),
                [&target](SceneObject& object) { return AssignReference(target, object); });
        }
    } else if constexpr (kIsRecord<M>) {
        BindRecord(typeid(M), &target, value, context, path);
    } else {
        static_assert(kUnsupportedField<M>, "unsupported field type");
    }
}

}  // namespace eng::detail
