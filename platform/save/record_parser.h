#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/save/record_format.h"
#include "platform/save/save_value.h"

// First pass of the reader: the stream's records as a flat table, every length checked, no type named by
// the file looked at yet.
namespace eng::save {

struct ParsedMemberType {
    BinaryType type = BinaryType::Primitive;
    PrimitiveType primitive = PrimitiveType::Int32;
};

struct ParsedLayout {
    std::string name;
    std::vector<std::string> members;
    std::vector<ParsedMemberType> types;
};

// One member value or array element.
struct Slot {
    enum class Kind { Null, NullRun, Primitive, Reference, Inline };
    Kind kind = Kind::Null;
    std::size_t offset = 0;
    std::size_t count = 1;  // NullRun
    std::optional<Primitive> primitive;
    std::int32_t referenceId = 0;  // Reference
    std::size_t node = 0;          // Inline
};

struct Node {
    enum class Kind { Class, String, StringArray, ClassArray };
    Kind kind = Kind::Class;
    std::size_t offset = 0;
    std::int32_t id = 0;
    bool topLevel = false;
    std::size_t layout = 0;  // Class
    std::string text;        // String
    std::size_t length = 0;  // arrays: slot count, null runs expanded
    std::vector<Slot> slots;
};

// What decoding one file may allocate, the parsed records and the values made from them together. Each
// record of the table takes many times the bytes it was read from, strings can be referenced many times
// and null runs cost nothing in the file, so the file's size alone bounds none of it.
class DecodeBudget {
  public:
    static constexpr std::size_t kMaxBytes = std::size_t{64} << 20;

    // Throws SaveFormatError at offset once more than kMaxBytes have been charged in all.
    void Charge(std::size_t bytes, std::size_t offset);

  private:
    std::size_t used_ = 0;
};

struct ParsedStream {
    std::int32_t rootId = 0;
    std::vector<ParsedLayout> layouts;
    std::vector<Node> nodes;
    std::map<std::int32_t, std::size_t> objects;  // positive id -> node
};

// Reads up to the end record, charging the table to budget. Every reference resolves to an object of the
// stream.
ParsedStream ParseRecords(std::span<const std::uint8_t> bytes, DecodeBudget& budget);

}  // namespace eng::save
