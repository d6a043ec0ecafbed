#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/save/save_value.h"

namespace eng::save::test {

using Bytes = std::vector<std::uint8_t>;
using Strings = std::vector<std::optional<std::string>>;

// The game's two record kinds, registered the way the game registers them.
struct GameKinds {
    GameKinds();

    std::shared_ptr<Record> Store(Strings unlocked, Strings current, Value unlockSkin,
                                  std::int32_t level) const;
    std::shared_ptr<Record> Zones(std::vector<std::int32_t> zones) const;

    KindRegistry registry;
    const EnumKind* zoneType = nullptr;
    const RecordKind* store = nullptr;
    const RecordKind* zone = nullptr;
};

std::shared_ptr<StringList> ListOf(Strings items);
std::shared_ptr<StringArray> ArrayOf(Strings items);
std::shared_ptr<IntMap> MapOf(std::vector<std::pair<std::int32_t, std::int32_t>> entries);

// Equal content: values compared through their pointers, kinds by identity.
testing::AssertionResult SameRoot(const RootMap& expected, const RootMap& actual);

Bytes U8(std::uint8_t value);
Bytes I32(std::int32_t value);
Bytes U64(std::uint64_t value);
// Length-prefixed UTF-8, as the format stores strings.
Bytes Str(std::string_view text);
Bytes Cat(std::initializer_list<Bytes> parts);

// A file as named pieces, so that a test can swap one of them.
class Pieces {
  public:
    Pieces& Add(std::string name, Bytes bytes);
    Pieces& Replace(std::string_view name, Bytes bytes);
    Pieces& InsertBefore(std::string_view name, Bytes bytes);
    Bytes Join() const;
    std::size_t OffsetOf(std::string_view name) const;

  private:
    std::size_t IndexOf(std::string_view name) const;

    std::vector<std::pair<std::string, Bytes>> pieces_;
};

// {1: 5, 2: "hi", 3: List<string>{"a"}} and its bytes, laid out by hand as the serialiser lays it out.
RootMap SmallMap();
Pieces SmallMapPieces();

}  // namespace eng::save::test
