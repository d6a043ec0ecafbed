// The writer lays a save out as the standard serialiser does, so that the original reader can load it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/save/record_parser.h"
#include "platform/save/save_reader.h"
#include "platform/save/save_test_support.h"
#include "platform/save/save_writer.h"

namespace eng::save::test {
namespace {

bool Contains(const Bytes& haystack, const Bytes& needle) {
    return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end()) != haystack.end();
}

std::size_t Count(const Bytes& haystack, const Bytes& needle) {
    std::size_t count = 0;
    for (auto at = haystack.begin();; ++at) {
        at = std::search(at, haystack.end(), needle.begin(), needle.end());
        if (at == haystack.end()) {
            return count;
        }
        ++count;
    }
}

ParsedStream Parse(const Bytes& bytes) {
    DecodeBudget budget;
    return ParseRecords(bytes, budget);
}

const ParsedLayout& LayoutOf(const ParsedStream& stream, const Node& node) {
    return stream.layouts[node.layout];
}

const Slot& Member(const ParsedStream& stream, const Node& node, std::string_view name) {
    const auto& members = LayoutOf(stream, node).members;
    return node
        .slots[static_cast<std::size_t>(std::find(members.begin(), members.end(), name) - members.begin())];
}

std::vector<const Node*> ClassesNamed(const ParsedStream& stream, std::string_view prefix) {
    std::vector<const Node*> found;
    for (const Node& node : stream.nodes) {
        if (node.kind == Node::Kind::Class && LayoutOf(stream, node).name.starts_with(prefix)) {
            found.push_back(&node);
        }
    }
    return found;
}

const Node& Referenced(const ParsedStream& stream, const Slot& slot) {
    return stream.nodes[slot.kind == Slot::Kind::Inline ? slot.node : stream.objects.at(slot.referenceId)];
}

constexpr std::string_view kIntDictionary =
    "System.Collections.Generic.Dictionary`2[[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089],[System.Int32,";
constexpr std::string_view kGameLibrary =
    "Vantrel.Game, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

TEST(SaveWriterLayout, SmallMapMatchesTheSerialisersBytes) {
    const GameKinds kinds;
    EXPECT_EQ(Write(SmallMap(), kinds.registry), SmallMapPieces().Join());
}

TEST(SaveWriterLayout, HashSizeFollowsTheRuntimesGrowth) {
    const GameKinds kinds;
    const std::vector<std::pair<std::size_t, std::int32_t>> cases = {
        {1, 3}, {3, 3}, {4, 7}, {7, 7}, {8, 17}, {18, 37}, {38, 89}, {90, 197}, {198, 431}, {500, 919}};
    for (const auto& [count, hashSize] : cases) {
        auto map = MapOf({});
        for (std::size_t i = 0; i < count; ++i) {
            map->entries.emplace_back(static_cast<std::int32_t>(i), 1);
        }
        const ParsedStream stream = Parse(Write({{3, map}}, kinds.registry));
        const Node& dictionary = *ClassesNamed(stream, kIntDictionary).at(0);
        EXPECT_EQ(Member(stream, dictionary, "HashSize").primitive, Primitive::Int32(hashSize)) << count;
    }
}

TEST(SaveWriterLayout, MapThatNeverHeldAnEntryHasNoPairsMember) {
    const GameKinds kinds;
    const ParsedStream stream = Parse(Write({{3, MapOf({})}}, kinds.registry));
    const Node& dictionary = *ClassesNamed(stream, kIntDictionary).at(0);
    EXPECT_EQ(LayoutOf(stream, dictionary).members,
              (std::vector<std::string>{"Version", "Comparer", "HashSize"}));
    EXPECT_EQ(Member(stream, dictionary, "HashSize").primitive, Primitive::Int32(0));
}

TEST(SaveWriterLayout, EveryDictionarySharesOneComparer) {
    const GameKinds kinds;
    const ParsedStream stream = Parse(Write({{3, MapOf({{1, 1}})}, {4, MapOf({})}}, kinds.registry));
    const auto dictionaries = ClassesNamed(stream, "System.Collections.Generic.Dictionary`2");
    ASSERT_EQ(dictionaries.size(), 3u);
    for (const Node* dictionary : dictionaries) {
        EXPECT_EQ(Member(stream, *dictionary, "Comparer").referenceId, 2);
    }
    EXPECT_EQ(ClassesNamed(stream, "System.Collections.Generic.GenericEqualityComparer`1").size(), 1u);
}

// The spare capacity of a List<string> is written as null records; the run's encoding depends on its
// length.
TEST(SaveWriterLayout, ListCapacityIsPaddedWithNullRuns) {
    const GameKinds kinds;
    struct Case {
        std::size_t count;
        Bytes tail;  // after the last item's string record
    };
    const std::vector<Case> cases = {
        {3, U8(10)},                     // capacity 4: one null
        {5, {13, 3}},                    // capacity 8
        {257, {13, 255}},                // capacity 512
        {513, Cat({U8(14), I32(511)})},  // capacity 1024
    };
    for (const Case& c : cases) {
        Strings items;
        for (std::size_t i = 0; i < c.count; ++i) {
            items.emplace_back("s" + std::to_string(i));
        }
        const Bytes bytes = Write({{1, ListOf(items)}}, kinds.registry);
        EXPECT_TRUE(Contains(bytes, Cat({Str("s" + std::to_string(c.count - 1)), c.tail, U8(11)})))
            << c.count;
    }
}

TEST(SaveWriterLayout, ListOfFiveHasCapacityEight) {
    const GameKinds kinds;
    const ParsedStream stream =
        Parse(Write({{1, ListOf({"a", "b", std::nullopt, "c", "d"})}}, kinds.registry));
    const Node& list = *ClassesNamed(stream, "System.Collections.Generic.List`1").at(0);
    EXPECT_EQ(Member(stream, list, "_size").primitive, Primitive::Int32(5));
    const Node& items = Referenced(stream, Member(stream, list, "_items"));
    EXPECT_EQ(items.length, 8u);
    ASSERT_EQ(items.slots.back().kind, Slot::Kind::NullRun);
    EXPECT_EQ(items.slots.back().count, 3u);
}

TEST(SaveWriterLayout, EqualStringsAreWrittenOnceAndReferenced) {
    const GameKinds kinds;
    const Bytes bytes =
        Write({{1, std::string("twin")}, {2, ListOf({"twin"})}, {3, std::string("twin")}}, kinds.registry);
    EXPECT_EQ(Count(bytes, Str("twin")), 1u);
    const ParsedStream stream = Parse(bytes);
    std::size_t references = 0;
    for (const Node& node : stream.nodes) {
        for (const Slot& slot : node.slots) {
            references += slot.kind == Slot::Kind::Reference &&
                          stream.nodes[stream.objects.at(slot.referenceId)].text == "twin";
        }
    }
    EXPECT_EQ(references, 2u);
}

TEST(SaveWriterLayout, EnumListIsAClassArrayOfBoxedValuesPaddedWithZero) {
    const GameKinds kinds;
    const ParsedStream stream = Parse(Write({{7, kinds.Zones({1, 2, 3, 0, 1})}}, kinds.registry));
    const Node& list =
        *ClassesNamed(stream,
                      "System.Collections.Generic.List`1[[quellon.ZoneSystem+ZoneType, Vantrel.Game, "
                      "Version=0.0.0.0, Culture=neutral, PublicKeyToken=null]]")
             .at(0);
    const Node& items = Referenced(stream, Member(stream, list, "_items"));
    ASSERT_EQ(items.kind, Node::Kind::ClassArray);
    std::vector<Primitive> values;
    for (const Slot& slot : items.slots) {
        const Node& box = stream.nodes[slot.node];
        EXPECT_EQ(LayoutOf(stream, box).name, "quellon.ZoneSystem+ZoneType");
        values.push_back(*Member(stream, box, "value__").primitive);
    }
    std::vector<Primitive> expected;
    for (std::int32_t value : {1, 2, 3, 0, 1, 0, 0, 0}) {
        expected.push_back(Primitive::Int32(value));
    }
    EXPECT_EQ(values, expected);
}

// The library record comes just ahead of the pair that first refers to a game record, as the serialiser
// writes it.
TEST(SaveWriterLayout, GameLibraryPrecedesThePairThatFirstNeedsIt) {
    const GameKinds kinds;
    const Bytes bytes = Write(
        {{2, Primitive::Boolean(true)}, {7, kinds.Zones({0})}, {30, kinds.Store({}, {}, std::string(), 0)}},
        kinds.registry);
    EXPECT_EQ(Count(bytes, Str(kGameLibrary)), 1u);
    // pair -5 (key 7) refers to the record with id 7; the library took id 6 between them.
    EXPECT_TRUE(Contains(
        bytes, Cat({U8(12), I32(6), Str(kGameLibrary), U8(1), I32(-5), I32(-4), I32(7), U8(9), I32(7)})));
}

TEST(SaveWriterLayout, ObjectsFollowTheRootInFirstReferenceOrder) {
    const GameKinds kinds;
    const ParsedStream stream =
        Parse(Write({{1, ListOf({"a"})}, {2, MapOf({{1, 2}})}, {3, kinds.Store({"b"}, {"c"}, Null{}, 1)}},
                    kinds.registry));
    std::vector<std::string> topLevel;
    for (const Node& node : stream.nodes) {
        if (node.topLevel) {
            topLevel.push_back(node.kind == Node::Kind::Class ? LayoutOf(stream, node).name.substr(0, 40)
                                                              : "array " + std::to_string(node.length));
        }
    }
    const std::vector<std::string> expected = {
        "System.Collections.Generic.Dictionary`2[",
        "System.Collections.Generic.GenericEquali",
        "array 3",                                   // root pairs
        "System.Collections.Generic.List`1[[Syste",  // key 1
        "System.Collections.Generic.Dictionary`2[",  // key 2
        "quellon.StorePersistence",                  // key 3
        "array 4",                                   // key 1's items
        "array 1",                                   // key 2's pairs
        "System.Collections.Generic.List`1[[Syste",  // the store's unlockedSkins
        "array 1",                                   // the store's currentSkins
        "array 4",                                   // unlockedSkins' items
    };
    EXPECT_EQ(topLevel, expected);
}

// Files the serialiser itself wrote: reading and writing them again gives back its very bytes.
TEST(SaveWriterLayout, RewritesSerialiserFilesByteForByte) {
    const GameKinds kinds;
    for (const char* name : {"empty", "many_keys", "primitives", "store_null_fields"}) {
        const auto path = std::filesystem::path(VANTREL_SOURCE_DIR) / "tests/platform/save/fixtures" /
                          (std::string(name) + ".dat");
        std::ifstream in(path, std::ios::binary);
        ASSERT_TRUE(in) << path;
        const Bytes original{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        EXPECT_EQ(Write(Read(original, kinds.registry), kinds.registry), original) << name;
    }
}

}  // namespace
}  // namespace eng::save::test
