#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data/asset.h"
#include "engine/data/bind_context.h"
#include "engine/data/field_binding.h"
#include "engine/object/component.h"

namespace eng {

enum class TypeKind { Component, Asset, Record, Enum };

class TypeRegistry;

// A required asset reference that an instance still holds as null.
struct MissingReference {
    std::string path;  // JSON pointer below the instance, e.g. "/stop/bell"
    std::string what;
};

struct FieldInfo {
    std::string name;
    // self points at the registered type itself (not a base).
    std::function<void(void* self, const nlohmann::json& value, BindContext& context,
                       const std::string& path)>
        bind;
    // Set for required asset references and records: the first such reference of self still null,
    // with a path below this field ("" for the field itself).
    std::function<std::optional<MissingReference>(const void* self, const TypeRegistry& types)> missing;
    // A reference to an object or component of the same file ("@id"), or a list of them: what a
    // designer binds by hand, so content checks can ask that it is bound.
    bool objectReference = false;
    // An object reference the code is written to go without (see TypeBuilder::Optional).
    bool optional = false;
};

// A designer-visible type: its full name and its field table (or, for an enum, its value names).
struct TypeInfo {
    std::string name;
    TypeKind kind;
    std::type_index type;
    std::vector<FieldInfo> fields;
    std::vector<std::pair<std::string, std::int64_t>> enumValues;
    std::unique_ptr<Component> (*createComponent)() = nullptr;
    void* (*componentSelf)(Component&) = nullptr;
    std::shared_ptr<Asset> (*createAsset)() = nullptr;
    void* (*assetSelf)(Asset&) = nullptr;
};

namespace detail {
// Throws InvalidOperationError when the type already has a field of that name.
void AddField(TypeInfo& info, std::string name, decltype(FieldInfo::bind) bind,
              decltype(FieldInfo::missing) missing = {});

// TypeRegistry::FindMissing, for field tables declared before the registry.
std::optional<MissingReference> FindMissing(const TypeRegistry& types, std::type_index type,
                                            const void* self);

template <class M>
inline constexpr bool kIsAssetList = false;
template <class A>
inline constexpr bool kIsAssetList<std::vector<std::shared_ptr<A>>> = true;

template <class M>
inline constexpr bool kIsObjectReference = IsRef<M>;
template <class C>
inline constexpr bool kIsObjectReference<std::vector<C>> = IsRef<C>;

// TypeBuilder::Optional; throws InvalidOperationError unless the type's last field is an object reference.
void MarkLastFieldOptional(TypeInfo& info);
}  // namespace detail

// Declares fields of one registered type; returned by the registration calls for chaining.
template <class T>
class TypeBuilder {
  public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // The field's kind follows from the member's type; see detail::BindValue for what is supported.
    // An asset reference declared here is required: a file that leaves it out or sets it to null fails
    // (a list of them may be left out, but no element may be null), and so do the required references
    // of a record declared here.
    template <class M, class Owner>
    TypeBuilder& Field(std::string name, M Owner::*member) {
        decltype(FieldInfo::missing) missing;
        if constexpr (detail::IsSharedPtr<M>::value) {
            missing = [member](const void* self, const TypeRegistry&) -> std::optional<MissingReference> {
                if (static_cast<const T*>(self)->*member != nullptr) return std::nullopt;
                return MissingReference{};
            };
        } else if constexpr (detail::kIsRecord<M>) {
            // A record left out keeps its defaults, whose required references are as unset as any.
            missing = [member](const void* self, const TypeRegistry& types) {
                return detail::FindMissing(types, typeid(M), &(static_cast<const T*>(self)->*member));
            };
        }
        return Add(std::move(name), member, false, std::move(missing));
    }

    // An asset reference (or a list of them) that may be null or left out.
    template <class M, class Owner>
    TypeBuilder& NullableField(std::string name, M Owner::*member) {
        static_assert(detail::IsSharedPtr<M>::value || detail::kIsAssetList<M>,
                      "only asset references are nullable");
        return Add(std::move(name), member, true);
    }

    // A scene name (or a list of them) that the catalogue must have, so a misspelt one fails where it
    // is written instead of when play reaches it.
    template <class M, class Owner>
    TypeBuilder& SceneField(std::string name, M Owner::*member) {
        static_assert(std::is_base_of_v<Owner, T>, "the member must belong to the registered type");
        static_assert(std::is_same_v<M, std::string> || std::is_same_v<M, std::vector<std::string>>,
                      "scene names are strings");
        detail::AddField(
            info_, std::move(name),
            [member](void* self, const nlohmann::json& value, BindContext& context, const std::string& path) {
                M& target = static_cast<T*>(self)->*member;
                detail::BindValue(target, value, context, path);
                if constexpr (std::is_same_v<M, std::string>) {
                    detail::ExpectScene(target, context, path);
                } else {
                    for (std::size_t i = 0; i < target.size(); ++i)
                        detail::ExpectScene(target[i], context, JsonChild(path, i));
                }
            });
        return *this;
    }

    // A list of asset references, empty entries allowed, handed whole to a setter that keeps it.
    template <class A>
    TypeBuilder& NullableListSetter(std::string name, void (T::*setter)(std::vector<std::shared_ptr<A>>)) {
        detail::AddField(
            info_, std::move(name),
            [setter](void* self, const nlohmann::json& value, BindContext& context, const std::string& path) {
                std::vector<std::shared_ptr<A>> list;
                detail::BindValue(list, value, context, path, true);
                (static_cast<T*>(self)->*setter)(std::move(list));
            });
        return *this;
    }

    // Marks the field just declared, an object reference, as one the code is written to go without;
    // say why next to the call.
    TypeBuilder& Optional() {
        detail::MarkLastFieldOptional(info_);
        return *this;
    }

  private:
    template <class M, class Owner>
    TypeBuilder& Add(std::string name, M Owner::*member, bool nullable,
                     decltype(FieldInfo::missing) missing = {}) {
        static_assert(std::is_base_of_v<Owner, T>, "the member must belong to the registered type");
        detail::AddField(
            info_, std::move(name),
            [member, nullable](void* self, const nlohmann::json& value, BindContext& context,
                               const std::string& path) {
                detail::BindValue(static_cast<T*>(self)->*member, value, context, path, nullable);
            },
            std::move(missing));
        info_.fields.back().objectReference = detail::kIsObjectReference<M>;
        return *this;
    }

    TypeInfo& info_;
};

// Designer-visible types by full name. Registration is explicit: each layer calls its own register
// function at boot. Types held by others (records, enums) may be registered in any order; they are
// looked up when a file is bound.
class TypeRegistry {
  public:
    TypeRegistry() = default;
    TypeRegistry(const TypeRegistry&) = delete;
    TypeRegistry& operator=(const TypeRegistry&) = delete;

    static TypeRegistry& Global();

    template <class T>
    TypeBuilder<T> Component(std::string name) {
        static_assert(std::is_base_of_v<eng::Component, T> && std::is_default_constructible_v<T>,
                      "a component type derives from eng::Component and has a public default constructor");
        TypeInfo& info = Add(std::move(name), TypeKind::Component, typeid(T));
        info.createComponent = []() -> std::unique_ptr<eng::Component> { return std::make_unique<T>(); };
        info.componentSelf = [](eng::Component& component) -> void* { return static_cast<T*>(&component); };
        return TypeBuilder<T>(info);
    }

    template <class T>
    TypeBuilder<T> Asset(std::string name) {
        static_assert(std::is_base_of_v<eng::Asset, T> && std::is_default_constructible_v<T>,
                      "an asset type derives from eng::Asset and has a public default constructor");
        TypeInfo& info = Add(std::move(name), TypeKind::Asset, typeid(T));
        info.createAsset = []() -> std::shared_ptr<eng::Asset> { return std::make_shared<T>(); };
        info.assetSelf = [](eng::Asset& asset) -> void* { return static_cast<T*>(&asset); };
        return TypeBuilder<T>(info);
    }

    // A plain struct held by value in other types' fields.
    template <class T>
    TypeBuilder<T> Record(std::string name) {
        static_assert(std::is_class_v<T> && std::is_default_constructible_v<T>,
                      "a record is a default-constructible struct");
        return TypeBuilder<T>(Add(std::move(name), TypeKind::Record, typeid(T)));
    }

    template <class E>
    void Enum(std::string name, std::initializer_list<std::pair<std::string_view, E>> values) {
        static_assert(std::is_enum_v<E>);
        TypeInfo& info = Add(std::move(name), TypeKind::Enum, typeid(E));
        for (const auto& [valueName, value] : values) {
            info.enumValues.emplace_back(std::string(valueName), static_cast<std::int64_t>(value));
        }
    }

    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;

    // Throws InvalidOperationError for a type that was never registered.
    template <class T>
    const std::string& FullName() const {
        return FullNameOf(typeid(T));
    }
    const std::string& FullNameOf(std::type_index type) const;
    // The registered name, or the C++ name for types that are not registered (messages only).
    std::string DisplayName(std::type_index type) const;

    // Binds a JSON object of fields onto an instance; unknown keys are errors, absent ones keep their
    // values, except required references still null, which fail at the path they are missing from.
    void BindFields(const TypeInfo& type, void* self, const nlohmann::json& fields, BindContext& context,
                    const std::string& path) const;
    // The same over an instance already bound and checked (a template's root): only the keys given
    // change.
    void BindOverrides(const TypeInfo& type, void* self, const nlohmann::json& fields, BindContext& context,
                       const std::string& path) const;
    // The first required reference of an instance of a registered type (or of the records it holds)
    // that is null; nothing for a type that is not registered.
    std::optional<MissingReference> FindMissing(std::type_index type, const void* self) const;

  private:
    TypeInfo& Add(std::string name, TypeKind kind, std::type_index type);

    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::map<std::string, TypeInfo*, std::less<>> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
};

// The opaque asset kinds ("eng.Material", "eng.Sprite", "eng.AudioClip", "eng.AnimationClip"), the
// physics components, the animator, the mesh renderer and the cameras.
void RegisterEngineTypes(TypeRegistry& types);

}  // namespace eng
