/*
 * Decodes a save into its root map in two passes over one budget. ParseRecords turns the bytes
 * into a table of nodes; ModelReader then walks that table from the root, picks a shape for a
 * class by its generic name or its member names, and builds the matching value. Three per-node
 * tables steer the walk: which nodes were reached, how an array is used, and the value already
 * built for a node. Once the map is complete, a top-level record that nothing led to is an error.
 */
#include "platform/save/save_reader.h"

#include <algorithm>
#include <set>

#include "platform/save/primitive_codec.h"
#include "platform/save/record_parser.h"
#include "platform/save/type_names.h"

namespace eng::save {

namespace {

// Price of one element in a list of optional strings. A null run takes a few bytes in the file
// however long it is, so its elements are charged when they are expanded.
constexpr std::size_t kItemCost = sizeof(std::optional<std::string>);

// What a class name says about a class. Other covers the rest, which ObjectValue then tries to
// match to a record kind by member names.
enum class Shape { ObjectDictionary, IntDictionary, StringList, EnumList, Other };

// enumKind is set only together with EnumList.
struct Classified {
    Shape shape = Shape::Other;
    const EnumKind* enumKind = nullptr;
};

// Compares the base and the type names of the arguments, in order and number. The assembly named
// with an argument is not compared.
bool IsGeneric(std::string_view name, std::string_view base,
               std::initializer_list<std::string_view> arguments) {
    const auto parsed = type_names::ParseGeneric(name);
    if (!parsed || parsed->base != base || parsed->arguments.size() != arguments.size()) {
        return false;
    }
    std::size_t i = 0;
    for (std::string_view argument : arguments) {
        if (parsed->arguments[i++].typeName != argument) {
            return false;
        }
    }
    return true;
}

// Walks the parsed records from the root, turning each shape of the value model into its value. Every
// function takes one shape and only calls those of the shapes it contains, so a cycle in the file cannot
// make it loop.
class ModelReader {
  public:
    ModelReader(const ParsedStream& stream, const KindRegistry& kinds, DecodeBudget& budget)
        : stream_(stream), kinds_(kinds), budget_(budget) {
        // Charged before the tables below are allocated, so a stream with very many nodes meets
        // the limit first. The cost belongs to no single record, hence offset 0.
        Charge(stream.nodes.size() * (sizeof(ArrayUse) + sizeof(std::optional<Value>)), 0);
        reached_.assign(stream.nodes.size(), false);
        arrayUse_.assign(stream.nodes.size(), ArrayUse::None);
        shared_.resize(stream.nodes.size());
    }

    RootMap Run() {
        // The parser has already checked that the root id names an object, so at() finds it.
        const std::size_t root = stream_.objects.at(stream_.rootId);
        reached_[root] = true;
        const Node& node = stream_.nodes[root];
        // The kind is tested before Classify, which reads the node's layout; for nodes other than
        // classes that index means nothing.
        if (node.kind != Node::Kind::Class || Classify(node).shape != Shape::ObjectDictionary) {
            Fail(node.offset, "the root object is not a Dictionary<int, object>");
        }
        RootMap map = ReadDictionary<Value>(root, type_names::kObject,
                                            [this](const Slot& slot) { return ObjectValue(slot); });
        // Only top-level records need this check, since an inline one belongs to a slot of its
        // parent. It must follow the whole walk, because Resolve marks nodes as the walk meets
        // them.
        for (std::size_t i = 0; i < stream_.nodes.size(); ++i) {
            if (stream_.nodes[i].topLevel && !reached_[i]) {
                Fail(stream_.nodes[i].offset,
                     "object " + std::to_string(stream_.nodes[i].id) + " is never reached from the root");
            }
        }
        return map;
    }

  private:
    // Owned marks the backing array of one list or dictionary, Shared a string array that is a
    // value itself and may be referenced again. A non-empty array cannot be both.
    enum class ArrayUse { None, Owned, Shared };

    // Being noreturn, it lets switch cases that call it end without a break or a return.
    [[noreturn]] static void Fail(std::size_t offset, const std::string& reason) {
        throw SaveFormatError(offset, reason);
    }

    void Charge(std::size_t bytes, std::size_t offset) { budget_.Charge(bytes, offset); }

    const ParsedLayout& Layout(const Node& node) const { return stream_.layouts[node.layout]; }

    // Decides by the generic class name alone; call it only for class nodes. A list whose element
    // type is not a registered enum ends as Other.
    Classified Classify(const Node& node) const {
        const std::string& name = Layout(node).name;
        if (IsGeneric(name, type_names::kDictionary, {type_names::kInt32, type_names::kObject})) {
            return {Shape::ObjectDictionary};
        }
        if (IsGeneric(name, type_names::kDictionary, {type_names::kInt32, type_names::kInt32})) {
            return {Shape::IntDictionary};
        }
        if (IsGeneric(name, type_names::kList, {type_names::kString})) {
            return {Shape::StringList};
        }
        const auto parsed = type_names::ParseGeneric(name);
        if (parsed && parsed->base == type_names::kList && parsed->arguments.size() == 1) {
            const EnumKind* kind =
                kinds_.FindEnum(parsed->arguments[0].typeName, parsed->arguments[0].assemblySimpleName);
            if (kind != nullptr) {
                return {Shape::EnumList, kind};
            }
        }
        return {};
    }

    // The node a slot holds or refers to, or nullopt for null.
    std::optional<std::size_t> Resolve(const Slot& slot) {
        std::size_t node = 0;
        switch (slot.kind) {
            case Slot::Kind::Null:
            case Slot::Kind::NullRun:
                return std::nullopt;
            case Slot::Kind::Primitive:
                Fail(slot.offset, "a primitive stands where an object belongs");
            case Slot::Kind::Reference:
                node = stream_.objects.at(slot.referenceId);
                break;
            case Slot::Kind::Inline:
                node = slot.node;
                break;
        }
        // Marks inline and referenced nodes alike. Code that needs an object only to exist must
        // still come through here, or Run reports a top-level one as unreached.
        reached_[node] = true;
        return node;
    }

    // The member slots in the order of names; each of required must be there, each of optional may be,
    // and no other member.
    std::vector<const Slot*> Members(const Node& node, std::initializer_list<std::string_view> required,
                                     std::initializer_list<std::string_view> optional,
                                     std::string_view what) {
        const ParsedLayout& layout = Layout(node);
        std::vector<const Slot*> slots;
        for (std::string_view name : required) {
            slots.push_back(FindMember(node, name));
            if (slots.back() == nullptr) {
                Fail(node.offset, std::string(what) + " has no member " + std::string(name));
            }
        }
        // An absent optional member leaves a nullptr in its place, so the positions callers index
        // by stay fixed.
        for (std::string_view name : optional) {
            slots.push_back(FindMember(node, name));
        }
        for (const std::string& member : layout.members) {
            const auto known = [&](std::initializer_list<std::string_view> names) {
                return std::find(names.begin(), names.end(), member) != names.end();
            };
            if (!known(required) && !known(optional)) {
                Fail(node.offset, std::string(what) + " has an unexpected member " + member);
            }
        }
        return slots;
    }

    // Slot i belongs to member i, because the parser reads exactly one slot per member and allows
    // no null runs in a class. Returns nullptr when the name is absent.
    const Slot* FindMember(const Node& node, std::string_view name) const {
        const ParsedLayout& layout = Layout(node);
        for (std::size_t i = 0; i < layout.members.size(); ++i) {
            if (layout.members[i] == name) {
                return &node.slots[i];
            }
        }
        return nullptr;
    }

    static const Primitive& ExpectPrimitive(const Slot& slot, PrimitiveType type, std::string_view what) {
        // The kind is tested first, as slot.primitive is empty for other kinds.
        if (slot.kind != Slot::Kind::Primitive || slot.primitive->type != type) {
            Fail(slot.offset, std::string(what) + " is not " + (type == PrimitiveType::Int32 ? "an " : "a ") +
                                  std::string(PrimitiveTypeName(type)));
        }
        return *slot.primitive;
    }

    static std::int32_t ExpectInt32(const Slot& slot, std::string_view what) {
        return std::get<std::int32_t>(ExpectPrimitive(slot, PrimitiveType::Int32, what).value);
    }

    // _items and pair arrays belong to one collection; sharing them would let a small file decode into a
    // huge one. Empty arrays are shared by the runtime itself.
    void Own(std::size_t array, std::size_t offset) {
        // Empty arrays return before any mark is set, so they may serve several lists,
        // dictionaries and values at once.
        if (stream_.nodes[array].length == 0) {
            return;
        }
        if (arrayUse_[array] != ArrayUse::None) {
            Fail(offset, "array " + std::to_string(stream_.nodes[array].id) + " belongs to two objects");
        }
        arrayUse_[array] = ArrayUse::Owned;
    }

    // A null comparer is accepted, and otherwise only a memberless one for int. Nothing is kept,
    // but Resolve marks the object as reached, which Run's last check needs.
    void ReadComparer(const Slot& slot) {
        const auto comparer = Resolve(slot);
        if (!comparer) {
            return;
        }
        const Node& node = stream_.nodes[*comparer];
        if (node.kind != Node::Kind::Class || !Layout(node).members.empty() ||
            !IsGeneric(Layout(node).name, type_names::kComparer, {type_names::kInt32})) {
            Fail(slot.offset, "the Comparer is not GenericEqualityComparer<int>");
        }
    }

    // Reads either dictionary shape: valueType is the name expected in the pair's class, and
    // readValue turns a pair's value slot into V. Entries keep the order of the file. Callers must
    // look for a cached value first, because a second read of the same dictionary would fail in
    // Own.
    template <class V, class ReadValue>
    std::vector<std::pair<std::int32_t, V>> ReadDictionary(std::size_t dictionary, std::string_view valueType,
                                                           ReadValue readValue) {
        const Node& node = stream_.nodes[dictionary];
        const auto members =
            Members(node, {"Version", "Comparer", "HashSize"}, {"KeyValuePairs"}, "a dictionary");
        // Only the type is checked; the number itself is not used.
        ExpectInt32(*members[0], "Version");
        ReadComparer(*members[1]);
        const std::int32_t hashSize = ExpectInt32(*members[2], "HashSize");
        if (hashSize < 0) {
            Fail(members[2]->offset, "HashSize " + std::to_string(hashSize) + " is negative");
        }
        // A missing KeyValuePairs member and a null one are treated alike, and both are valid only
        // with HashSize 0.
        const auto pairs = members[3] ? Resolve(*members[3]) : std::nullopt;
        if (!pairs) {
            if (hashSize != 0) {
                Fail(node.offset, "HashSize " + std::to_string(hashSize) + " without KeyValuePairs");
            }
            return {};
        }
        const Node& array = stream_.nodes[*pairs];
        if (array.kind != Node::Kind::ClassArray) {
            Fail(members[3]->offset, "KeyValuePairs is not an array of pairs");
        }
        Own(*pairs, members[3]->offset);
        std::vector<std::pair<std::int32_t, V>> entries;
        std::set<std::int32_t> keys;
        std::optional<std::size_t> checkedLayout;  // pairs after the first share its layout
        for (const Slot& slot : array.slots) {
            if (slot.kind != Slot::Kind::Inline) {
                Fail(slot.offset, "a dictionary pair is null or a reference");
            }
            const Node& pair = stream_.nodes[slot.node];
            if (pair.kind != Node::Kind::Class) {
                Fail(slot.offset, "a pair is not a KeyValuePair<int, " + std::string(valueType) + ">");
            }
            // An empty optional differs from any layout, so the first pair is always checked. A
            // thousand pairs with one layout have their class name parsed once, and a change of
            // layout triggers a new check.
            if (checkedLayout != pair.layout) {
                if (!IsGeneric(Layout(pair).name, type_names::kKeyValuePair,
                               {type_names::kInt32, valueType})) {
                    Fail(slot.offset, "a pair is not a KeyValuePair<int, " + std::string(valueType) + ">");
                }
                checkedLayout = pair.layout;
            }
            const auto pairMembers = Members(pair, {"key", "value"}, {}, "a pair");
            const std::int32_t key = ExpectInt32(*pairMembers[0], "a key");
            // Keys must be unique, and the set finds a repeat without searching the entries.
            if (!keys.insert(key).second) {
                Fail(pairMembers[0]->offset, "key " + std::to_string(key) + " appears twice");
            }
            // Runs even when HashSize is 0, so those pairs are still validated and the objects
            // they lead to are marked as reached before the entries are cleared.
            entries.emplace_back(key, readValue(*pairMembers[1]));
        }
        // The runtime reads a map with HashSize 0 as empty, whatever pairs follow.
        if (hashSize == 0) {
            entries.clear();
        }
        return entries;
    }

    // Copies the text and charges for it on each call, because one string in the file can be
    // referenced many times: 100 references to 1000 bytes charge at least 100000.
    std::string StringAt(std::size_t node, std::size_t offset, std::string_view what) {
        if (stream_.nodes[node].kind != Node::Kind::String) {
            Fail(offset, std::string(what) + " is not a string");
        }
        const std::string& text = stream_.nodes[node].text;
        Charge(text.size() + sizeof(std::string), offset);
        return text;
    }

    // The first used slots as values; the rest must still be strings or nulls.
    std::vector<std::optional<std::string>> Strings(const Node& array, std::size_t used) {
        std::vector<std::optional<std::string>> items;
        // Counts array elements with null runs expanded, so it can move faster than the slots.
        // With used 5 and the slots "a", "b" and a run of 6 nulls, the run starts at position 2
        // and adds min(6, 5 - 2) = 3 nulls, which makes 5 items.
        std::size_t position = 0;
        for (const Slot& slot : array.slots) {
            const auto item = Resolve(slot);
            if (!item) {
                // The comparison guards the subtraction: past used, the unsigned used - position
                // would wrap to a huge number.
                const std::size_t nulls = position < used ? std::min(slot.count, used - position) : 0;
                Charge(nulls * kItemCost, slot.offset);
                items.insert(items.end(), nulls, std::nullopt);
            } else {
                if (stream_.nodes[*item].kind != Node::Kind::String) {
                    Fail(slot.offset, "an array item is not a string");
                }
                if (position < used) {
                    Charge(kItemCost, slot.offset);
                    items.emplace_back(StringAt(*item, slot.offset, "an array item"));
                }
            }
            position += slot.count;
        }
        return items;
    }

    // The value already built for a node, or nullptr. Sharing it keeps two references to one
    // object in the file as one object in memory. The node's kind and class decide which builder
    // it goes to, so the stored alternative is the one asked for.
    template <class T>
    std::shared_ptr<T> Cached(std::size_t node) const {
        return shared_[node] ? std::get<std::shared_ptr<T>>(*shared_[node]) : nullptr;
    }

    std::shared_ptr<IntMap> IntMapAt(std::size_t node) {
        // Must come before the read: a second pass over the same non-empty pair array would be
        // refused by Own.
        if (auto cached = Cached<IntMap>(node)) {
            return cached;
        }
        auto map = std::make_shared<IntMap>();
        map->entries = ReadDictionary<std::int32_t>(
            node, type_names::kInt32, [](const Slot& slot) { return ExpectInt32(slot, "a value"); });
        shared_[node] = map;
        return map;
    }

    // Checks a list's three members and returns its backing array, with the number of items in use
    // in size. The array may be longer, as with _size 3 and _items of length 4, so callers must
    // cut it to size themselves.
    const Node& ListItems(const Node& list, std::int32_t& size, Node::Kind itemsKind) {
        const auto members = Members(list, {"_items", "_size", "_version"}, {}, "a list");
        size = ExpectInt32(*members[1], "_size");
        ExpectInt32(*members[2], "_version");
        const auto items = Resolve(*members[0]);
        if (!items || stream_.nodes[*items].kind != itemsKind) {
            Fail(members[0]->offset, "the list's _items is not an array of its items");
        }
        Own(*items, members[0]->offset);
        const Node& array = stream_.nodes[*items];
        // The sign is tested before the cast, which would turn a negative size into a huge one.
        if (size < 0 || static_cast<std::size_t>(size) > array.length) {
            Fail(members[1]->offset, "_size " + std::to_string(size) + " does not fit _items of length " +
                                         std::to_string(array.length));
        }
        return array;
    }

    std::shared_ptr<StringList> StringListAt(std::size_t node) {
        if (auto cached = Cached<StringList>(node)) {
            return cached;
        }
        std::int32_t size = 0;
        const Node& array = ListItems(stream_.nodes[node], size, Node::Kind::StringArray);
        auto list = std::make_shared<StringList>();
        list->items = Strings(array, static_cast<std::size_t>(size));
        shared_[node] = list;
        return list;
    }

    // A string array that is a value itself, kept with all its elements. Later references get the
    // cached object, while one already owned by a list is refused.
    std::shared_ptr<StringArray> StringArrayAt(std::size_t node, std::size_t offset) {
        if (auto cached = Cached<StringArray>(node)) {
            return cached;
        }
        const Node& array = stream_.nodes[node];
        if (arrayUse_[node] == ArrayUse::Owned) {
            Fail(offset, "array " + std::to_string(array.id) + " belongs to two objects");
        }
        // Set so that a list which later claims this array fails in Own, whichever of the two
        // comes first in the walk.
        arrayUse_[node] = ArrayUse::Shared;
        auto strings = std::make_shared<StringArray>();
        strings->items = Strings(array, array.length);
        shared_[node] = strings;
        return strings;
    }

    std::shared_ptr<EnumList> EnumListAt(std::size_t node, const EnumKind& kind) {
        if (auto cached = Cached<EnumList>(node)) {
            return cached;
        }
        std::int32_t size = 0;
        const Node& array = ListItems(stream_.nodes[node], size, Node::Kind::ClassArray);
        auto list = std::make_shared<EnumList>();
        // Holds a pointer and no copy, so the kind must outlive the list.
        list->kind = &kind;
        for (const Slot& slot : array.slots) {
            if (slot.kind != Slot::Kind::Inline || stream_.nodes[slot.node].kind != Node::Kind::Class) {
                Fail(slot.offset, "an enum list item is not a boxed enum value");
            }
            const auto members = Members(stream_.nodes[slot.node], {"value__"}, {}, "an enum value");
            const std::int32_t value = ExpectInt32(*members[0], "an enum value");
            // Slots beyond size are still checked like the others, but their values are dropped.
            if (list->values.size() < static_cast<std::size_t>(size)) {
                list->values.push_back(value);
            }
        }
        shared_[node] = list;
        return list;
    }

    // Reads a member by its declared kind. Int32 and Boolean must hold a raw or boxed primitive
    // and are dealt with before Resolve, which refuses primitives. The other kinds may be null.
    Value RecordMember(const Slot& slot, const MemberSpec& member) {
        const std::string what = "member " + member.name;
        if (member.kind == MemberKind::Int32) {
            return ExpectPrimitive(slot, PrimitiveType::Int32, what);
        }
        if (member.kind == MemberKind::Boolean) {
            return ExpectPrimitive(slot, PrimitiveType::Boolean, what);
        }
        const auto node = Resolve(slot);
        if (!node) {
            return Null{};
        }
        const Node& target = stream_.nodes[*node];
        switch (member.kind) {
            case MemberKind::String:
                return StringAt(*node, slot.offset, what);
            case MemberKind::StringArray:
                if (target.kind == Node::Kind::StringArray) {
                    return StringArrayAt(*node, slot.offset);
                }
                break;
            case MemberKind::StringList:
                if (target.kind == Node::Kind::Class && Classify(target).shape == Shape::StringList) {
                    return StringListAt(*node);
                }
                break;
            case MemberKind::EnumList:
                // Kinds are compared by address, so a list of some other registered enum does not
                // fit.
                if (target.kind == Node::Kind::Class && Classify(target).enumKind == member.enumKind) {
                    return EnumListAt(*node, *member.enumKind);
                }
                break;
            default:
                break;
        }
        Fail(slot.offset, what + " does not hold the kind of value it is declared with");
    }

    // Precondition: kind was chosen by this node's member names, since the result of FindMember is
    // dereferenced unchecked.
    std::shared_ptr<Record> RecordAt(std::size_t node, const RecordKind& kind) {
        if (auto cached = Cached<Record>(node)) {
            return cached;
        }
        auto record = std::make_shared<Record>();
        record->kind = &kind;
        // Follows the order of the kind, not of the file, so that record->members[i] belongs to
        // kind.members[i], as the JSON dump expects.
        for (const MemberSpec& member : kind.members) {
            record->members.push_back(RecordMember(*FindMember(stream_.nodes[node], member.name), member));
        }
        shared_[node] = record;
        return record;
    }

    // A value of the root map.
    Value ObjectValue(const Slot& slot) {
        // Handled ahead of Resolve, which would refuse a boxed primitive.
        if (slot.kind == Slot::Kind::Primitive) {
            return *slot.primitive;
        }
        const auto node = Resolve(slot);
        if (!node) {
            return Null{};
        }
        const Node& target = stream_.nodes[*node];
        switch (target.kind) {
            case Node::Kind::String:
                return StringAt(*node, slot.offset, "a value");
            case Node::Kind::StringArray:
                return StringArrayAt(*node, slot.offset);
            case Node::Kind::ClassArray:
                Fail(slot.offset, "an array of classes is not a value");
            case Node::Kind::Class:
                break;
        }
        const Classified classified = Classify(target);
        switch (classified.shape) {
            case Shape::ObjectDictionary:
                // Refusing nested object dictionaries keeps the walk shallow and stops a reference
                // back to the root from looping.
                Fail(slot.offset, "a Dictionary<int, object> can only be the root");
            case Shape::IntDictionary:
                return IntMapAt(*node);
            case Shape::StringList:
                return StringListAt(*node);
            case Shape::EnumList:
                return EnumListAt(*node, *classified.enumKind);
            case Shape::Other:
                break;
        }
        // Goes by the member names; the class name only serves the error message.
        const RecordKind* kind = kinds_.FindRecordByMembers(Layout(target).members);
        if (kind == nullptr) {
            Fail(target.offset, "class " + Layout(target).name + " matches no record kind");
        }
        return RecordAt(*node, *kind);
    }

    const ParsedStream& stream_;
    const KindRegistry& kinds_;
    DecodeBudget& budget_;
    // The three tables below are indexed like stream_.nodes.
    std::vector<bool> reached_;
    std::vector<ArrayUse> arrayUse_;
    std::vector<std::optional<Value>> shared_;
};

}  // namespace

RootMap Read(std::span<const std::uint8_t> bytes, const KindRegistry& kinds) {
    // Tested before anything is parsed; a file of exactly kMaxFileBytes is accepted.
    if (bytes.size() > kMaxFileBytes) {
        throw SaveFormatError(0, "the file has " + std::to_string(bytes.size()) + " bytes, more than the " +
                                     std::to_string(kMaxFileBytes >> 20) + " MiB a save may take");
    }
    // One budget for both passes, so the table and the values built from it count towards the same
    // limit.
    DecodeBudget budget;
    // Kept in a local because ModelReader holds only a reference to it and must not outlive it.
    const ParsedStream stream = ParseRecords(bytes, budget);
    return ModelReader(stream, kinds, budget).Run();
}

}  // namespace eng::save
