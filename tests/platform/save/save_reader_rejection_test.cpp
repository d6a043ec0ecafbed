// The reader treats a save as untrusted: every malformed or unexpected input is a SaveFormatError with the
// offset and the reason, and whatever the real serialiser accepts harmlessly is accepted too.
#include <gtest/gtest.h>

#include <functional>

#include "platform/save/save_reader.h"
#include "platform/save/save_test_support.h"
#include "platform/save/save_writer.h"

namespace eng::save::test {
namespace {

// The outer brackets belong to the string: each argument of a generic type name is an
// assembly-qualified name in its own brackets, and the list of arguments has another pair around
// it.
const std::string kInt32 =
    "[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089]";
const std::string kObject =
    "[System.Object, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089]";
const std::string kDictionary = "System.Collections.Generic.Dictionary`2[" + kInt32 + "," + kObject + "]";

// Encodes a length as the format does, seven bits per byte with the lowest first, and the high bit
// set on each byte but the last. 5000000 becomes C0 96 B1 02: 64 + 22 * 128 + 49 * 16384 + 2 *
// 2097152.
Bytes LengthPrefix(std::uint32_t length) {
    Bytes bytes;
    while (length >= 0x80) {
        // The cast keeps the low eight bits, so this stores the low seven bits of the length plus
        // the continuation bit.
        bytes.push_back(static_cast<std::uint8_t>(length | 0x80));
        length >>= 7;
    }
    bytes.push_back(static_cast<std::uint8_t>(length));
    return bytes;
}

// The characters alone, without a length prefix, so that a case can put a false length before them
// or search for them inside a written file.
Bytes Text(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

// One way to spoil the small map. The mutation gets freshly built pieces, and both strings
// describe the error that Read must then throw.
struct Rejection {
    std::string name;
    std::function<void(Pieces&)> mutate;
    std::string reason;  // a part of the reason
    std::string at;      // the piece the offset points at; empty when it is not checked
};

class SaveReaderRejects : public testing::TestWithParam<Rejection> {};

TEST_P(SaveReaderRejects, WithOffsetAndReason) {
    const GameKinds kinds;
    // Built anew for each case, since the mutation changes the pieces in place.
    Pieces pieces = SmallMapPieces();
    GetParam().mutate(pieces);
    try {
        Read(pieces.Join(), kinds.registry);
        FAIL() << "accepted";
    } catch (const SaveFormatError& error) {
        EXPECT_NE(error.Reason().find(GetParam().reason), std::string::npos) << error.what();
        if (!GetParam().at.empty()) {
            // The offset is looked up after the mutation, so it already accounts for pieces that
            // grew, shrank or were inserted ahead of the one named.
            EXPECT_EQ(error.Offset(), pieces.OffsetOf(GetParam().at)) << error.what();
        }
        // Pins the format of what() as a whole, so the reason itself need not repeat the offset.
        EXPECT_EQ(std::string(error.what()),
                  "offset " + std::to_string(error.Offset()) + ": " + error.Reason());
    }
}

// Builds the common case of one piece swapped for other bytes. The lambda holds its own copies of
// the piece name and bytes because it runs long after this function has returned.
Rejection Replaced(std::string name, std::string piece, Bytes bytes, std::string reason,
                   std::string at = {}) {
    return {std::move(name), [piece, bytes](Pieces& p) { p.Replace(piece, bytes); }, std::move(reason),
            std::move(at)};
}

// A byte read as a record type where the comparer record would start.
Rejection TopLevelRecord(std::string name, std::uint8_t code, std::string reason) {
    // Only the type byte is inserted, with no body after it. The reader must therefore refuse on
    // the code alone; if it tried to read a body first, it would take the comparer's bytes for it
    // and report something else.
    return {std::move(name), [code](Pieces& p) { p.InsertBefore("comparer", U8(code)); }, std::move(reason),
            "inserted"};
}

// Each entry damages one thing in an otherwise valid file, so the reason can be tied to that
// damage. Replacing a piece leaves the pieces named under it in place: a case that swaps a whole
// pair for a shorter record must also empty its key and value, or their bytes would be read as the
// next records. Ids matter too: in the small map the root is 1, the string "hi" is 6, the list is
// 8 and its items array is 9, and cases refer to these or pick unused ones such as 40, 50 or 99.
std::vector<Rejection> Rejections() {
    // Right argument but wrong class, so the check on the comparer has to look at the whole type
    // name and not just at the int inside it.
    const std::string comparerOfObjects =
        "System.Collections.Generic.ObjectEqualityComparer`1[" + kInt32 + "]";
    // Differs from kDictionary in the second argument only, which shows that the root's value type
    // is checked as well as its key type.
    const std::string stringDictionary =
        "System.Collections.Generic.Dictionary`2[" + kInt32 +
        ",[System.String, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089]]";
    // Some numbers behind the cases: the items array has 4 slots and items.0 fills one, so a null
    // run of 4 meets 3 free slots. FF FF FF FF 0F encodes 4294967295, more than a signed 32-bit
    // length can hold, and the six-byte prefix is refused although its value is 0. ED A0 80 would
    // be the surrogate D800, C0 AF a two-byte spelling of a slash, and F4 90 80 80 the code point
    // 110000, one past the end of Unicode. The DateTime sets all 62 tick bits, which is
    // 4611686018427387903 against a last valid tick of 3155378975999999999.
    return {
        // Header and end.
        Replaced("NoHeader", "header", U8(1), "does not start with a stream header", "header"),
        Replaced("MajorVersion2", "header.version", Cat({I32(2), I32(0)}), "format version 2.0 is not 1.0",
                 "header.version"),
        Replaced("MinorVersion1", "header.version", Cat({I32(1), I32(1)}), "format version 1.1 is not 1.0",
                 "header.version"),
        Replaced("RootIdDangling", "header.root", I32(77), "root object 77 is not in the file",
                 "header.root"),
        Replaced("MissingEnd", "end", {}, "the file ends before its end record", "end"),
        // Record types the save never needs, or not allowed where they stand.
        TopLevelRecord("SystemClassWithMembers", 2,
                       "record type 2 (SystemClassWithMembers) is not supported"),
        TopLevelRecord("ClassWithMembers", 3, "record type 3 (ClassWithMembers) is not supported"),
        TopLevelRecord("MethodCall", 21, "record type 21 (MethodCall) is not supported"),
        TopLevelRecord("MethodReturn", 22, "record type 22 (MethodReturn) is not supported"),
        TopLevelRecord("ArraySinglePrimitive", 15,
                       "record type 15 (ArraySinglePrimitive) is never used by a save"),
        TopLevelRecord("ArraySingleObject", 16, "record type 16 (ArraySingleObject) is never used by a save"),
        TopLevelRecord("Undefined19", 19, "record type 19 is not defined"),
        TopLevelRecord("Undefined23", 23, "record type 23 is not defined"),
        TopLevelRecord("SecondHeader", 0,
                       "record type 0 (SerializedStreamHeader) is not allowed at the top level"),
        TopLevelRecord("TopLevelPrimitive", 8,
                       "record type 8 (MemberPrimitiveTyped) is not allowed at the top level"),
        TopLevelRecord("TopLevelReference", 9,
                       "record type 9 (MemberReference) is not allowed at the top level"),
        TopLevelRecord("TopLevelNull", 10, "record type 10 (ObjectNull) is not allowed at the top level"),
        TopLevelRecord("TopLevelNullRun", 13,
                       "record type 13 (ObjectNullMultiple256) is not allowed at the top level"),
        Replaced("NullRunInAMember", "pair2.value", {13, 2},
                 "record type 13 (ObjectNullMultiple256) is not allowed in a member", "pair2.value"),
        Replaced("PrimitiveInAStringArray", "items.0", Cat({U8(8), U8(8), I32(1)}),
                 "record type 8 (MemberPrimitiveTyped) is not allowed in a string array", "items.0"),
        {"StringInAClassArray",
         [](Pieces& p) {
             // A well-formed string record with the unused id 40, so nothing but its place in the
             // array of pairs is wrong. The pair's key and value are emptied because a string has
             // no members to follow it.
             p.Replace("pair1", Cat({U8(6), I32(40), Str("x")}))
                 .Replace("pair1.key", {})
                 .Replace("pair1.value", {});
         },
         "record type 6 (BinaryObjectString) is not allowed in a class array", "pair1"},
        // Ids and references.
        Replaced("DanglingReference", "pair2.value", Cat({U8(9), I32(99)}),
                 "reference to object 99, which the file lacks", "pair2.value"),
        Replaced("DuplicateId", "items.0", Cat({U8(6), I32(8), Str("a")}), "id 8 appears twice", "items.0"),
        Replaced("ObjectIdZero", "pair1.value", Cat({U8(6), I32(0), Str("hi")}), "an object id is 0"),
        Replaced("ReferenceToNegativeId", "pair2.value", Cat({U8(9), I32(-4)}), "reference to id -4",
                 "pair2.value"),
        Replaced("UnknownMetadataId", "pair1", Cat({U8(1), I32(-5), I32(42)}),
                 "metadata id 42 names no earlier class"),
        Replaced("UndefinedLibrary", "array.type", Cat({U8(4), Str("X"), I32(99)}),
                 "library id 99 is not defined before its use"),
        // Lengths and counts.
        Replaced("OversizedString", "pair1.value", Cat({U8(6), I32(6), LengthPrefix(5000000), Text("hi")}),
                 "a string length 5000000 exceeds the"),
        Replaced("FiveByteLengthPrefixTooLarge", "pair1.value",
                 Cat({U8(6), I32(6), {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}}), "a string has a bad length prefix"),
        Replaced("SixByteLengthPrefix", "pair1.value",
                 Cat({U8(6), I32(6), {0x80, 0x80, 0x80, 0x80, 0x80, 0x00}}),
                 "a string has a bad length prefix"),
        Replaced("HugeMemberCount", "root", Cat({U8(4), I32(1), Str(kDictionary), I32(1000000)}),
                 "member count 1000000 exceeds the"),
        Replaced("NegativeArrayLength", "array.length", I32(-1), "an array length -1 is out of range",
                 "array.length"),
        Replaced("NullRunPastTheEnd", "items.pad", {13, 4}, "null run of 4 does not fit the 3 slots left",
                 "items.pad"),
        Replaced("EmptyNullRun", "items.pad", {13, 0}, "null run of 0 does not fit", "items.pad"),
        Replaced("NegativeNullRun", "items.pad", Cat({U8(14), I32(-1)}), "null run of -1 does not fit",
                 "items.pad"),
        // Array shapes.
        Replaced("JaggedArray", "array.shape", U8(1), "BinaryArray shape 1 is not a single array",
                 "array.shape"),
        Replaced("OffsetArray", "array.shape", U8(3), "BinaryArray shape 3 is not a single array",
                 "array.shape"),
        Replaced("RankTwo", "array.rank", I32(2), "BinaryArray rank 2 is not 1", "array.rank"),
        Replaced("ArrayOfPrimitives", "array.type", {0, 8},
                 "a BinaryArray of Primitive elements is never used by a save", "array.type"),
        // Type codes and primitive values.
        Replaced("UndefinedBinaryType", "root.types", {0, 9, 0, 3}, "binary type 9 is not defined"),
        Replaced("UnusedPrimitiveType", "pair0.value", {8, 4}, "primitive type 4 is not defined"),
        Replaced("NullAsPrimitiveType", "pair0.value", {8, 17}, "primitive type 17 is not defined"),
        Replaced("StringAsPrimitiveType", "pair0.value", {8, 18}, "primitive type 18 is not defined"),
        Replaced("SurrogateChar", "pair0.value", {8, 3, 0xED, 0xA0, 0x80},
                 "a Char is not one valid UTF-8 character"),
        Replaced("DecimalThatIsNoNumber", "pair0.value", Cat({U8(8), U8(5), Str("1e5")}),
                 "Decimal text '1e5' is not a decimal number"),
        Replaced("DateTimePastTheEnd", "pair0.value", Cat({U8(8), U8(13), U64(0x3FFFFFFFFFFFFFFFull)}),
                 "DateTime ticks are past the last representable day"),
        // Text.
        Replaced("InvalidUtf8", "pair1.value", Cat({U8(6), I32(6), Str("\xC3\x28")}),
                 "a string is not valid UTF-8"),
        Replaced("OverlongUtf8", "pair1.value", Cat({U8(6), I32(6), Str("\xC0\xAF")}),
                 "a string is not valid UTF-8"),
        Replaced("Utf8Surrogate", "pair1.value", Cat({U8(6), I32(6), Str("\xED\xA0\x80")}),
                 "a string is not valid UTF-8"),
        Replaced("Utf8PastUnicode", "pair1.value", Cat({U8(6), I32(6), Str("\xF4\x90\x80\x80")}),
                 "a string is not valid UTF-8"),
        Replaced("DuplicateMemberName", "list.names", Cat({Str("_items"), Str("_items"), Str("_version")}),
                 "member name '_items' appears twice"),
        // Dictionaries.
        Replaced("DuplicateKey", "pair1.key", I32(1), "key 1 appears twice", "pair1.key"),
        Replaced("HashSizeWithoutPairs", "root.pairs", U8(10), "HashSize 3 without KeyValuePairs", "root"),
        Replaced("NegativeHashSize", "root.hashsize", I32(-1), "HashSize -1 is negative", "root.hashsize"),
        Replaced("MissingComparer", "root.names",
                 Cat({Str("Version"), Str("Comparex"), Str("HashSize"), Str("KeyValuePairs")}),
                 "a dictionary has no member Comparer", "root"),
        Replaced("UnexpectedDictionaryMember", "root.names",
                 Cat({Str("Version"), Str("Comparer"), Str("HashSize"), Str("KeyValuePairz")}),
                 "a dictionary has an unexpected member KeyValuePairz", "root"),
        Replaced("ComparerOfAnotherType", "comparer", Cat({U8(4), I32(2), Str(comparerOfObjects), I32(0)}),
                 "the Comparer is not GenericEqualityComparer<int>", "root.comparer"),
        Replaced("RootOfAnotherType", "root", Cat({U8(4), I32(1), Str(stringDictionary), I32(4)}),
                 "the root object is not a Dictionary<int, object>", "root"),
        {"NullPair",
         [](Pieces& p) { p.Replace("pair2", U8(10)).Replace("pair2.key", {}).Replace("pair2.value", {}); },
         "a dictionary pair is null or a reference", "pair2"},
        {"ReferencedPair",
         [](Pieces& p) {
             // Object 8 is the list and does exist, so this is refused for being a reference in a
             // pair's place and not as a dangling one.
             p.Replace("pair2", Cat({U8(9), I32(8)})).Replace("pair2.key", {}).Replace("pair2.value", {});
         },
         "a dictionary pair is null or a reference", "pair2"},
        // Lists.
        Replaced("SizePastItems", "list.size", I32(5), "_size 5 does not fit _items of length 4",
                 "list.size"),
        Replaced("NegativeSize", "list.size", I32(-1), "_size -1 does not fit _items of length 4",
                 "list.size"),
        Replaced("ItemThatIsNoString", "items.0", Cat({U8(9), I32(8)}), "an array item is not a string",
                 "items.0"),
        // Cycles, sharing and strays.
        Replaced("RootAsItsOwnValue", "pair2.value", Cat({U8(9), I32(1)}),
                 "a Dictionary<int, object> can only be the root", "pair2.value"),
        Replaced("ListAsItsOwnItems", "list.items", Cat({U8(9), I32(8)}),
                 "the list's _items is not an array of its items", "list.items"),
        Replaced("ItemsAlsoAValue", "pair1.value", Cat({U8(9), I32(9)}), "array 9 belongs to two objects",
                 "list.items"),
        {"UnreachedObject",
         [](Pieces& p) {
             // The record is valid and its id is unused; what makes it an error is that no value
             // refers to it. Objects may not sit in a file unnoticed.
             p.InsertBefore("end", Cat({U8(6), I32(50), Str("x")}));
         },
         "object 50 is never reached from the root", "inserted"},
        {"UnreachedCycle",
         [](Pieces& p) {
             // A list whose only item refers back to the list, referred to by nothing else.
             p.InsertBefore("end", Cat({U8(1), I32(50), I32(8), U8(9), I32(51), I32(1), I32(1), U8(17),
                                        I32(51), I32(1), U8(9), I32(50)}));
         },
         "object 50 is never reached from the root", "inserted"},
    };
}

INSTANTIATE_TEST_SUITE_P(SmallMap, SaveReaderRejects, testing::ValuesIn(Rejections()),
                         [](const testing::TestParamInfo<Rejection>& info) { return info.param.name; });

// The counterpart of Rejection: an unusual but valid edit of the small map, with the values that
// Read must still produce.
struct Acceptance {
    std::string name;
    std::function<void(Pieces&)> mutate;
    RootMap expected;
};

class SaveReaderAccepts : public testing::TestWithParam<Acceptance> {};

TEST_P(SaveReaderAccepts, WhatTheSerialiserAccepts) {
    const GameKinds kinds;
    Pieces pieces = SmallMapPieces();
    GetParam().mutate(pieces);
    // Compares decoded values only, so a case passes however its bytes differ from those of the
    // small map.
    EXPECT_TRUE(SameRoot(GetParam().expected, Read(pieces.Join(), kinds.registry)));
}

// For edits that change the bytes and not the meaning: the expected result is the small map as it
// was.
Acceptance Same(std::string name, std::function<void(Pieces&)> mutate) {
    return {std::move(name), std::move(mutate), SmallMap()};
}

std::vector<Acceptance> Acceptances() {
    const std::string otherVersion =
        "System.Collections.Generic.Dictionary`2[[System.Int32, mscorlib, Version=2.0.0.0, Culture=neutral, "
        "PublicKeyToken=b77a5c561934e089],[System.Object, mscorlib, Version=2.0.0.0, Culture=neutral, "
        "PublicKeyToken=b77a5c561934e089]]";
    // Expected for a Boolean stored as byte 2: any nonzero byte counts as true, and the result
    // must equal an ordinary true.
    RootMap withTrue = SmallMap();
    withTrue[0].second = Primitive::Boolean(true);
    // Expected when the list's first item is a reference to string 6, which was defined inline as
    // the value of an earlier pair. The list then holds "hi", the same text as that pair.
    RootMap sharedString = SmallMap();
    sharedString[2].second = ListOf({"hi"});
    return {
        Same("AnyVersion", [](Pieces& p) { p.Replace("root.version", I32(12345)); }),
        Same("HashSizeOne", [](Pieces& p) { p.Replace("root.hashsize", I32(1)); }),
        Same("NullComparer", [](Pieces& p) { p.Replace("root.comparer", U8(10)).Replace("comparer", {}); }),
        Same("PositivePairIds",
             [](Pieces& p) {
                 // Pair ids are usually negative; 20 must do as well. The -4 is the id of the
                 // first pair, whose class description this record borrows.
                 p.Replace("pair1", Cat({U8(1), I32(20), I32(-4)}));
             }),
        Same("OtherAssemblyVersion",
             [otherVersion](Pieces& p) {
                 // Only the type name changes. The id 1 and the member count 4 stay, because the
                 // names, types and values that follow still belong to this record.
                 p.Replace("root", Cat({U8(4), I32(1), Str(otherVersion), I32(4)}));
             }),
        Same("BytesAfterTheEnd",
             [](Pieces& p) {
                 // Byte 11 is the end record, and whatever comes after it is ignored, here three
                 // bytes that would otherwise start a new record.
                 p.Replace("end", {11, 1, 2, 3});
             }),
        Same("LongNullRunRecord",
             [](Pieces& p) {
                 // Record type 14 has a four-byte count where type 13 has a single byte; both fill
                 // the same three slots here.
                 p.Replace("items.pad", Cat({U8(14), I32(3)}));
             }),
        Same("SingleNulls",
             [](Pieces& p) {
                 // Three single null records in place of one run of three, so the array still ends
                 // up with its 4 slots filled.
                 p.Replace("items.pad", {10, 10, 10});
             }),
        Same("LibraryBetweenPairs",
             [](Pieces& p) {
                 // A library record may stand between two elements of the array. It takes up no
                 // slot, so the pair after it must still be counted as the second one.
                 p.InsertBefore("pair1", Cat({U8(12), I32(30), Str("Other.Library")}));
             }),
        Same("MembersInAnotherOrder",
             [](Pieces& p) {
                 // Values follow the order of the names, so they move too. Since the pieces keep
                 // their places in the file, the one called list.items now carries the size 1 and
                 // the one called list.size carries the reference to array 9. In the types, 0, 6,
                 // 0 describe the members in the new order and the two 8s complete the two
                 // primitive ones.
                 p.Replace("list.names", Cat({Str("_size"), Str("_items"), Str("_version")}))
                     .Replace("list.types", {0, 6, 0, 8, 8})
                     .Replace("list.items", I32(1))
                     .Replace("list.size", Cat({U8(9), I32(9)}));
             }),
        // The serialiser types the pairs' value member after the first value and reuses that for all pairs.
        Same("PairValueTypedAsAClass",
             [](Pieces& p) {
                 // The first pair is written out in full with its value member declared as a
                 // dictionary, though none of the pairs holds one. The later pairs borrow this
                 // description through id -4, so the reader must go by the record found in the
                 // value's place and not by the declared type.
                 const std::string pair =
                     "System.Collections.Generic.KeyValuePair`2[" + kInt32 + "," + kObject + "]";
                 p.Replace("pair0", Cat({U8(4), I32(-4), Str(pair), I32(2), Str("key"), Str("value"), U8(0),
                                         U8(3), U8(8), Str(kDictionary)}));
             }),
        {"BoolByteTwoIsTrue",
         [](Pieces& p) {
             // Record type 8, primitive type 1 for Boolean, then the value byte 2.
             p.Replace("pair0.value", {8, 1, 2});
         },
         withTrue},
        {"HashSizeZeroReadsEmpty", [](Pieces& p) { p.Replace("root.hashsize", I32(0)); }, RootMap{}},
        {"InlineStringReferencedLater",
         [](Pieces& p) {
             // A reference back to string 6 in place of a string of its own; the target is not a
             // top-level record but one nested in a pair.
             p.Replace("items.0", Cat({U8(9), I32(6)}));
         },
         sharedString},
    };
}

INSTANTIATE_TEST_SUITE_P(SmallMap, SaveReaderAccepts, testing::ValuesIn(Acceptances()),
                         [](const testing::TestParamInfo<Acceptance>& info) { return info.param.name; });

// Reads and reports whether the input was refused; anything but a SaveFormatError fails the test.
bool Refused(const Bytes& bytes, const KindRegistry& kinds) {
    // FormatError is the only exception caught, so any other kind reaches the calling test and
    // fails it there.
    try {
        Read(bytes, kinds);
        return false;
    } catch (const SaveFormatError&) {
        return true;
    }
}

TEST(SaveReaderDamage, EveryTruncationIsRefused) {
    const GameKinds kinds;
    // Brings in what the small map may lack: game records, an enum list, two nulls in a row and a
    // four-byte character, so that some cuts fall in the middle of each.
    const RootMap game = {
        {2, Primitive::Boolean(true)},
        {3, MapOf({{1, 3}, {2, 1}})},
        {7, kinds.Zones({0, 2})},
        {30, kinds.Store({"BallDefault", "BallFire"}, {"BallFire", std::nullopt, std::nullopt},
                         std::string("Ball🏀"), 4)},
        {31, std::string("digest")},
        {10002, Null{}}};
    for (const Bytes& file : {SmallMapPieces().Join(), Write(game, kinds.registry)}) {
        // The whole file must be accepted first; otherwise each prefix could be refused for a
        // reason that has nothing to do with the cut.
        ASSERT_FALSE(Refused(file, kinds.registry));
        // Runs from the empty file up to the one that lacks just its last byte. The end record is
        // what lets the reader tell that last case from a complete save.
        for (std::size_t size = 0; size < file.size(); ++size) {
            EXPECT_TRUE(Refused(Bytes(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(size)),
                                kinds.registry))
                << "prefix of " << size;
        }
    }
}

// Flips each bit of the small map in turn. A flip may well give another valid save, for example a
// different key, so the answer of Refused is ignored and only a foreign exception counts as a
// failure.
TEST(SaveReaderDamage, BitFlipsDecodeOrAreRefused) {
    const GameKinds kinds;
    const Bytes file = SmallMapPieces().Join();
    for (std::size_t i = 0; i < file.size(); ++i) {
        for (int bit = 0; bit < 8; ++bit) {
            Bytes flipped = file;
            flipped[i] ^= static_cast<std::uint8_t>(1 << bit);
            EXPECT_NO_THROW(Refused(flipped, kinds.registry)) << "byte " << i << " bit " << bit;
        }
    }
}

TEST(SaveReaderLimits, DeepNestingIsRefused) {
    const GameKinds kinds;
    // A header made by hand: record type 0, root id 1, header id -1, version 1.0.
    Bytes file = Cat({U8(0), I32(1), I32(-1), I32(1), I32(0)});
    // Object 1 is a class with one member, and that member is typed as a plain object, so any
    // record may be written inline in its place.
    file = Cat({file, U8(4), I32(1), Str("Nest"), I32(1), Str("inner"), U8(2)});
    // Each round adds an object that reuses the class description of object 1 and stands in the
    // member of the one before. Ids 2 to 39 under object 1 make 39 levels, past the limit of 32.
    for (std::int32_t id = 2; id < 40; ++id) {
        file = Cat({file, U8(1), I32(id), I32(1)});
    }
    // A null fills the innermost member and the end record follows, so apart from its depth the
    // file is complete.
    file = Cat({file, U8(10), U8(11)});
    try {
        Read(file, kinds.registry);
        FAIL() << "accepted";
    } catch (const SaveFormatError& error) {
        // The exact reason shows that depth is checked while records are read, before the unknown
        // class Nest could be refused as a root.
        EXPECT_EQ(error.Reason(), "records nest deeper than 32");
    }
}

TEST(SaveReaderLimits, FileLargerThanASaveCanBeIsRefused) {
    const GameKinds kinds;
    Bytes file = SmallMapPieces().Join();
    // 4 << 20 is 4194304 bytes, exactly the limit, which must still be accepted. One more byte
    // below makes it 4194305.
    file.resize(std::size_t{4} << 20, 0);  // padding after the end record
    EXPECT_TRUE(SameRoot(SmallMap(), Read(file, kinds.registry)));
    file.push_back(0);
    try {
        Read(file, kinds.registry);
        FAIL() << "accepted";
    } catch (const SaveFormatError& error) {
        EXPECT_EQ(error.Reason(), "the file has 4194305 bytes, more than the 4 MiB a save may take");
    }
}

// Drops the string list and its items array from a small map whose pairs no longer refer to them.
void WithoutTheList(Pieces& pieces) {
    // Each piece is emptied by name because emptying a parent keeps its children. The list has to
    // go once nothing refers to it, or the reader would refuse it as an object never reached from
    // the root.
    for (const char* piece : {"list", "list.names", "list.types", "list.items", "list.size", "list.version",
                              "items", "items.0", "items.pad"}) {
        pieces.Replace(piece, {});
    }
}

// A root whose pairs all refer to one string: small on disk, huge once every value holds its copy.
Bytes ManyReferencesToOneString(std::size_t pairs, std::size_t textLength) {
    const std::string pair = "System.Collections.Generic.KeyValuePair`2[" + kInt32 + "," + kObject + "]";
    Pieces pieces = SmallMapPieces();
    // The first pair defines string 100 and the others refer to it. The HashSize stays at 3
    // whatever the number of pairs, which the reader accepts, as the HashSizeOne case shows.
    pieces.Replace("array.length", I32(static_cast<std::int32_t>(pairs)))
        .Replace("pair0.value", Cat({U8(6), I32(100), Str(std::string(textLength, 'x'))}))
        .Replace("pair1.value", Cat({U8(9), I32(100)}))
        .Replace("pair2", {})
        .Replace("pair2.key", {})
        .Replace("pair2.value", {});
    // With the list and its items gone, the array of pairs is the last thing before the end
    // record, so pairs inserted there continue the array.
    WithoutTheList(pieces);
    Bytes more;
    // Starts at 2 because pair0 and pair1 remain, so the number of pairs must be at least 2. For i
    // = 2 the record has id -202, borrows the description of the first pair through -4, and has
    // key 3. Both ids and keys stay unique as i grows.
    for (std::size_t i = 2; i < pairs; ++i) {
        more = Cat({more, U8(1), I32(-200 - static_cast<std::int32_t>(i)), I32(-4),
                    I32(static_cast<std::int32_t>(i) + 1), U8(9), I32(100)});
    }
    pieces.InsertBefore("end", more);
    return pieces.Join();
}

TEST(SaveReaderLimits, CopiesOfOneStringAreBounded) {
    const GameKinds kinds;
    // Three copies of 1000 characters are well within the limit, which proves that the built file
    // itself is valid.
    EXPECT_EQ(Read(ManyReferencesToOneString(3, 1000), kinds.registry).size(), 3u);
    try {
        // 70 values of 1 MiB each come to 70 MiB, over the bound of 64, while the file holds the
        // text once and takes little more than 1 MiB.
        Read(ManyReferencesToOneString(70, 1 << 20), kinds.registry);
        FAIL() << "accepted";
    } catch (const SaveFormatError& error) {
        EXPECT_EQ(error.Reason(), "the decoded values would take more than 64 MiB");
    }
}

TEST(SaveReaderLimits, NullRunsAreBoundedWhereTheyBecomeValues) {
    const GameKinds kinds;
    // Close to the largest Int32, so a single run record of a few bytes claims over two billion
    // nulls.
    constexpr std::int32_t kHuge = 2147483591;
    Pieces array = SmallMapPieces();
    // The second pair now refers to a string array whose slots are all covered by one null run.
    // Here every slot would become a value, so the count has to be charged against the limit. The
    // third pair gets a string with id 8, free again because the list that had it is removed.
    array.Replace("pair1.value", Cat({U8(9), I32(50)}))
        .InsertBefore("end", Cat({U8(17), I32(50), I32(kHuge), U8(14), I32(kHuge)}))
        .Replace("pair2.value", Cat({U8(6), I32(8), Str("x")}));
    WithoutTheList(array);
    try {
        Read(array.Join(), kinds.registry);
        FAIL() << "accepted";
    } catch (const SaveFormatError& error) {
        EXPECT_EQ(error.Reason(), "the decoded values would take more than 64 MiB");
    }
    // Spare capacity past _size is never turned into values, however large.
    Pieces list = SmallMapPieces();
    // The array is declared with kHuge slots; items.0 still fills the first, so the run covers
    // kHuge - 1. The list's _size remains 1, and only that one item is decoded.
    list.Replace("items", Cat({U8(17), I32(9), I32(kHuge)}))
        .Replace("items.pad", Cat({U8(14), I32(kHuge - 1)}));
    EXPECT_TRUE(SameRoot(SmallMap(), Read(list.Join(), kinds.registry)));
}

// One null record per spare slot of a list: a file within the size limit whose every byte becomes an entry
// of the parsed record table, which takes many times the bytes it was read from.
TEST(SaveReaderLimits, RecordsThatTakeTooMuchOnceParsedAreRefused) {
    const GameKinds kinds;
    constexpr std::int32_t kSlots = 4000000;
    Pieces list = SmallMapPieces();
    // Byte 10 is a whole null record. The first slot belongs to items.0, so 3999999 such bytes
    // fill the rest. Unlike the run in the test above, which is one record for all spare slots,
    // these are charged although _size never reaches them.
    list.Replace("items", Cat({U8(17), I32(9), I32(kSlots)}))
        .Replace("items.pad", Bytes(static_cast<std::size_t>(kSlots) - 1, 10));
    const Bytes file = list.Join();
    // Makes sure that the refusal below comes from the memory bound and not from the check on the
    // file's size.
    ASSERT_LE(file.size(), kMaxFileBytes);
    try {
        Read(file, kinds.registry);
        FAIL() << "accepted";
    } catch (const SaveFormatError& error) {
        EXPECT_EQ(error.Reason(), "the decoded values would take more than 64 MiB");
    }
}

// Game records are recognised by their member names; renaming one (same length, so the layout holds)
// must not slip through as another kind.
struct RenamedMember {
    std::string name;
    std::string from;
    std::string to;
    std::string reason;
};

class SaveReaderRecordShapes : public testing::TestWithParam<RenamedMember> {};

TEST_P(SaveReaderRecordShapes, RefusesAShapeNoKindHas) {
    const GameKinds kinds;
    // Starts from a valid file by our own writer with one zone record and one store record, so it
    // contains the enum, the lists and the member names that the cases rename.
    Bytes file =
        Write({{7, kinds.Zones({1})}, {30, kinds.Store({"a"}, {"b"}, std::string("c"), 1)}}, kinds.registry);
    const Bytes from = Text(GetParam().from);
    const Bytes to = Text(GetParam().to);
    std::size_t replaced = 0;
    // Replaces all occurrences, because a name may be written more than once. std::copy returns
    // the position just past the new text, and the search goes on from there, so a replacement is
    // not scanned again.
    for (auto at = std::search(file.begin(), file.end(), from.begin(), from.end()); at != file.end();
         at = std::search(at, file.end(), from.begin(), from.end())) {
        at = std::copy(to.begin(), to.end(), at);
        ++replaced;
    }
    // If the name were not found, the file would remain valid and the test would fail as accepted;
    // this stops first and shows that the pattern is at fault.
    ASSERT_GT(replaced, 0u);
    try {
        Read(file, kinds.registry);
        FAIL() << "accepted";
    } catch (const SaveFormatError& error) {
        EXPECT_NE(error.Reason().find(GetParam().reason), std::string::npos) << error.what();
    }
}

// The comma in the ZoneType case is part of the pattern, so the enum is renamed only where a comma
// follows its name, as in an assembly-qualified type name. The store's class name is left alone in
// the first case and the record is refused all the same, so its member names must match too.
INSTANTIATE_TEST_SUITE_P(
    GameRecords, SaveReaderRecordShapes,
    testing::Values(RenamedMember{"StoreMember", "currentSkins", "currentSkinz",
                                  "class quellon.StorePersistence matches no record kind"},
                    RenamedMember{"EnumValue", "value__", "valuexx", "an enum value has no member value__"},
                    RenamedMember{
                        "EnumOfAnotherKind", "ZoneSystem+ZoneType,", "ZoneSystem+ZoneTypo,",
                        "member unlockedZoneTypes does not hold the kind of value it is declared with"},
                    RenamedMember{"ListItemsMember", "_items", "_itemz", "a list has no member _items"}),
    [](const testing::TestParamInfo<RenamedMember>& info) { return info.param.name; });

}  // namespace
}  // namespace eng::save::test
