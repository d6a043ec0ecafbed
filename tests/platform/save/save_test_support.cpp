#include "platform/save/save_test_support.h"

#include <algorithm>

#include "platform/save/save_json.h"

namespace eng::save::test {

namespace {

bool SameValue(const Value& a, const Value& b);

template <class T>
bool SamePointee(const std::shared_ptr<T>& a, const std::shared_ptr<T>& b) {
    if (!a || !b) {
        return !a && !b;
    }
    if constexpr (std::is_same_v<T, IntMap>) {
        return a->entries == b->entries;
    } else if constexpr (std::is_same_v<T, StringList> || std::is_same_v<T, StringArray>) {
        return a->items == b->items;
    } else if constexpr (std::is_same_v<T, EnumList>) {
        return a->kind == b->kind && a->values == b->values;
    } else {
        return a->kind == b->kind && std::equal(a->members.begin(), a->members.end(), b->members.begin(),
                                                b->members.end(), SameValue);
    }
}

bool SameValue(const Value& a, const Value& b) {
    if (a.index() != b.index()) {
        return false;
    }
    return std::visit(
        [&](const auto& left) {
            using T = std::decay_t<decltype(left)>;
            const T& right = std::get<T>(b);
            if constexpr (std::is_same_v<T, Null> || std::is_same_v<T, Primitive> ||
                          std::is_same_v<T, std::string>) {
                return left == right;
            } else {
                return SamePointee(left, right);
            }
        },
        a);
}

}  // namespace

GameKinds::GameKinds() {
    zoneType = &registry.AddEnum({"quellon.ZoneSystem+ZoneType", "Vantrel.Game"});
    store = &registry.AddRecord({"quellon.StorePersistence",
                                 "Vantrel.Game",
                                 {{"unlockedSkins", MemberKind::StringList},
                                  {"currentSkins", MemberKind::StringArray},
                                  {"currentUnlockSkin", MemberKind::String},
                                  {"currentUnlockSkinZoneLevel", MemberKind::Int32}}});
    zone = &registry.AddRecord(
        {"quellon.ZonePersistence", "Vantrel.Game", {{"unlockedZoneTypes", MemberKind::EnumList, zoneType}}});
}

std::shared_ptr<Record> GameKinds::Store(Strings unlocked, Strings current, Value unlockSkin,
                                         std::int32_t level) const {
    return std::make_shared<Record>(Record{store,
                                           {ListOf(std::move(unlocked)), ArrayOf(std::move(current)),
                                            std::move(unlockSkin), Primitive::Int32(level)}});
}

std::shared_ptr<Record> GameKinds::Zones(std::vector<std::int32_t> zones) const {
    return std::make_shared<Record>(
        Record{zone, {std::make_shared<EnumList>(EnumList{zoneType, std::move(zones)})}});
}

std::shared_ptr<StringList> ListOf(Strings items) {
    return std::make_shared<StringList>(StringList{std::move(items)});
}

std::shared_ptr<StringArray> ArrayOf(Strings items) {
    return std::make_shared<StringArray>(StringArray{std::move(items)});
}

std::shared_ptr<IntMap> MapOf(std::vector<std::pair<std::int32_t, std::int32_t>> entries) {
    return std::make_shared<IntMap>(IntMap{std::move(entries)});
}

testing::AssertionResult SameRoot(const RootMap& expected, const RootMap& actual) {
    const bool same = std::equal(
        expected.begin(), expected.end(), actual.begin(), actual.end(),
        [](const auto& a, const auto& b) { return a.first == b.first && SameValue(a.second, b.second); });
    if (same) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "expected\n" << ToJson(expected) << "\nactual\n" << ToJson(actual);
}

Bytes U8(std::uint8_t value) {
    return {value};
}

Bytes I32(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    return {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
            static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)};
}

Bytes U64(std::uint64_t value) {
    Bytes bytes;
    for (int i = 0; i < 8; ++i) {
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
    return bytes;
}

Bytes Str(std::string_view text) {
    Bytes bytes;
    std::size_t length = text.size();
    while (length >= 0x80) {
        bytes.push_back(static_cast<std::uint8_t>(length | 0x80));
        length >>= 7;
    }
    bytes.push_back(static_cast<std::uint8_t>(length));
    bytes.insert(bytes.end(), text.begin(), text.end());
    return bytes;
}

Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes bytes;
    for (const Bytes& part : parts) {
        bytes.insert(bytes.end(), part.begin(), part.end());
    }
    return bytes;
}

Pieces& Pieces::Add(std::string name, Bytes bytes) {
    pieces_.emplace_back(std::move(name), std::move(bytes));
    return *this;
}

Pieces& Pieces::Replace(std::string_view name, Bytes bytes) {
    pieces_[IndexOf(name)].second = std::move(bytes);
    return *this;
}

Pieces& Pieces::InsertBefore(std::string_view name, Bytes bytes) {
    pieces_.insert(pieces_.begin() + static_cast<std::ptrdiff_t>(IndexOf(name)),
                   {"inserted", std::move(bytes)});
    return *this;
}

Bytes Pieces::Join() const {
    Bytes bytes;
    for (const auto& piece : pieces_) {
        bytes.insert(bytes.end(), piece.second.begin(), piece.second.end());
    }
    return bytes;
}

std::size_t Pieces::OffsetOf(std::string_view name) const {
    std::size_t offset = 0;
    for (std::size_t i = 0; i < IndexOf(name); ++i) {
        offset += pieces_[i].second.size();
    }
    return offset;
}

std::size_t Pieces::IndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        if (pieces_[i].first == name) {
            return i;
        }
    }
    ADD_FAILURE() << "no piece " << name;
    return 0;
}

RootMap SmallMap() {
    return {{1, Primitive::Int32(5)}, {2, std::string("hi")}, {3, ListOf({"a"})}};
}

Pieces SmallMapPieces() {
    const std::string int32 =
        "[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089]";
    const std::string object =
        "[System.Object, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089]";
    const std::string string =
        "[System.String, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089]";
    const std::string dictionary = "System.Collections.Generic.Dictionary`2[" + int32 + "," + object + "]";
    const std::string comparer = "System.Collections.Generic.GenericEqualityComparer`1[" + int32 + "]";
    const std::string pair = "System.Collections.Generic.KeyValuePair`2[" + int32 + "," + object + "]";
    const std::string list = "System.Collections.Generic.List`1[" + string + "]";
    Pieces pieces;
    pieces.Add("header", U8(0))
        .Add("header.root", I32(1))
        .Add("header.id", I32(-1))
        .Add("header.version", Cat({I32(1), I32(0)}))
        .Add("root", Cat({U8(4), I32(1), Str(dictionary), I32(4)}))
        .Add("root.names", Cat({Str("Version"), Str("Comparer"), Str("HashSize"), Str("KeyValuePairs")}))
        .Add("root.types", {0, 3, 0, 3})
        .Add("root.infos", Cat({U8(8), Str(comparer), U8(8), Str(pair + "[]")}))
        .Add("root.version", I32(3))
        .Add("root.comparer", Cat({U8(9), I32(2)}))
        .Add("root.hashsize", I32(3))
        .Add("root.pairs", Cat({U8(9), I32(3)}))
        .Add("comparer", Cat({U8(4), I32(2), Str(comparer), I32(0)}))
        .Add("array", Cat({U8(7), I32(3)}))
        .Add("array.shape", U8(0))
        .Add("array.rank", I32(1))
        .Add("array.length", I32(3))
        .Add("array.type", Cat({U8(3), Str(pair)}))
        .Add("pair0", Cat({U8(4), I32(-4), Str(pair), I32(2), Str("key"), Str("value"), U8(0), U8(2), U8(8)}))
        .Add("pair0.key", I32(1))
        .Add("pair0.value", Cat({U8(8), U8(8), I32(5)}))
        .Add("pair1", Cat({U8(1), I32(-5), I32(-4)}))
        .Add("pair1.key", I32(2))
        .Add("pair1.value", Cat({U8(6), I32(6), Str("hi")}))
        .Add("pair2", Cat({U8(1), I32(-7), I32(-4)}))
        .Add("pair2.key", I32(3))
        .Add("pair2.value", Cat({U8(9), I32(8)}))
        .Add("list", Cat({U8(4), I32(8), Str(list), I32(3)}))
        .Add("list.names", Cat({Str("_items"), Str("_size"), Str("_version")}))
        .Add("list.types", {6, 0, 0, 8, 8})
        .Add("list.items", Cat({U8(9), I32(9)}))
        .Add("list.size", I32(1))
        .Add("list.version", I32(1))
        .Add("items", Cat({U8(17), I32(9), I32(4)}))
        .Add("items.0", Cat({U8(6), I32(10), Str("a")}))
        .Add("items.pad", {13, 3})
        .Add("end", U8(11));
    return pieces;
}

}  // namespace eng::save::test
