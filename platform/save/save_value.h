#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/errors.h"

// The values a save file holds, independent of the game: the codec knows no game type, the game registers
// the record kinds it stores.
namespace eng::save {

// The numbers are the record format's own primitive type codes.
enum class PrimitiveType : std::uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16
};

// A boxed primitive. The alternative held must be the one of its type: Decimal is its invariant text,
// TimeSpan int64 ticks, DateTime uint64 packed (ticks | kind << 62).
struct Primitive {
    using Data = std::variant<bool, std::uint8_t, char16_t, std::string, double, std::int16_t, std::int32_t,
                              std::int64_t, std::int8_t, float, std::uint16_t, std::uint32_t, std::uint64_t>;
    PrimitiveType type;
    Data value;

    static Primitive Int32(std::int32_t v) { return {PrimitiveType::Int32, v}; }
    static Primitive Boolean(bool v) { return {PrimitiveType::Boolean, v}; }

    bool operator==(const Primitive&) const = default;
};

struct Null {
    bool operator==(const Null&) const = default;
};

// Dictionary<int,int>: insertion order, unique keys.
struct IntMap {
    std::vector<std::pair<std::int32_t, std::int32_t>> entries;
};

// List<string>: only the used items, not the spare capacity.
struct StringList {
    std::vector<std::optional<std::string>> items;
};

// string[]
struct StringArray {
    std::vector<std::optional<std::string>> items;
};

// typeName as the runtime names it ("quellon.ZoneSystem+ZoneType"); libraryName is the simple assembly
// name ("Vantrel.Game").
struct EnumKind {
    std::string typeName;
    std::string libraryName;
};

// List<SomeEnum> with int32 values.
struct EnumList {
    const EnumKind* kind = nullptr;
    std::vector<std::int32_t> values;
};

enum class MemberKind { Int32, Boolean, String, StringList, StringArray, EnumList };

struct MemberSpec {
    std::string name;
    MemberKind kind;
    const EnumKind* enumKind = nullptr;  // set for EnumList only
};

// A game class stored by value of its public fields. libraryName is the simple assembly name.
struct RecordKind {
    std::string className;
    std::string libraryName;
    std::vector<MemberSpec> members;
};

struct Record;

// A null shared_ptr is written as a null value.
using Value = std::variant<Null, Primitive, std::string, std::shared_ptr<IntMap>, std::shared_ptr<StringList>,
                           std::shared_ptr<StringArray>, std::shared_ptr<EnumList>, std::shared_ptr<Record>>;

// Members in the kind's declared order: Int32/Boolean members hold a Primitive of that type, the others
// the matching alternative or Null.
struct Record {
    const RecordKind* kind = nullptr;
    std::vector<Value> members;
};

// Dictionary<int,object>: insertion order, unique keys.
using RootMap = std::vector<std::pair<std::int32_t, Value>>;

// The record and enum kinds a save may hold. Kinds keep their address for the registry's lifetime, so
// values can point at them.
class KindRegistry {
  public:
    KindRegistry() = default;
    KindRegistry(const KindRegistry&) = delete;
    KindRegistry& operator=(const KindRegistry&) = delete;
    KindRegistry(KindRegistry&&) = default;
    KindRegistry& operator=(KindRegistry&&) = default;

    // Throws ArgumentError for a duplicate or empty member name, an EnumList member without an enum kind
    // of this registry, or a kind whose member names equal those of one already added (a file names
    // records by their members).
    const RecordKind& AddRecord(RecordKind kind);
    // Throws ArgumentError when the same type name is added twice.
    const EnumKind& AddEnum(EnumKind kind);

    const RecordKind* FindRecord(std::string_view className) const;
    // The kind whose member names are exactly these, in any order.
    const RecordKind* FindRecordByMembers(std::span<const std::string> memberNames) const;
    const EnumKind* FindEnum(std::string_view typeName, std::string_view libraryName) const;
    bool Contains(const RecordKind* kind) const;
    bool Contains(const EnumKind* kind) const;

  private:
    std::vector<std::unique_ptr<RecordKind>> records_;
    std::vector<std::unique_ptr<EnumKind>> enums_;
};

// Thrown for every rejected file: where the reader stopped and why.
class SaveFormatError : public eng::Error {
  public:
    SaveFormatError(std::size_t offset, const std::string& reason)
        : Error("offset " + std::to_string(offset) + ": " + reason), offset_(offset), reason_(reason) {}

    std::size_t Offset() const { return offset_; }
    const std::string& Reason() const { return reason_; }

  private:
    std::size_t offset_;
    std::string reason_;
};

// "Int32", "Boolean", ...: the primitive's name in the format, for messages.
std::string_view PrimitiveTypeName(PrimitiveType type);

}  // namespace eng::save
