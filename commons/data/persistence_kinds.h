#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/save/save_value.h"

namespace quellon::Commons::Data {

// The int -> int map kind of the save (best stars per level, for one).
using IntMap = std::map<std::int32_t, std::int32_t>;

// A kind the store holds by shared object: its C++ type and how it maps to a save value.
struct ReferenceKind {
    std::type_index type;
    std::string name;  // for messages
    // The new object for a value of this kind's shape; null for any other value.
    std::function<std::shared_ptr<void>(const eng::save::Value&)> fromValue;
    std::function<eng::save::Value(const void* object)> toValue;
};

struct StoredNull {};
// Never null: a stored null is StoredNull.
struct StoredObject {
    const ReferenceKind* kind;
    std::shared_ptr<void> object;
};
// A value read from the file that no one has asked for under a kind yet; written back as it was read.
struct KeptValue {
    eng::save::Value value;
};
// One value of the store: int and bool by value, the rest by shared object.
using StoredValue = std::variant<StoredNull, std::int32_t, bool, StoredObject, KeptValue>;

// What the store can hold and what each key should hold. The game adds its record kinds and its key
// table before the store is first used, so neither the store nor the codec knows a game type.
// Holds int, bool, std::string and IntMap from the start.
class PersistenceKinds {
  public:
    PersistenceKinds();
    PersistenceKinds(const PersistenceKinds&) = delete;
    PersistenceKinds& operator=(const PersistenceKinds&) = delete;

    // For the enum members of records added later.
    const eng::save::EnumKind& AddEnum(eng::save::EnumKind kind);

    // A record of the game, converted to and from the codec's record of the given kind. Throws
    // ArgumentError when the codec refuses the kind, InvalidOperationError when T already has one.
    template <class T>
    void AddRecord(eng::save::RecordKind kind,
                   eng::save::Record (*toRecord)(const T&, const eng::save::RecordKind&),
                   T (*fromRecord)(const eng::save::Record&)) {
        const eng::save::RecordKind& added = codec_.AddRecord(std::move(kind));
        AddReference(
            typeid(T), added.className,
            [&added, fromRecord](const eng::save::Value& value) -> std::shared_ptr<void> {
                const auto* record = std::get_if<std::shared_ptr<eng::save::Record>>(&value);
                if (record == nullptr || *record == nullptr || (*record)->kind != &added) return nullptr;
                return std::make_shared<T>(fromRecord(**record));
            },
            [&added, toRecord](const void* object) -> eng::save::Value {
                return std::make_shared<eng::save::Record>(toRecord(*static_cast<const T*>(object), added));
            });
    }

    // The kind values under key must have (int, bool or a reference kind); a value of another kind is
    // dropped when the file is read. Throws InvalidOperationError for an unknown kind or a key that
    // already has another kind.
    template <class T>
    void AddKey(std::int32_t key) {
        AddKey(key, typeid(T));
    }
    void AddKey(std::int32_t key, std::type_index kind);

    const eng::save::KindRegistry& Codec() const { return codec_; }
    // Nothing for a key without a kind: its values are kept as read.
    std::optional<std::type_index> KindOfKey(std::int32_t key) const;
    // Throws InvalidOperationError for a type that is not a reference kind.
    const ReferenceKind& Reference(std::type_index type) const;

    // The value as kind, or nothing when it has another shape. Null is a value of every reference kind.
    std::optional<StoredValue> Convert(const eng::save::Value& value, std::type_index kind) const;
    static eng::save::Value ToValue(const StoredValue& stored);
    // "int", "null", the kind's name, or what the file holds ("Int64", "string list", ...).
    static std::string Describe(const StoredValue& stored);
    std::string KindName(std::type_index kind) const;

  private:
    void AddReference(std::type_index type, std::string name,
                      std::function<std::shared_ptr<void>(const eng::save::Value&)> fromValue,
                      std::function<eng::save::Value(const void*)> toValue);
    const ReferenceKind* FindReference(std::type_index type) const;

    eng::save::KindRegistry codec_;
    std::vector<std::unique_ptr<ReferenceKind>> references_;
    std::unordered_map<std::int32_t, std::type_index> keys_;
};

}  // namespace quellon::Commons::Data
