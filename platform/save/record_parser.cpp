/*
 * Reads a save's record stream in one forward pass into a flat table of nodes, layouts and slots.
 * Parser::Run drives it: a record with members or elements pushes a frame, and the loop fills the
 * innermost frame slot by slot before it returns to the top level. Nesting is thus held in an
 * explicit stack, not in recursive calls, and nodes refer to each other by index. Layouts and
 * libraries must be defined before their use, while object references may point forward and are
 * checked after the end record. The table's growth is charged to the caller's budget as it
 * happens.
 */
#include "platform/save/record_parser.h"

#include <set>

#include "platform/save/byte_reader.h"
#include "platform/save/primitive_codec.h"

namespace eng::save {

namespace {

// Limits the frames open at once. Strings and empty arrays push no frame and do not count; with 32
// frames open, the next record that has slots is refused.
constexpr std::size_t kMaxDepth = 32;
// Upper bound for the lengths and counts that ReadCount accepts. A length within it allocates
// nothing by itself, since slots are added only as their records are read.
constexpr std::int32_t kMaxArrayLength = 2147483591;
// An entry of the id tables: the pair and the tree node's links.
constexpr std::size_t kIndexEntryCost =
    sizeof(std::pair<const std::int32_t, std::size_t>) + 4 * sizeof(void*);

using Allowed = std::uint32_t;

// A set of record types is a 32-bit mask with one bit per code. The highest code is 22, so the
// shift stays below 32; ReadRecordType turns away larger codes before it comes here.
constexpr Allowed Bit(RecordType type) {
    return Allowed{1} << static_cast<int>(type);
}

constexpr Allowed kNull = Bit(RecordType::ObjectNull);
constexpr Allowed kReference = Bit(RecordType::MemberReference);
// Kept apart from kNull because a member accepts a single null but no run: a class node must keep
// exactly one slot per member.
constexpr Allowed kNullRuns = Bit(RecordType::ObjectNullMultiple256) | Bit(RecordType::ObjectNullMultiple);
constexpr Allowed kClassRecords = Bit(RecordType::ClassWithId) |
                                  Bit(RecordType::SystemClassWithMembersAndTypes) |
                                  Bit(RecordType::ClassWithMembersAndTypes);
constexpr Allowed kArrays = Bit(RecordType::BinaryArray) | Bit(RecordType::ArraySingleString);
constexpr Allowed kString = Bit(RecordType::BinaryObjectString);
// MessageEnd is in this set alone, so an end record inside an open object is an error.
constexpr Allowed kTopLevel =
    kClassRecords | kArrays | kString | Bit(RecordType::MessageEnd) | Bit(RecordType::BinaryLibrary);

struct SlotRule {
    Allowed allowed;
    const char* where;
};

// Any value record may stand in a member that is not a raw primitive: the serialiser types the members of
// a dictionary's pairs after the first pair's value and reuses that layout for pairs holding other kinds.
constexpr Allowed kMemberValue =
    kClassRecords | kArrays | kString | Bit(RecordType::MemberPrimitiveTyped) | kReference | kNull;

const char* BinaryTypeName(BinaryType type) {
    switch (type) {
        case BinaryType::Primitive:
            return "Primitive";
        case BinaryType::String:
            return "String";
        case BinaryType::Object:
            return "Object";
        case BinaryType::SystemClass:
            return "SystemClass";
        case BinaryType::Class:
            return "Class";
        case BinaryType::ObjectArray:
            return "ObjectArray";
        case BinaryType::StringArray:
            return "StringArray";
        case BinaryType::PrimitiveArray:
            return "PrimitiveArray";
    }
    return "?";
}

// A record whose slots are still being read: its node, the next slot to fill and the slot total.
// The node is held as an index because the table may move in memory while it grows.
struct Frame {
    std::size_t node;
    std::size_t next;
    std::size_t count;
};

class Parser {
  public:
    Parser(std::span<const std::uint8_t> bytes, DecodeBudget& budget) : in_(bytes), budget_(budget) {}

    ParsedStream Run() {
        ReadHeader();
        for (;;) {
            if (!stack_.empty()) {
                const Frame& top = stack_.back();
                // A full frame is popped only when it is on top again, after a record nested in
                // its last slot has been read.
                if (top.next == top.count) {
                    stack_.pop_back();
                } else {
                    ReadSlot();
                }
                continue;
            }
            const std::size_t start = in_.Offset();
            const RecordType type = ReadRecordType(kTopLevel, "at the top level");
            if (type == RecordType::MessageEnd) {
                break;
            }
            if (type == RecordType::BinaryLibrary) {
                ReadLibrary();
            } else {
                StartObject(type, start, true);
            }
        }
        // Must wait for the end record, because a reference may name an object that comes later in
        // the stream.
        CheckReferences();
        return std::move(out_);
    }

  private:
    void ReadHeader() {
        if (in_.Left() == 0 || in_.U8("the stream header") != 0) {
            in_.Fail(0, "the file does not start with a stream header");
        }
        out_.rootId = in_.I32("the root id");
        in_.I32("the header id");
        const std::size_t versionAt = in_.Offset();
        const std::int32_t major = in_.I32("the major version");
        const std::int32_t minor = in_.I32("the minor version");
        if (major != 1 || minor != 0) {
            in_.Fail(versionAt,
                     "format version " + std::to_string(major) + "." + std::to_string(minor) + " is not 1.0");
        }
    }

    // Reads one type byte and checks it against the caller's set. The tests are ordered so that
    // the message tells an undefined code from a known but unsupported one, and both from one that
    // is merely out of place. Code 19 stops at the first test, MethodCall (21) at the second, and
    // MessageEnd inside a member at the last.
    RecordType ReadRecordType(Allowed allowed, std::string_view where) {
        const std::size_t start = in_.Offset();
        if (in_.Left() == 0) {
            in_.Fail(start, "the file ends before its end record");
        }
        const std::uint8_t code = in_.U8("a record type");
        const auto named = [code] {
            return "record type " + std::to_string(code) + " (" + std::string(RecordTypeName(code)) + ")";
        };
        if (code > 22 || (code >= 18 && code <= 20)) {
            in_.Fail(start, "record type " + std::to_string(code) + " is not defined");
        }
        const auto type = static_cast<RecordType>(code);
        if (type == RecordType::SystemClassWithMembers || type == RecordType::ClassWithMembers ||
            type == RecordType::MethodCall || type == RecordType::MethodReturn) {
            in_.Fail(start, named() + " is not supported");
        }
        if (type == RecordType::ArraySinglePrimitive || type == RecordType::ArraySingleObject) {
            in_.Fail(start, named() + " is never used by a save");
        }
        if ((allowed & Bit(type)) == 0) {
            in_.Fail(start, named() + " is not allowed " + std::string(where));
        }
        return type;
    }

    std::int32_t ReadId(std::string_view what) {
        const std::size_t start = in_.Offset();
        const std::int32_t id = in_.I32(what);
        if (id == 0) {
            in_.Fail(start, std::string(what) + " is 0");
        }
        return id;
    }

    // Negative ids name values written inline; they are never referenced and may repeat.
    void RegisterId(std::int32_t id, std::size_t offset, std::size_t node) {
        if (id < 0) {
            return;
        }
        // Objects and libraries share one id space, so both tables are searched.
        if (out_.objects.contains(id) || libraries_.contains(id)) {
            in_.Fail(offset, "id " + std::to_string(id) + " appears twice");
        }
        out_.objects.emplace(id, node);
    }

    void ReadLibrary() {
        const std::size_t idAt = in_.Offset();
        const std::int32_t id = ReadId("a library id");
        in_.String("a library name");
        if (out_.objects.contains(id) || libraries_.contains(id)) {
            in_.Fail(idAt, "id " + std::to_string(id) + " appears twice");
        }
        libraries_.insert(id);
    }

    // Accepts only libraries already read, which is why ReadSlot lets a library record stand
    // before a slot's value.
    void ReadLibraryReference() {
        const std::size_t start = in_.Offset();
        const std::int32_t id = in_.I32("a library id");
        if (!libraries_.contains(id)) {
            in_.Fail(start, "library id " + std::to_string(id) + " is not defined before its use");
        }
    }

    PrimitiveType ReadPrimitiveType() {
        const std::size_t start = in_.Offset();
        const std::uint8_t code = in_.U8("a primitive type");
        if (!IsPrimitiveCode(code)) {
            in_.Fail(start, "primitive type " + std::to_string(code) + " is not defined");
        }
        return static_cast<PrimitiveType>(code);
    }

    BinaryType ReadBinaryType() {
        const std::size_t start = in_.Offset();
        const std::uint8_t code = in_.U8("a binary type");
        if (code > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
            in_.Fail(start, "binary type " + std::to_string(code) + " is not defined");
        }
        return static_cast<BinaryType>(code);
    }

    std::size_t ReadCount(std::string_view what) {
        const std::size_t start = in_.Offset();
        const std::int32_t count = in_.I32(what);
        // Both ends are tested while the value is signed; -1 cast straight to size_t would become
        // a huge length.
        if (count < 0 || count > kMaxArrayLength) {
            in_.Fail(start, std::string(what) + " " + std::to_string(count) + " is out of range");
        }
        return static_cast<std::size_t>(count);
    }

    // Charges before it stores, so the budget stops growth before the table takes the memory. The
    // result is an index, which stays valid as the vector grows where a reference would not.
    std::size_t AddNode(Node node) {
        budget_.Charge(sizeof(Node) + node.text.size() + kIndexEntryCost, node.offset);
        out_.nodes.push_back(std::move(node));
        return out_.nodes.size() - 1;
    }

    // Reads a class record that brings its own layout, in the format's order: id, name, member
    // count, all member names, all type codes, then the extra data of the types that have some.
    // The member values are not read here; StartObject opens a frame for them.
    std::size_t ReadClassWithTypes(std::size_t start, bool withLibrary) {
        const std::int32_t id = ReadId("an object id");
        ParsedLayout layout;
        layout.name = in_.String("a class name");
        const std::size_t countAt = in_.Offset();
        const std::size_t count = ReadCount("a member count");
        // Every member name takes at least its length byte.
        if (count > in_.Left()) {
            in_.Fail(countAt, "member count " + std::to_string(count) + " exceeds the " +
                                  std::to_string(in_.Left()) + " bytes left");
        }
        budget_.Charge(sizeof(ParsedLayout) + layout.name.size() + kIndexEntryCost, start);
        std::set<std::string> names;
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t nameAt = in_.Offset();
            std::string name = in_.String("a member name");
            // Later lookups by name stop at the first match, so a second member of the same name
            // would be hidden.
            if (!names.insert(name).second) {
                in_.Fail(nameAt, "member name '" + name + "' appears twice");
            }
            budget_.Charge(sizeof(std::string) + name.size() + sizeof(ParsedMemberType), nameAt);
            layout.members.push_back(std::move(name));
        }
        // The type codes come as one block ahead of their extra data, hence two loops. Int32 is a
        // placeholder; the next loop replaces it for Primitive and PrimitiveArray, the types it
        // matters for.
        for (std::size_t i = 0; i < count; ++i) {
            layout.types.push_back({ReadBinaryType(), PrimitiveType::Int32});
        }
        for (ParsedMemberType& type : layout.types) {
            switch (type.type) {
                case BinaryType::Primitive:
                case BinaryType::PrimitiveArray:
                    type.primitive = ReadPrimitiveType();
                    break;
                case BinaryType::SystemClass:
                    in_.String("a class name");
                    break;
                case BinaryType::Class:
                    in_.String("a class name");
                    ReadLibraryReference();
                    break;
                default:
                    break;
            }
        }
        if (withLibrary) {
            ReadLibraryReference();
        }
        out_.layouts.push_back(std::move(layout));
        // Negative ids may repeat, so assignment lets the latest layout win; a repeated positive
        // id fails in RegisterId just below.
        layoutsById_[id] = out_.layouts.size() - 1;
        // For a class, length is the member count, which StartObject takes as the number of slots
        // to read.
        const std::size_t node =
            AddNode({Node::Kind::Class, start, id, false, out_.layouts.size() - 1, {}, count, {}});
        RegisterId(id, start, node);
        return node;
    }

    // Reuses the layout of an earlier class record, so no names or types follow. Only
    // ReadClassWithTypes fills layoutsById_, so the id of another ClassWithId is not accepted as
    // metadata.
    std::size_t ReadClassWithId(std::size_t start) {
        const std::int32_t id = ReadId("an object id");
        const std::size_t metadataAt = in_.Offset();
        const std::int32_t metadataId = in_.I32("a metadata id");
        const auto found = layoutsById_.find(metadataId);
        if (found == layoutsById_.end()) {
            in_.Fail(metadataAt, "metadata id " + std::to_string(metadataId) + " names no earlier class");
        }
        const std::size_t count = out_.layouts[found->second].members.size();
        const std::size_t node = AddNode({Node::Kind::Class, start, id, false, found->second, {}, count, {}});
        RegisterId(id, start, node);
        return node;
    }

    std::size_t ReadString(std::size_t start) {
        const std::int32_t id = ReadId("an object id");
        std::string text = in_.String("a string");
        const std::size_t node = AddNode({Node::Kind::String, start, id, false, 0, std::move(text), 0, {}});
        RegisterId(id, start, node);
        return node;
    }

    std::size_t ReadStringArray(std::size_t start) {
        const std::int32_t id = ReadId("an object id");
        const std::size_t length = ReadCount("an array length");
        const std::size_t node = AddNode({Node::Kind::StringArray, start, id, false, 0, {}, length, {}});
        RegisterId(id, start, node);
        return node;
    }

    // Accepts one form, a one-dimensional array of class elements, so exactly one length follows
    // the rank. The element class name is read past and dropped; the elements bring layouts of
    // their own.
    std::size_t ReadBinaryArray(std::size_t start) {
        const std::int32_t id = ReadId("an object id");
        const std::size_t shapeAt = in_.Offset();
        const std::uint8_t shape = in_.U8("an array shape");
        if (shape != kSingleArray) {
            in_.Fail(shapeAt, "BinaryArray shape " + std::to_string(shape) + " is not a single array");
        }
        const std::size_t rankAt = in_.Offset();
        const std::int32_t rank = in_.I32("an array rank");
        if (rank != 1) {
            in_.Fail(rankAt, "BinaryArray rank " + std::to_string(rank) + " is not 1");
        }
        const std::size_t length = ReadCount("an array length");
        const std::size_t typeAt = in_.Offset();
        const BinaryType elementType = ReadBinaryType();
        if (elementType == BinaryType::SystemClass) {
            in_.String("a class name");
        } else if (elementType == BinaryType::Class) {
            in_.String("a class name");
            ReadLibraryReference();
        } else {
            in_.Fail(typeAt, "a BinaryArray of " + std::string(BinaryTypeName(elementType)) +
                                 " elements is never used by a save");
        }
        const std::size_t node = AddNode({Node::Kind::ClassArray, start, id, false, 0, {}, length, {}});
        RegisterId(id, start, node);
        return node;
    }

    // Reads the head of a record and opens a frame if it has slots. The default case stands for
    // BinaryArray, since the callers' sets and their own cases leave no other type.
    std::size_t StartObject(RecordType type, std::size_t start, bool topLevel) {
        std::size_t node = 0;
        switch (type) {
            case RecordType::ClassWithId:
                node = ReadClassWithId(start);
                break;
            case RecordType::SystemClassWithMembersAndTypes:
                node = ReadClassWithTypes(start, false);
                break;
            case RecordType::ClassWithMembersAndTypes:
                node = ReadClassWithTypes(start, true);
                break;
            case RecordType::BinaryObjectString:
                node = ReadString(start);
                break;
            case RecordType::ArraySingleString:
                node = ReadStringArray(start);
                break;
            default:
                node = ReadBinaryArray(start);
                break;
        }
        out_.nodes[node].topLevel = topLevel;
        const std::size_t slots = out_.nodes[node].length;
        if (slots > 0) {
            if (stack_.size() >= kMaxDepth) {
                in_.Fail(start, "records nest deeper than " + std::to_string(kMaxDepth));
            }
            stack_.push_back({node, 0, slots});
        }
        return node;
    }

    // Reads one slot of the innermost frame. A raw primitive has no type byte and is read straight
    // from its member type; elsewhere a record type byte decides. A library record fills no slot,
    // so the call returns without advancing and Run comes back to the same slot.
    void ReadSlot() {
        // A copy, because StartObject may push onto stack_ and so invalidate a reference into it.
        const Frame frame = stack_.back();
        const std::size_t start = in_.Offset();
        Slot slot;
        slot.offset = start;
        SlotRule rule{kString | kReference | kNull | kNullRuns, "in a string array"};
        if (out_.nodes[frame.node].kind == Node::Kind::ClassArray) {
            rule = {kClassRecords | kReference | kNull | kNullRuns, "in a class array"};
        } else if (out_.nodes[frame.node].kind == Node::Kind::Class) {
            // Indexing by frame.next works because a member never holds a null run, so each slot
            // matches one member.
            const ParsedMemberType type = out_.layouts[out_.nodes[frame.node].layout].types[frame.next];
            if (type.type == BinaryType::Primitive) {
                slot.kind = Slot::Kind::Primitive;
                slot.primitive = ReadPrimitive(in_, type.primitive);
                Finish(frame, std::move(slot));
                return;
            }
            rule = {kMemberValue, "in a member"};
        }
        const RecordType type = ReadRecordType(rule.allowed | Bit(RecordType::BinaryLibrary), rule.where);
        switch (type) {
            case RecordType::BinaryLibrary:
                ReadLibrary();
                return;  // the slot's value follows
            case RecordType::MemberReference: {
                slot.kind = Slot::Kind::Reference;
                slot.referenceId = in_.I32("a reference id");
                // Only positive ids are registered, so zero or less could never resolve. Whether
                // the object exists is checked at the end.
                if (slot.referenceId <= 0) {
                    in_.Fail(start, "reference to id " + std::to_string(slot.referenceId));
                }
                break;
            }
            case RecordType::ObjectNull:
                break;
            case RecordType::ObjectNullMultiple256:
            case RecordType::ObjectNullMultiple: {
                const std::int64_t count = type == RecordType::ObjectNullMultiple256
                                               ? in_.U8("a null count")
                                               : in_.I32("a null count");
                // With 10 elements and 4 already filled, 6 are left: a run of 6 fits and a run of
                // 7 fails. A run of 0 is refused too, as it would fill nothing.
                const std::size_t left = frame.count - frame.next;
                if (count < 1 || static_cast<std::uint64_t>(count) > left) {
                    in_.Fail(start, "null run of " + std::to_string(count) + " does not fit the " +
                                        std::to_string(left) + " slots left");
                }
                slot.kind = Slot::Kind::NullRun;
                slot.count = static_cast<std::size_t>(count);
                break;
            }
            case RecordType::MemberPrimitiveTyped:
                slot.kind = Slot::Kind::Primitive;
                slot.primitive = ReadPrimitive(in_, ReadPrimitiveType());
                break;
            default:
                // The parent's slot is taken before the nested record pushes its own frame.
                stack_.back().next += 1;
                slot.kind = Slot::Kind::Inline;
                slot.node = StartObject(type, start, false);
                AddSlot(frame.node, std::move(slot));
                return;
        }
        Finish(frame, std::move(slot));
    }

    // A null run is one stored Slot that advances the frame by its whole count. The count is used
    // before the slot is moved away.
    void Finish(const Frame& frame, Slot slot) {
        stack_.back().next += slot.count;
        AddSlot(frame.node, std::move(slot));
    }

    // Charges per stored slot, so a long null run costs no more than one value here; its expansion
    // is charged when the reader builds the items.
    void AddSlot(std::size_t node, Slot slot) {
        budget_.Charge(sizeof(Slot), slot.offset);
        out_.nodes[node].slots.push_back(std::move(slot));
    }

    void CheckReferences() const {
        for (const Node& node : out_.nodes) {
            for (const Slot& slot : node.slots) {
                if (slot.kind == Slot::Kind::Reference && !out_.objects.contains(slot.referenceId)) {
                    in_.Fail(slot.offset, "reference to object " + std::to_string(slot.referenceId) +
                                              ", which the file lacks");
                }
            }
        }
        if (!out_.objects.contains(out_.rootId)) {
            // Offset 1 is where the root id stands, right after the header's type byte.
            in_.Fail(1, "root object " + std::to_string(out_.rootId) + " is not in the file");
        }
    }

    ByteReader in_;
    DecodeBudget& budget_;
    ParsedStream out_;
    // Object id to index in out_.layouts, for ClassWithId.
    std::map<std::int32_t, std::size_t> layoutsById_;
    std::set<std::int32_t> libraries_;
    std::vector<Frame> stack_;
};

}  // namespace

void DecodeBudget::Charge(std::size_t bytes, std::size_t offset) {
    used_ += bytes;
    // Exactly kMaxBytes still passes; the first byte beyond it throws.
    if (used_ > kMaxBytes) {
        throw SaveFormatError(
            offset, "the decoded values would take more than " + std::to_string(kMaxBytes >> 20) + " MiB");
    }
}

ParsedStream ParseRecords(std::span<const std::uint8_t> bytes, DecodeBudget& budget) {
    return Parser(bytes, budget).Run();
}

}  // namespace eng::save
