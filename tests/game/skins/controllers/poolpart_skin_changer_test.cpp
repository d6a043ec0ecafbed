/*
 * Applies pool skins to a part and compares the renderer's material list with the part's
 * index-to-material entries, then feeds it indices out of range, which both Validate and SetToSkin
 * must report.
 */
#include "game/skins/controllers/poolpart_skin_changer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/errors.h"
#include "game/skins/skin_fixture.h"

namespace poolpart_skin_changer_test {

using skin_fixture::Controllers::PoolMaterialType;
using skin_fixture::Data::PoolSkinData;

// Adds nothing to the shared skin fixture except a suite name for these tests.
class PoolpartSkinChangerTest : public skin_fixture::SkinFixture {};

TEST_F(PoolpartSkinChangerTest, EachEntryPutsItsMaterialAtItsIndexAndUnnamedPositionsStayEmpty) {
    auto& part = AddPoolPart();
    // Index 2 is named twice and the later entry wins: Water is replaced by Grid. Index 0 gets
    // Tiles, and index 1, which no entry names, stays null.
    part.slots[0].materialSlots = {
        {2, PoolMaterialType::Water}, {0, PoolMaterialType::Tiles}, {2, PoolMaterialType::Grid}};
    const auto lagoon = Skin<PoolSkinData>("Lagoon");
    part.SetToSkin(*lagoon);
    EXPECT_EQ(RendererOf(part).Materials(), (std::vector<std::shared_ptr<eng::Material>>{
                                                lagoon->tileMaterial, nullptr, lagoon->gridMaterial}));
}

TEST_F(PoolpartSkinChangerTest, AnIndexOutsideTheSlotsEntriesIsAnErrorNamingThePart) {
    for (const int index : {-1, 4, 9}) {
        SCOPED_TRACE(index);
        auto& part = AddPoolPart("Lagoon Floor");
        part.slots[0].materialSlots[1].materialIndex = index;
        // Validate returns the fault with a zero-based path to the field, while SetToSkin throws
        // for the same data.
        const auto fault = part.Validate();
        ASSERT_TRUE(fault.has_value());
        EXPECT_EQ(fault->field, "/slots/0/materialSlots/1/materialIndex");
        try {
            part.SetToSkin(*Skin<PoolSkinData>("Lagoon"));
            ADD_FAILURE() << "applied";
        } catch (const eng::ArgumentOutOfRangeError& error) {
            EXPECT_NE(std::string(error.what()).find("'Lagoon Floor'"), std::string::npos) << error.what();
        }
        // The renderer keeps its single empty position, so a bad index in the second entry must
        // not leave the first entry's material behind.
        EXPECT_EQ(RendererOf(part).Materials(), std::vector<std::shared_ptr<eng::Material>>{nullptr})
            << "nothing applied";
    }
    // An unaltered part passes, which ties the faults above to the changed index.
    EXPECT_FALSE(AddPoolPart().Validate().has_value());
}

}  // namespace poolpart_skin_changer_test
