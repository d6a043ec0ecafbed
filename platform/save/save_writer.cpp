/*
 * Turns a RootMap into the bytes of a save file, checking values on the way and throwing
 * ArgumentError for one it cannot store. Write hands the map to a Writer, whose Run emits the
 * header, the root dictionary, the bodies waiting in a first-in first-out queue, and last the end
 * record. A slot that refers to a map, list, array or record gets only an id while the body joins
 * the queue, so bodies follow one another instead of nesting; strings are written in place. One
 * counter numbers objects, strings and libraries, and lookup tables turn later uses into
 * references, so changing the order of calls changes the bytes.
 */
#include "platform/save/save_writer.h"

#include <algorithm>
#include <array>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <typeindex>
#include <unordered_map>

#include "platform/save/byte_reader.h"
#include "platform/save/byte_writer.h"
#include "platform/save/primitive_codec.h"
#include "platform/save/record_format.h"
#include "platform/save/type_names.h"

namespace eng::save {

namespace {

// The bucket counts the runtime's hash tables grow through.
constexpr std::array<std::int32_t, 72> kPrimes = {
    3,       7,       11,      17,      23,      29,     37,      47,      59,      71,      89,
    107,     131,     163,     197,     239,     293,    353,     431,     521,     631,     761,
    919,     1103,    1327,    1597,    1931,    2333,   2801,    3371,    4049,    4861,    5839,
    7013,    8419,    10103,   12143,   14591,   17519,  21023,   25229,   30293,   36353,   43627,
    52361,   62851,   75431,   90523,   108631,  130363, 156437,  187751,  225307,  270371,  324449,
    389357,  467237,  560689,  672827,  807403,  968897, 1162687, 1395263, 1674319, 2009191, 2411033,
    2893249, 3471899, 4166287, 4999559, 5999471, 7199369};

// Tries odd divisors only, so the answer holds just for odd candidates: 8 would pass, since 3 * 3
// is already above it. PrimeAtLeast passes only odd numbers.
bool IsPrime(std::int64_t candidate) {
    for (std::int64_t divisor = 3; divisor * divisor <= candidate; divisor += 2) {
        if (candidate % divisor == 0) {
            return false;
        }
    }
    return true;
}

// The table ascends, so its first entry not below minimum is the smallest that fits: 14 gives 17.
// Only a minimum above the last entry, 7199369, reaches the search.
std::int64_t PrimeAtLeast(std::int64_t minimum) {
    for (std::int32_t prime : kPrimes) {
        if (prime >= minimum) {
            return prime;
        }
    }
    // Setting the low bit makes the start odd and steps of two keep it odd, as IsPrime needs.
    for (std::int64_t candidate = minimum | 1;; candidate += 2) {
        if (IsPrime(candidate) && (candidate - 1) % 101 != 0) {
            return candidate;
        }
    }
}

// The bucket count of a dictionary filled by adding count entries to an empty one: 3 at the first entry,
// then the next prime past double the size whenever it is full.
std::int32_t BucketCount(std::size_t count) {
    if (count == 0) {
        return 0;
    }
    // For 20 entries the size goes 3, 7, 17, 37: doubling gives 6, 14 and 34, and each is raised
    // to the next prime in the table.
    std::int64_t size = 3;
    while (size < static_cast<std::int64_t>(count)) {
        size = PrimeAtLeast(2 * size);
    }
    // The cast fits because WriteDictionary passes the count through Count32 first. A size that
    // still has to grow is below 1073741823, so its double is at most 2147483644, and the search
    // stops at the prime 2147483647 at the latest.
    return static_cast<std::int32_t>(size);
}

// A list's capacity after count additions to an empty one: 4, then doubling.
std::size_t ListCapacity(std::size_t count) {
    if (count == 0) {
        return 0;
    }
    // Five items give a capacity of 8; the three spare slots still have to be written with the
    // items.
    std::size_t capacity = 4;
    while (capacity < count) {
        capacity *= 2;
    }
    return capacity;
}

// Narrows a size to the int32 the records store. The limit is half the int32 range, 1073741823,
// which leaves room for the doubling in BucketCount. List capacities pass through here too, so a
// list of 536870913 items is refused: its capacity would be 1073741824.
std::int32_t Count32(std::size_t count) {
    if (count > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max() / 2)) {
        throw ArgumentError("A save cannot hold " + std::to_string(count) + " items in one collection.",
                            "root");
    }
    return static_cast<std::int32_t>(count);
}

// The declared type of one class member. Which of the other fields count depends on type:
// BeginClass writes primitive, className or library only for the types that need them.
struct MemberType {
    BinaryType type;
    PrimitiveType primitive = PrimitiveType::Int32;
    std::string className;  // SystemClass and Class
    std::string library;    // Class: full assembly name
};

// The shape of a class as its first record declares it. members and types run in parallel, and the
// values written after BeginClass must follow the same order. Name, members and library must be
// final before the first BeginClass call, because key is built once and not refreshed.
struct ClassLayout {
    std::string name;
    std::string library;  // empty for the system library
    std::vector<std::string> members;
    std::vector<MemberType> types;
    // Name and members, built on first use: a run of pairs or enum values shares one layout object.
    mutable std::string key = {};
};

MemberType PrimitiveMember(PrimitiveType type) {
    return {BinaryType::Primitive, type, {}, {}};
}
MemberType SimpleMember(BinaryType type) {
    return {type, PrimitiveType::Int32, {}, {}};
}
MemberType SystemClassMember(std::string name) {
    return {BinaryType::SystemClass, PrimitiveType::Int32, std::move(name), {}};
}

class Writer {
  public:
    explicit Writer(const KindRegistry& kinds) : kinds_(kinds) {}

    // Meant for one call per Writer: nothing resets the id counter or the tables, so a second run
    // would not give its root the id 1 that the header announces.
    std::vector<std::uint8_t> Run(const RootMap& root) {
        out_.U8(static_cast<std::uint8_t>(RecordType::SerializedStreamHeader));
        // The root dictionary must receive this id. That works because nextId_ starts at 1 and
        // nothing calls NewId before the WriteDictionary call below.
        out_.I32(1);   // root id
        out_.I32(-1);  // header id
        out_.I32(1);
        out_.I32(0);
        RequireUniqueKeys(root);
        // The pair callback does not run here but later, from the queue, so it may hold root by
        // reference only because the queue is drained before Run returns.
        WriteDictionary(NewId(), type_names::kObject, root.size(), [this, &root](std::int32_t arrayId) {
            const ClassLayout pair{type_names::KeyValuePair(type_names::kObject),
                                   {},
                                   {"key", "value"},
                                   {PrimitiveMember(PrimitiveType::Int32), SimpleMember(BinaryType::Object)}};
            BeginPairArray(arrayId, type_names::kObject, root.size());
            for (const auto& [key, value] : root) {
                // Pairs and enum boxes carry negated ids drawn from the common counter, so their
                // magnitudes do not clash with other ids. The id is taken before
                // LibraryBeforePair, so a library first named there gets the next higher number
                // although its record comes earlier in the stream.
                const std::int32_t pairId = -NewId();
                LibraryBeforePair(value);
                BeginClass(pairId, pair);
                out_.I32(key);
                ObjectSlot(value);
            }
        });
        // Objects follow the root in the order they were first referenced.
        while (!pending_.empty()) {
            // The entry is moved out and removed before it runs, because running it may append
            // further entries. Those are picked up by the same loop, which ends once no body is
            // left waiting.
            const std::function<void()> write = std::move(pending_.front());
            pending_.pop_front();
            write();
        }
        out_.U8(static_cast<std::uint8_t>(RecordType::MessageEnd));
        return out_.Take();
    }

  private:
    template <class Entries>
    static void RequireUniqueKeys(const Entries& entries) {
        // Sorts a copy of the keys, so the entries keep their insertion order for writing. Keys 5,
        // 2, 5 become 2, 5, 5, and the equal neighbours make it throw for key 5.
        std::vector<std::int32_t> keys;
        keys.reserve(entries.size());
        for (const auto& entry : entries) {
            keys.push_back(entry.first);
        }
        std::sort(keys.begin(), keys.end());
        if (const auto twice = std::adjacent_find(keys.begin(), keys.end()); twice != keys.end()) {
            throw ArgumentError("Key " + std::to_string(*twice) + " appears twice in one map.", "root");
        }
    }

    std::int32_t NewId() { return nextId_++; }

    void Tag(RecordType type) { out_.U8(static_cast<std::uint8_t>(type)); }

    void Reference(std::int32_t id) {
        Tag(RecordType::MemberReference);
        out_.I32(id);
    }

    // Writes the library record the first time a record needs it.
    std::int32_t Library(const std::string& name) {
        // A first use emits a whole record on the spot, so callers must ask for the id before they
        // start a record of their own; otherwise the library record would land in the middle of
        // it.
        const auto found = libraries_.find(name);
        if (found != libraries_.end()) {
            return found->second;
        }
        const std::int32_t id = NewId();
        libraries_.emplace(name, id);
        Tag(RecordType::BinaryLibrary);
        out_.I32(id);
        out_.String(name);
        return id;
    }

    // The serialiser meets a game class when a pair first refers to one, and names its library right then,
    // ahead of that pair.
    void LibraryBeforePair(const Value& value) {
        // Null and unregistered records are passed over here. A null becomes a null slot, and an
        // unregistered kind is rejected when WriteRecord runs.
        const auto* record = std::get_if<std::shared_ptr<Record>>(&value);
        if (record != nullptr && *record && kinds_.Contains((*record)->kind)) {
            Library(type_names::GameLibrary((*record)->kind->libraryName));
        }
    }

    // The first record of a layout carries its names and types; later ones point back at it.
    void BeginClass(std::int32_t id, const ClassLayout& layout) {
        // The key joins the class name and member names with line breaks. Member types are not
        // part of it, so two layouts with equal names and members count as the same one. A
        // dictionary with pairs and one without differ in members and thus get separate layouts.
        if (layout.key.empty()) {
            layout.key = layout.name;
            for (const std::string& member : layout.members) {
                layout.key += '\n' + member;
            }
        }
        const std::string& key = layout.key;
        if (const auto found = layouts_.find(key); found != layouts_.end()) {
            // The back reference is the id of the record that first declared the layout. In a root
            // of two integers the dictionary is 1, the comparer 2 and the pair array 3; the first
            // pair, -4, declares the layout, and the second writes its own id -5 followed by -4.
            Tag(RecordType::ClassWithId);
            out_.I32(id);
            out_.I32(found->second);
            return;
        }
        const bool system = layout.library.empty();
        const std::int32_t libraryId = system ? 0 : Library(layout.library);
        // Libraries of the class and of its members are resolved before the tag goes out, since
        // each may emit a record of its own. The 0 for other member types is a filler that keeps
        // the indexes aligned and is not written.
        std::vector<std::int32_t> memberLibraries;
        for (const MemberType& type : layout.types) {
            memberLibraries.push_back(type.type == BinaryType::Class ? Library(type.library) : 0);
        }
        layouts_.emplace(key, id);
        Tag(system ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes);
        out_.I32(id);
        out_.String(layout.name);
        out_.I32(static_cast<std::int32_t>(layout.members.size()));
        for (const std::string& member : layout.members) {
            out_.String(member);
        }
        for (const MemberType& type : layout.types) {
            out_.U8(static_cast<std::uint8_t>(type.type));
        }
        // After the block of type codes comes the extra information, again in member order. Types
        // such as Object, String and StringArray add nothing, so a reader has to know from the
        // code alone whether more follows.
        for (std::size_t i = 0; i < layout.types.size(); ++i) {
            const MemberType& type = layout.types[i];
            if (type.type == BinaryType::Primitive || type.type == BinaryType::PrimitiveArray) {
                out_.U8(static_cast<std::uint8_t>(type.primitive));
            } else if (type.type == BinaryType::SystemClass) {
                out_.String(type.className);
            } else if (type.type == BinaryType::Class) {
                out_.String(type.className);
                out_.I32(memberLibraries[i]);
            }
        }
        if (!system) {
            out_.I32(libraryId);
        }
    }

    // Writes the dictionary's own record and queues its pair array. writePairs receives the
    // array's id when the queue reaches it; with a count of zero it is dropped uncalled. Whatever
    // it captures by reference must therefore live until the queue is drained.
    void WriteDictionary(std::int32_t id, std::string_view valueType, std::size_t count,
                         std::function<void(std::int32_t)> writePairs) {
        ClassLayout layout{type_names::Dictionary(valueType),
                           {},
                           {"Version", "Comparer", "HashSize"},
                           {PrimitiveMember(PrimitiveType::Int32), SystemClassMember(type_names::Comparer()),
                            PrimitiveMember(PrimitiveType::Int32)}};
        // A map that never held an entry has no pairs member at all.
        if (count > 0) {
            // Must happen before BeginClass, which fixes the layout's key and writes its member
            // list. The matching value is the array reference at the end of this method, under the
            // same condition.
            layout.members.push_back("KeyValuePairs");
            layout.types.push_back(SystemClassMember(type_names::KeyValuePair(valueType) + "[]"));
        }
        BeginClass(id, layout);
        out_.I32(Count32(count));  // version: one change per entry added
        // Zero means no comparer yet, as ids start at 1. All dictionaries in the file refer to one
        // comparer object, whose memberless body is queued once.
        if (comparerId_ == 0) {
            comparerId_ = NewId();
            pending_.push_back([this, comparerId = comparerId_] {
                BeginClass(comparerId, ClassLayout{type_names::Comparer(), {}, {}, {}});
            });
        }
        Reference(comparerId_);
        out_.I32(BucketCount(count));
        if (count > 0) {
            const std::int32_t arrayId = NewId();
            Reference(arrayId);
            pending_.push_back([arrayId, writePairs = std::move(writePairs)] { writePairs(arrayId); });
        }
    }

    // Writes only the array header; the caller must follow it with exactly count pair records.
    void BeginPairArray(std::int32_t id, std::string_view valueType, std::size_t count) {
        Tag(RecordType::BinaryArray);
        out_.I32(id);
        out_.U8(kSingleArray);
        out_.I32(1);  // rank
        out_.I32(Count32(count));
        out_.U8(static_cast<std::uint8_t>(BinaryType::SystemClass));
        out_.String(type_names::KeyValuePair(valueType));
    }

    // Written where it is first met, referenced after.
    void StringRecord(const std::string& text) {
        // Checked before the lookup and before any byte of the record, so an invalid string gets
        // no id.
        RequireUtf8(text);
        // Strings are matched by content, across the whole file: the same text in a list and in a
        // record member is stored once.
        if (const auto found = strings_.find(text); found != strings_.end()) {
            Reference(found->second);
            return;
        }
        const std::int32_t id = NewId();
        strings_.emplace(text, id);
        Tag(RecordType::BinaryObjectString);
        out_.I32(id);
        out_.String(text);
    }

    static void RequireUtf8(std::string_view text) {
        if (FirstInvalidUtf8(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()))) {
            throw ArgumentError("A save string must be valid UTF-8.", "root");
        }
        // Called only for its exception: it bounds the length in bytes, and the result is not
        // needed.
        Count32(text.size());
    }

    // Picks the record by run length: nothing for 0, a plain null for 1, a one-byte count for 2 to
    // 255, and an int32 count from 256 on.
    void NullRun(std::size_t count) {
        if (count == 1) {
            Tag(RecordType::ObjectNull);
        } else if (count > 1 && count <= 255) {
            Tag(RecordType::ObjectNullMultiple256);
            out_.U8(static_cast<std::uint8_t>(count));
        } else if (count > 255) {
            Tag(RecordType::ObjectNullMultiple);
            out_.I32(Count32(count));
        }
    }

    // Consecutive nulls, the spare capacity included, go out as one run.
    void StringSlots(const std::vector<std::optional<std::string>>& items, std::size_t slots) {
        // Items "a", null, "b" in 4 slots come out as the string a, a single null, the string b
        // and another single null for the spare slot. Nulls are only counted until a string or the
        // end forces them out.
        std::size_t nulls = 0;
        for (std::size_t i = 0; i < slots; ++i) {
            if (i >= items.size() || !items[i]) {
                ++nulls;
                continue;
            }
            NullRun(nulls);
            nulls = 0;
            StringRecord(*items[i]);
        }
        // Without this last call, trailing nulls would be missing and the array would hold fewer
        // elements than its header states.
        NullRun(nulls);
    }

    // Each object is written once; a second use refers to the first.
    template <class T, class Write>
    void ObjectReference(const std::shared_ptr<T>& object, Write write) {
        if (!object) {
            Tag(RecordType::ObjectNull);
            return;
        }
        // Identity is the address, not the content: two equal lists in separate objects are
        // written twice. The type belongs to the key because objects of different types can share
        // an address.
        const auto key = std::make_pair(static_cast<const void*>(object.get()), std::type_index(typeid(T)));
        if (const auto found = objects_.find(key); found != objects_.end()) {
            Reference(found->second);
            return;
        }
        // The id is recorded at the first reference, before the body exists in the stream, so a
        // second slot reached in the meantime refers to it and does not queue the body again.
        const std::int32_t id = NewId();
        objects_.emplace(key, id);
        Reference(id);
        // The entry holds a shared_ptr copy only until it has run. The write method may queue
        // further entries that refer to the object by plain reference; those rely on the root map,
        // which owns the object for the whole run.
        pending_.push_back([this, object, id, write] { (this->*write)(id, *object); });
    }

    void ObjectSlot(const Value& value) {
        // Writes a value into a slot declared as plain object, so the stream itself must say what
        // follows. The last branch takes the one alternative left, the record pointer.
        std::visit(
            [this](const auto& alternative) {
                using T = std::decay_t<decltype(alternative)>;
                if constexpr (std::is_same_v<T, Null>) {
                    Tag(RecordType::ObjectNull);
                } else if constexpr (std::is_same_v<T, Primitive>) {
                    if (const auto problem = PrimitiveProblem(alternative)) {
                        throw ArgumentError("Cannot save the value: " + *problem + ".", "root");
                    }
                    // The type code goes before the value, unlike in RecordMember, where the class
                    // layout has already declared the type.
                    Tag(RecordType::MemberPrimitiveTyped);
                    out_.U8(static_cast<std::uint8_t>(alternative.type));
                    WritePrimitive(out_, alternative);
                } else if constexpr (std::is_same_v<T, std::string>) {
                    StringRecord(alternative);
                } else if constexpr (std::is_same_v<T, std::shared_ptr<IntMap>>) {
                    ObjectReference(alternative, &Writer::WriteIntMap);
                } else if constexpr (std::is_same_v<T, std::shared_ptr<StringList>>) {
                    ObjectReference(alternative, &Writer::WriteStringList);
                } else if constexpr (std::is_same_v<T, std::shared_ptr<StringArray>>) {
                    ObjectReference(alternative, &Writer::WriteStringArray);
                } else if constexpr (std::is_same_v<T, std::shared_ptr<EnumList>>) {
                    ObjectReference(alternative, &Writer::WriteEnumList);
                } else {
                    ObjectReference(alternative, &Writer::WriteRecord);
                }
            },
            value);
    }

    // Keys are checked before anything of the map is written. Both halves of a pair are declared
    // Int32, so they go out as bare numbers without a tag.
    void WriteIntMap(std::int32_t id, const IntMap& map) {
        RequireUniqueKeys(map.entries);
        WriteDictionary(id, type_names::kInt32, map.entries.size(), [this, &map](std::int32_t arrayId) {
            const ClassLayout pair{
                type_names::KeyValuePair(type_names::kInt32),
                {},
                {"key", "value"},
                {PrimitiveMember(PrimitiveType::Int32), PrimitiveMember(PrimitiveType::Int32)}};
            BeginPairArray(arrayId, type_names::kInt32, map.entries.size());
            for (const auto& [key, value] : map.entries) {
                BeginClass(-NewId(), pair);
                out_.I32(key);
                out_.I32(value);
            }
        });
    }

    // Every empty list of one element type shares the runtime's one empty array.
    std::int32_t EmptyItems(const std::string& elementType, std::function<void(std::int32_t)> write) {
        // The caller's key must tell element types apart: string lists use the string type's name,
        // enum lists the enum's name with its library. On a repeated call the id is returned and
        // the write callback is discarded.
        if (const auto found = emptyItems_.find(elementType); found != emptyItems_.end()) {
            return found->second;
        }
        const std::int32_t id = NewId();
        emptyItems_.emplace(elementType, id);
        pending_.push_back([id, write = std::move(write)] { write(id); });
        return id;
    }

    void BeginStringArray(std::int32_t id, std::size_t length) {
        Tag(RecordType::ArraySingleString);
        out_.I32(id);
        out_.I32(Count32(length));
    }

    // Writes the list object with its three members in layout order; the items go to an array of
    // their own. A list of 5 strings has size 5 and an array of 8 slots.
    void WriteStringList(std::int32_t id, const StringList& list) {
        BeginClass(id,
                   ClassLayout{type_names::StringList(),
                               {},
                               {"_items", "_size", "_version"},
                               {SimpleMember(BinaryType::StringArray), PrimitiveMember(PrimitiveType::Int32),
                                PrimitiveMember(PrimitiveType::Int32)}});
        const std::size_t capacity = ListCapacity(list.items.size());
        if (capacity == 0) {
            Reference(EmptyItems(std::string(type_names::kString),
                                 [this](std::int32_t arrayId) { BeginStringArray(arrayId, 0); }));
        } else {
            const std::int32_t arrayId = NewId();
            Reference(arrayId);
            // The array is declared with the capacity, so StringSlots gets the same number and
            // fills the rest with nulls.
            pending_.push_back([this, arrayId, &list, capacity] {
                BeginStringArray(arrayId, capacity);
                StringSlots(list.items, capacity);
            });
        }
        out_.I32(Count32(list.items.size()));
        out_.I32(Count32(list.items.size()));  // version: one change per item added
    }

    // A plain array has no spare capacity, so its length is the item count. An empty one is still
    // written under its own id and does not use the shared array of empty lists.
    void WriteStringArray(std::int32_t id, const StringArray& array) {
        BeginStringArray(id, array.items.size());
        StringSlots(array.items, array.items.size());
    }

    // Comes before any use of the kind's names: the pointer is followed only once the registry has
    // confirmed it as one of its own.
    const EnumKind& RequireEnumKind(const EnumList& list) const {
        if (!kinds_.Contains(list.kind)) {
            throw ArgumentError("An enum list's kind is not registered.", "kinds");
        }
        return *list.kind;
    }

    void BeginEnumItems(std::int32_t id, const EnumKind& kind, std::size_t length) {
        // Resolved first, because the library record may be emitted here and must precede the
        // array's tag.
        const std::int32_t libraryId = Library(type_names::GameLibrary(kind.libraryName));
        Tag(RecordType::BinaryArray);
        out_.I32(id);
        out_.U8(kSingleArray);
        out_.I32(1);  // rank
        out_.I32(Count32(length));
        out_.U8(static_cast<std::uint8_t>(BinaryType::Class));
        out_.String(kind.typeName);
        out_.I32(libraryId);
    }

    // Has the same three members as a string list, but the items are class records holding an
    // int32, and the layout names the enum's library for them.
    void WriteEnumList(std::int32_t id, const EnumList& list) {
        const EnumKind& kind = RequireEnumKind(list);
        const std::string library = type_names::GameLibrary(kind.libraryName);
        BeginClass(
            id,
            ClassLayout{type_names::EnumList(kind.typeName, kind.libraryName),
                        {},
                        {"_items", "_size", "_version"},
                        {MemberType{BinaryType::Class, PrimitiveType::Int32, kind.typeName + "[]", library},
                         PrimitiveMember(PrimitiveType::Int32), PrimitiveMember(PrimitiveType::Int32)}});
        const std::size_t capacity = ListCapacity(list.values.size());
        if (capacity == 0) {
            Reference(EmptyItems(kind.typeName + ", " + library,
                                 [this, &kind](std::int32_t arrayId) { BeginEnumItems(arrayId, kind, 0); }));
        } else {
            const std::int32_t arrayId = NewId();
            Reference(arrayId);
            // library and capacity are locals and are copied into the entry. kind can be held by
            // reference, since the registry keeps its address.
            pending_.push_back([this, arrayId, &list, &kind, library, capacity] {
                BeginEnumItems(arrayId, kind, capacity);
                // One layout object serves the whole loop: the first box declares it and the rest
                // point back. Values 2 and 5 fill a capacity of 4 as 2, 5, 0, 0.
                const ClassLayout box{
                    kind.typeName, library, {"value__"}, {PrimitiveMember(PrimitiveType::Int32)}};
                // Spare capacity holds the enum's zero, not null.
                for (std::size_t i = 0; i < capacity; ++i) {
                    BeginClass(-NewId(), box);
                    out_.I32(i < list.values.size() ? list.values[i] : 0);
                }
            });
        }
        out_.I32(Count32(list.values.size()));
        out_.I32(Count32(list.values.size()));  // version: one change per item added
    }

    // Gives the declared type for a record member. It must agree with what RecordMember writes for
    // the same kind, as a reader interprets the value by this declaration.
    static MemberType RecordMemberType(const MemberSpec& member) {
        switch (member.kind) {
            case MemberKind::Int32:
                return PrimitiveMember(PrimitiveType::Int32);
            case MemberKind::Boolean:
                return PrimitiveMember(PrimitiveType::Boolean);
            case MemberKind::String:
                return SimpleMember(BinaryType::String);
            case MemberKind::StringList:
                return SystemClassMember(type_names::StringList());
            case MemberKind::StringArray:
                return SimpleMember(BinaryType::StringArray);
            case MemberKind::EnumList:
                // enumKind can be followed because AddRecord refuses an EnumList member that has
                // no enum kind of its registry.
                return SystemClassMember(
                    type_names::EnumList(member.enumKind->typeName, member.enumKind->libraryName));
        }
        throw ArgumentError("Unknown member kind.", "kind");
    }

    [[noreturn]] static void WrongMember(const RecordKind& kind, const MemberSpec& member) {
        throw ArgumentError(
            "Member " + member.name + " of " + kind.className + " holds the wrong kind of value.", "root");
    }

    template <class T>
    static const T& Holds(const Value& value, const RecordKind& kind, const MemberSpec& member) {
        // get_if gives null on a mismatch, so the error can name the member and class at fault.
        const T* held = std::get_if<T>(&value);
        if (held == nullptr) {
            WrongMember(kind, member);
        }
        return *held;
    }

    // Handles numbers and booleans first, as they have no null form: a Null there ends in
    // WrongMember. The remaining kinds accept Null, and their pointers may be null as well.
    void RecordMember(const Value& value, const RecordKind& kind, const MemberSpec& member) {
        switch (member.kind) {
            case MemberKind::Int32:
            case MemberKind::Boolean: {
                const Primitive& primitive = Holds<Primitive>(value, kind, member);
                const PrimitiveType expected =
                    member.kind == MemberKind::Int32 ? PrimitiveType::Int32 : PrimitiveType::Boolean;
                // A Boolean in an Int32 member must be refused, since the bare value carries no
                // type code and would be read with the wrong width.
                if (primitive.type != expected || PrimitiveProblem(primitive)) {
                    WrongMember(kind, member);
                }
                WritePrimitive(out_, primitive);
                return;
            }
            default:
                break;
        }
        if (std::holds_alternative<Null>(value)) {
            Tag(RecordType::ObjectNull);
            return;
        }
        switch (member.kind) {
            case MemberKind::String:
                StringRecord(Holds<std::string>(value, kind, member));
                return;
            case MemberKind::StringList:
                ObjectReference(Holds<std::shared_ptr<StringList>>(value, kind, member),
                                &Writer::WriteStringList);
                return;
            case MemberKind::StringArray:
                ObjectReference(Holds<std::shared_ptr<StringArray>>(value, kind, member),
                                &Writer::WriteStringArray);
                return;
            case MemberKind::EnumList: {
                const auto& list = Holds<std::shared_ptr<EnumList>>(value, kind, member);
                // Kinds are compared by address. The pointer is tested first because a null list
                // is allowed and is written as a null by ObjectReference.
                if (list && list->kind != member.enumKind) {
                    WrongMember(kind, member);
                }
                ObjectReference(list, &Writer::WriteEnumList);
                return;
            }
            default:
                WrongMember(kind, member);
        }
    }

    void WriteRecord(std::int32_t id, const Record& record) {
        if (!kinds_.Contains(record.kind)) {
            throw ArgumentError("A record's kind is not registered.", "kinds");
        }
        const RecordKind& kind = *record.kind;
        // The loop below indexes both vectors together, so the counts must agree before it starts.
        if (record.members.size() != kind.members.size()) {
            throw ArgumentError(
                "A " + kind.className + " record needs " + std::to_string(kind.members.size()) + " members.",
                "root");
        }
        ClassLayout layout{kind.className, type_names::GameLibrary(kind.libraryName), {}, {}};
        for (const MemberSpec& member : kind.members) {
            layout.members.push_back(member.name);
            layout.types.push_back(RecordMemberType(member));
        }
        BeginClass(id, layout);
        // Values follow the class header directly, in declared order. Strings appear here in full
        // on first use, while lists and arrays leave only a reference and queue their bodies.
        for (std::size_t i = 0; i < kind.members.size(); ++i) {
            RecordMember(record.members[i], kind, kind.members[i]);
        }
    }

    const KindRegistry& kinds_;
    ByteWriter out_;
    std::int32_t nextId_ = 1;
    std::int32_t comparerId_ = 0;
    // Bodies that have an id but are not yet written. The order is part of the output, so entries
    // are added at the back and taken from the front.
    std::deque<std::function<void()>> pending_;
    std::map<std::string, std::int32_t> strings_;
    std::map<std::string, std::int32_t> libraries_;
    // Maps a layout key to the id of the record that declared it, which may be negative.
    std::unordered_map<std::string, std::int32_t> layouts_;
    std::map<std::string, std::int32_t> emptyItems_;
    std::map<std::pair<const void*, std::type_index>, std::int32_t> objects_;
};

}  // namespace

// The buffer belongs to a temporary Writer, so when an exception is thrown the caller receives no
// partial output.
std::vector<std::uint8_t> Write(const RootMap& root, const KindRegistry& kinds) {
    return Writer(kinds).Run(root);
}

}  // namespace eng::save
