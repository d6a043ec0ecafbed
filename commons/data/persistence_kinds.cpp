/*
 * Keeps the table of kinds that saved values can take, and converts in both directions between the
 * codec's save values and the store's in-memory values. Int and bool are handled directly, while
 * other kinds go through a ReferenceKind, a pair of conversion functions found by C++ type.
 * Registration comes first: a reference kind has to be added before AddKey can name it. Convert
 * answers a value of the wrong shape with nothing and leaves the caller to decide what that means.
 */
#include "commons/data/persistence_kinds.h"

#include "engine/core/errors.h"

namespace quellon::Commons::Data {

namespace {

// The constructor registers no ReferenceKind for these two, so callers test for them before
// calling Reference, which would throw.
bool IsValueKind(std::type_index kind) {
    return kind == typeid(std::int32_t) || kind == typeid(bool);
}

std::string DescribeValue(const eng::save::Value& value) {
    struct Describer {
        std::string operator()(const eng::save::Null&) const { return "null"; }
        std::string operator()(const eng::save::Primitive& primitive) const {
            return std::string(eng::save::PrimitiveTypeName(primitive.type));
        }
        std::string operator()(const std::string&) const { return "string"; }
        std::string operator()(const std::shared_ptr<eng::save::IntMap>&) const { return "int map"; }
        std::string operator()(const std::shared_ptr<eng::save::StringList>&) const { return "string list"; }
        std::string operator()(const std::shared_ptr<eng::save::StringArray>&) const {
            return "string array";
        }
        std::string operator()(const std::shared_ptr<eng::save::EnumList>&) const { return "enum list"; }
        std::string operator()(const std::shared_ptr<eng::save::Record>& record) const {
            return record != nullptr && record->kind != nullptr ? record->kind->className : "record";
        }
    };
    return std::visit(Describer{}, value);
}

}  // namespace

PersistenceKinds::PersistenceKinds() {
    AddReference(
        typeid(std::string), "string",
        [](const eng::save::Value& value) -> std::shared_ptr<void> {
            const auto* text = std::get_if<std::string>(&value);
            // An empty string still yields an object; only a value of another type yields null,
            // which Convert takes as a mismatch.
            return text != nullptr ? std::make_shared<std::string>(*text) : nullptr;
        },
        [](const void* object) -> eng::save::Value { return *static_cast<const std::string*>(object); });
    AddReference(
        typeid(IntMap), "int map",
        [](const eng::save::Value& value) -> std::shared_ptr<void> {
            const auto* map = std::get_if<std::shared_ptr<eng::save::IntMap>>(&value);
            // The variant can hold the map alternative with a null pointer inside, so both levels
            // are tested before the entries are read.
            if (map == nullptr || *map == nullptr) return nullptr;
            auto converted = std::make_shared<IntMap>();
            // emplace keeps the first entry when a key repeats: (3, 1) followed by (3, 2) leaves 3
            // -> 1.
            for (const auto& [key, entry] : (*map)->entries)
                converted->emplace(key, entry);
            return converted;
        },
        [](const void* object) -> eng::save::Value {
            const auto& map = *static_cast<const IntMap*>(object);
            auto converted = std::make_shared<eng::save::IntMap>();
            // std::map iterates in ascending key order, so entries read as 5, 2 are written back
            // as 2, 5.
            converted->entries.assign(map.begin(), map.end());
            return converted;
        });
}

const eng::save::EnumKind& PersistenceKinds::AddEnum(eng::save::EnumKind kind) {
    return codec_.AddEnum(std::move(kind));
}

void PersistenceKinds::AddReference(std::type_index type, std::string name,
                                    std::function<std::shared_ptr<void>(const eng::save::Value&)> fromValue,
                                    std::function<eng::save::Value(const void*)> toValue) {
    if (FindReference(type) != nullptr) {
        throw eng::InvalidOperationError("[Persistence] the kind '" + name + "' is already registered");
    }
    // Each kind gets its own allocation because StoredObject keeps a raw pointer to it. Held by
    // value in the vector, the kinds would move when it grows and those pointers would dangle.
    references_.push_back(std::make_unique<ReferenceKind>(
        ReferenceKind{type, std::move(name), std::move(fromValue), std::move(toValue)}));
}

const ReferenceKind* PersistenceKinds::FindReference(std::type_index type) const {
    for (const auto& kind : references_) {
        if (kind->type == type) return kind.get();
    }
    return nullptr;
}

const ReferenceKind& PersistenceKinds::Reference(std::type_index type) const {
    const ReferenceKind* kind = FindReference(type);
    if (kind == nullptr) {
        throw eng::InvalidOperationError(std::string("[Persistence] '") + type.name() +
                                         "' is not a kind the save can hold; register it first");
    }
    return *kind;
}

void PersistenceKinds::AddKey(std::int32_t key, std::type_index kind) {
    if (!IsValueKind(kind)) Reference(kind);  // throws for a kind that was never registered
    // emplace never overwrites, so for a taken key found is the earlier entry. Adding key 7 as int
    // twice is accepted; adding it as int and then as bool throws and leaves it int.
    const auto [found, added] = keys_.emplace(key, kind);
    if (!added && found->second != kind) {
        throw eng::InvalidOperationError("[Persistence] key " + std::to_string(key) + " already holds " +
                                         KindName(found->second) + ", not " + KindName(kind));
    }
}

std::optional<std::type_index> PersistenceKinds::KindOfKey(std::int32_t key) const {
    const auto found = keys_.find(key);
    if (found == keys_.end()) return std::nullopt;
    return found->second;
}

std::string PersistenceKinds::KindName(std::type_index kind) const {
    if (kind == typeid(std::int32_t)) return "int";
    if (kind == typeid(bool)) return "bool";
    const ReferenceKind* reference = FindReference(kind);
    // Falls back to the implementation's own type name instead of throwing, so an error message
    // can be built even for a type that was never registered.
    return reference != nullptr ? reference->name : kind.name();
}

std::optional<StoredValue> PersistenceKinds::Convert(const eng::save::Value& value,
                                                     std::type_index kind) const {
    using eng::save::Primitive;
    using eng::save::PrimitiveType;
    // Primitives are matched exactly, with no conversion between them: a Boolean true asked for as
    // int gives nothing, not 1, and neither kind accepts null.
    if (IsValueKind(kind)) {
        const auto* primitive = std::get_if<Primitive>(&value);
        if (primitive == nullptr) return std::nullopt;
        if (kind == typeid(std::int32_t) && primitive->type == PrimitiveType::Int32) {
            return StoredValue(std::in_place_type<std::int32_t>, std::get<std::int32_t>(primitive->value));
        }
        if (kind == typeid(bool) && primitive->type == PrimitiveType::Boolean) {
            return StoredValue(std::in_place_type<bool>, std::get<bool>(primitive->value));
        }
        return std::nullopt;
    }
    // Null is settled before fromValue runs, because fromValue returns a null pointer to signal a
    // mismatch and the two cases could not be told apart afterwards.
    if (std::holds_alternative<eng::save::Null>(value)) return StoredValue(StoredNull{});
    const ReferenceKind& reference = Reference(kind);
    std::shared_ptr<void> object = reference.fromValue(value);
    if (object == nullptr) return std::nullopt;
    // The stored value borrows the pointer to the kind, so this object must outlive the values it
    // converts.
    return StoredValue(StoredObject{&reference, std::move(object)});
}

eng::save::Value PersistenceKinds::ToValue(const StoredValue& stored) {
    struct Converter {
        eng::save::Value operator()(const StoredNull&) const { return eng::save::Null{}; }
        eng::save::Value operator()(std::int32_t value) const { return eng::save::Primitive::Int32(value); }
        eng::save::Value operator()(bool value) const { return eng::save::Primitive::Boolean(value); }
        eng::save::Value operator()(const StoredObject& object) const {
            // The object is converted afresh on each call, so changes made through other shared
            // pointers to it are included. toValue casts from void, which holds only while the
            // object and kind stay paired as they were stored.
            return object.kind->toValue(object.object.get());
        }
        eng::save::Value operator()(const KeptValue& kept) const { return kept.value; }
    };
    return std::visit(Converter{}, stored);
}

std::string PersistenceKinds::Describe(const StoredValue& stored) {
    struct Describer {
        std::string operator()(const StoredNull&) const { return "null"; }
        std::string operator()(std::int32_t) const { return "int"; }
        std::string operator()(bool) const { return "bool"; }
        std::string operator()(const StoredObject& object) const { return object.kind->name; }
        std::string operator()(const KeptValue& kept) const { return DescribeValue(kept.value); }
    };
    return std::visit(Describer{}, stored);
}

}  // namespace quellon::Commons::Data
