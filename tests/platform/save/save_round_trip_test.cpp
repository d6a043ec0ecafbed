// What the writer makes, the reader gives back: every value kind, both record kinds.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "platform/save/save_reader.h"
#include "platform/save/save_test_support.h"
#include "platform/save/save_writer.h"

namespace eng::save::test {
namespace {

struct RoundTripCase {
    std::string name;
    Value value;
};

std::vector<RoundTripCase> RoundTripCases() {
    return {
        {"BoolTrue", Primitive::Boolean(true)},
        {"BoolFalse", Primitive::Boolean(false)},
        {"Byte", Primitive{PrimitiveType::Byte, std::uint8_t{255}}},
        {"SByte", Primitive{PrimitiveType::SByte, std::int8_t{-128}}},
        {"CharTwoBytes", Primitive{PrimitiveType::Char, char16_t{0xE9}}},
        {"CharThreeBytes", Primitive{PrimitiveType::Char, char16_t{0x4E2D}}},
        {"Decimal", Primitive{PrimitiveType::Decimal, std::string("-12.50")}},
        {"Double", Primitive{PrimitiveType::Double, 0.1}},
        {"DoubleNegativeZero", Primitive{PrimitiveType::Double, -0.0}},
        {"Single", Primitive{PrimitiveType::Single, 1.5f}},
        {"Int16", Primitive{PrimitiveType::Int16, std::int16_t{-32768}}},
        {"UInt16", Primitive{PrimitiveType::UInt16, std::uint16_t{65535}}},
        {"Int32Min", Primitive::Int32(std::numeric_limits<std::int32_t>::min())},
        {"UInt32", Primitive{PrimitiveType::UInt32, std::uint32_t{4294967295u}}},
        {"Int64", Primitive{PrimitiveType::Int64, std::numeric_limits<std::int64_t>::min()}},
        {"UInt64", Primitive{PrimitiveType::UInt64, std::numeric_limits<std::uint64_t>::max()}},
        {"TimeSpan", Primitive{PrimitiveType::TimeSpan, std::int64_t{-36000000000}}},
        {"DateTimeLocal",
         Primitive{PrimitiveType::DateTime, std::uint64_t{638000000000000000ull | (2ull << 62)}}},
        {"EmptyString", std::string()},
        {"NonAsciiString", std::string("Grüße, Привет, バスケ 🏀")},
        {"Null", Null{}},
        {"EmptyIntMap", MapOf({})},
        {"IntMap", MapOf({{5, 3}, {-1, 0}, {std::numeric_limits<std::int32_t>::max(), -7}})},
        {"EmptyStringList", ListOf({})},
        {"StringListWithNulls", ListOf({std::nullopt, "", "ç", std::nullopt, std::nullopt})},
        {"EmptyStringArray", ArrayOf({})},
        {"StringArrayWithNulls", ArrayOf({"BallFire", std::nullopt, "NetDefault"})},
    };
}

class SaveRoundTrip : public testing::TestWithParam<RoundTripCase> {};

TEST_P(SaveRoundTrip, ValueReadsBackEqual) {
    const GameKinds kinds;
    const RootMap root = {{10000, GetParam().value}};
    EXPECT_TRUE(SameRoot(root, Read(Write(root, kinds.registry), kinds.registry)));
}

INSTANTIATE_TEST_SUITE_P(EveryKind, SaveRoundTrip, testing::ValuesIn(RoundTripCases()),
                         [](const testing::TestParamInfo<RoundTripCase>& info) { return info.param.name; });

TEST(SaveRoundTripRecords, StoreAndZoneRecordsReadBackEqual) {
    const GameKinds kinds;
    const RootMap root = {
        {30, kinds.Store({"BallDefault", "BallFire", "HoopGold", "NetDefault", "Ball🏀"},
                         {"BallFire", std::nullopt, "NetDefault"}, std::string("BallIce"), 4)},
        {7, kinds.Zones({0, 1, 2, 3, 0})},
        {8, kinds.Zones({})},
    };
    EXPECT_TRUE(SameRoot(root, Read(Write(root, kinds.registry), kinds.registry)));
}

TEST(SaveRoundTripRecords, RecordMembersMayBeNull) {
    const GameKinds kinds;
    const RootMap root = {
        {30, std::make_shared<Record>(Record{kinds.store, {Null{}, Null{}, Null{}, Primitive::Int32(0)}})},
        {7, std::make_shared<Record>(Record{kinds.zone, {Null{}}})},
    };
    EXPECT_TRUE(SameRoot(root, Read(Write(root, kinds.registry), kinds.registry)));
}

TEST(SaveRoundTripRecords, EnumListAsARootValue) {
    const GameKinds kinds;
    const RootMap root = {{1, std::make_shared<EnumList>(EnumList{kinds.zoneType, {3, 2, 1}})}};
    EXPECT_TRUE(SameRoot(root, Read(Write(root, kinds.registry), kinds.registry)));
}

TEST(SaveRoundTripMaps, EmptyRoot) {
    const GameKinds kinds;
    EXPECT_TRUE(Read(Write({}, kinds.registry), kinds.registry).empty());
}

TEST(SaveRoundTripMaps, FiveHundredKeysKeepTheirOrder) {
    const GameKinds kinds;
    RootMap root;
    auto stars = MapOf({});
    for (std::int32_t i = 0; i < 500; ++i) {
        const std::int32_t key = (i * 7919) % 1000 - 500;  // unsorted, some negative
        root.emplace_back(key, i % 2 == 0 ? Value(Primitive::Int32(i)) : Value("level " + std::to_string(i)));
        stars->entries.emplace_back(key, i);
    }
    root.emplace_back(100000, stars);
    EXPECT_TRUE(SameRoot(root, Read(Write(root, kinds.registry), kinds.registry)));
}

// A value stored under two keys stays one object, as the game's references into the store expect.
TEST(SaveRoundTripMaps, SharedObjectsStayShared) {
    const GameKinds kinds;
    const auto list = ListOf({"a"});
    const auto store = kinds.Store({"x"}, {"y"}, std::string("z"), 1);
    const RootMap read =
        Read(Write({{1, list}, {2, store}, {3, list}, {4, store}}, kinds.registry), kinds.registry);
    ASSERT_EQ(read.size(), 4u);
    EXPECT_EQ(std::get<std::shared_ptr<StringList>>(read[0].second),
              std::get<std::shared_ptr<StringList>>(read[2].second));
    EXPECT_EQ(std::get<std::shared_ptr<Record>>(read[1].second),
              std::get<std::shared_ptr<Record>>(read[3].second));
}

TEST(SaveRoundTripMaps, NullPointerIsWrittenAsNull) {
    const GameKinds kinds;
    const RootMap read = Read(Write({{1, std::shared_ptr<StringList>()}}, kinds.registry), kinds.registry);
    EXPECT_TRUE(SameRoot({{1, Null{}}}, read));
}

struct UnwritableCase {
    std::string name;
    std::function<RootMap(const GameKinds&)> root;
};

class SaveWriterRefuses : public testing::TestWithParam<UnwritableCase> {};

TEST_P(SaveWriterRefuses, ThrowsArgumentError) {
    const GameKinds kinds;
    EXPECT_THROW(Write(GetParam().root(kinds), kinds.registry), ArgumentError);
}

INSTANTIATE_TEST_SUITE_P(
    Values, SaveWriterRefuses,
    testing::Values(
        UnwritableCase{"DuplicateRootKey",
                       [](const GameKinds&) {
                           return RootMap{{1, Null{}}, {1, Null{}}};
                       }},
        UnwritableCase{"DuplicateIntMapKey",
                       [](const GameKinds&) {
                           return RootMap{{3, MapOf({{1, 1}, {1, 2}})}};
                       }},
        UnwritableCase{"PrimitiveOfAnotherType",
                       [](const GameKinds&) {
                           return RootMap{{1, Primitive{PrimitiveType::Int32, true}}};
                       }},
        UnwritableCase{"LoneSurrogateChar",
                       [](const GameKinds&) {
                           return RootMap{{1, Primitive{PrimitiveType::Char, char16_t{0xD800}}}};
                       }},
        UnwritableCase{"DecimalThatIsNoNumber",
                       [](const GameKinds&) {
                           return RootMap{{1, Primitive{PrimitiveType::Decimal, std::string("1e5")}}};
                       }},
        UnwritableCase{"InvalidUtf8",
                       [](const GameKinds&) {
                           return RootMap{{1, std::string("\xC3\x28")}};
                       }},
        UnwritableCase{"InvalidUtf8InList",
                       [](const GameKinds&) {
                           return RootMap{{1, ListOf({"\xFF"})}};
                       }},
        UnwritableCase{
            "UnregisteredRecordKind",
            [](const GameKinds&) {
                static const RecordKind stranger{"Stranger", "Vantrel.Game", {{"a", MemberKind::Int32}}};
                return RootMap{{1, std::make_shared<Record>(Record{&stranger, {Primitive::Int32(1)}})}};
            }},
        UnwritableCase{"RecordMemberOfTheWrongKind",
                       [](const GameKinds& kinds) {
                           return RootMap{
                               {30, std::make_shared<Record>(Record{
                                        kinds.store, {ArrayOf({}), Null{}, Null{}, Primitive::Int32(0)}})}};
                       }},
        UnwritableCase{"RecordInt32MemberHoldingABool",
                       [](const GameKinds& kinds) {
                           return RootMap{
                               {30, std::make_shared<Record>(Record{
                                        kinds.store, {Null{}, Null{}, Null{}, Primitive::Boolean(true)}})}};
                       }},
        UnwritableCase{"RecordWithTooFewMembers",
                       [](const GameKinds& kinds) {
                           return RootMap{{30, std::make_shared<Record>(Record{kinds.store, {Null{}}})}};
                       }},
        UnwritableCase{"EnumListOfAnUnregisteredKind",
                       [](const GameKinds&) {
                           static const EnumKind stranger{"Stranger", "Vantrel.Game"};
                           return RootMap{{1, std::make_shared<EnumList>(EnumList{&stranger, {1}})}};
                       }}),
    [](const testing::TestParamInfo<UnwritableCase>& info) { return info.param.name; });

}  // namespace
}  // namespace eng::save::test
