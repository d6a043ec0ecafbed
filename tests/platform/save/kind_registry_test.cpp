/*
 * Registers enum and record kinds and looks them up again by name. A record is found by its type
 * name or by its set of member names, so two record kinds may not share a set, while an enum is
 * found by type and library name together. Enum-list members must point at the enum object the
 * registry itself returned, so enums are registered before the records that hold them.
 */
#include <gtest/gtest.h>

#include "platform/save/save_test_support.h"

namespace eng::save::test {
namespace {

TEST(KindRegistry, FindsRecordsByMemberNamesInAnyOrder) {
    const GameKinds kinds;
    const std::vector<std::string> names = {"currentUnlockSkinZoneLevel", "currentSkins", "unlockedSkins",
                                            "currentUnlockSkin"};
    EXPECT_EQ(kinds.registry.FindRecordByMembers(names), kinds.store);
    EXPECT_EQ(kinds.registry.FindRecord("quellon.ZonePersistence"), kinds.zone);
    EXPECT_EQ(kinds.registry.FindEnum("quellon.ZoneSystem+ZoneType", "Vantrel.Game"), kinds.zoneType);
}

TEST(KindRegistry, RepeatedNameDoesNotStandInForAMissingOne) {
    const GameKinds kinds;
    // Four names, as many as the store kind has members, so comparing counts alone would accept
    // this list although currentUnlockSkinZoneLevel is absent.
    const std::vector<std::string> names = {"unlockedSkins", "unlockedSkins", "currentSkins",
                                            "currentUnlockSkin"};
    EXPECT_EQ(kinds.registry.FindRecordByMembers(names), nullptr);
}

TEST(KindRegistry, RefusesKindsAFileCouldNotTellApart) {
    KindRegistry registry;
    const EnumKind& zone = registry.AddEnum({"Zone", "Game"});
    const EnumKind foreign{"Zone", "Game"};
    registry.AddRecord({"A", "Game", {{"x", MemberKind::Int32}, {"y", MemberKind::String}}});
    // B has the names of A in another order and with other member kinds; it still clashes, because
    // lookup by members sees names only.
    EXPECT_THROW(registry.AddRecord({"B", "Game", {{"y", MemberKind::Int32}, {"x", MemberKind::Boolean}}}),
                 ArgumentError);
    EXPECT_THROW(registry.AddRecord({"C", "Game", {{"x", MemberKind::Int32}, {"x", MemberKind::Int32}}}),
                 ArgumentError);
    EXPECT_THROW(registry.AddRecord({"D", "Game", {{"", MemberKind::Int32}}}), ArgumentError);
    EXPECT_THROW(registry.AddRecord({"E", "Game", {{"z", MemberKind::EnumList}}}), ArgumentError);
    // The foreign enum has the same two strings as the registered one but is another object, so
    // identity decides, not equal names.
    EXPECT_THROW(registry.AddRecord({"F", "Game", {{"z", MemberKind::EnumList, &foreign}}}), ArgumentError);
    EXPECT_THROW(registry.AddEnum({"Zone", "Game"}), ArgumentError);
    // Succeeds with the member name z that E and F used, so their refusal came from the enum
    // pointer and left no claim on the name.
    EXPECT_NO_THROW(registry.AddRecord({"G", "Game", {{"z", MemberKind::EnumList, &zone}}}));
}

}  // namespace
}  // namespace eng::save::test
