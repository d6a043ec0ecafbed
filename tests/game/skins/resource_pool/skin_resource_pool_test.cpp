/*
 * Checks how a pool hands out, takes back and counts copies of a template, using the cap that the
 * fixture writes as content. GetResource gives a node with its renderer, Recycle takes the node
 * back, and CopyCount tells how many copies exist. Each test has a pool of its own, so its count
 * starts at zero.
 */
#include "game/skins/resource_pool/skin_resource_pool.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/errors.h"
#include "engine/object/world.h"
#include "engine/render/mesh_renderer.h"
#include "game/skins/skin_fixture.h"

namespace skin_resource_pool_test {

using quellon::Skins::ResourcePool::SkinResourcePool;

class SkinResourcePoolTest : public skin_fixture::SkinFixture {
  protected:
    SkinResourcePool pool;
};

TEST_F(SkinResourcePoolTest, ACopyHandedBackIsTakenAgainAndANewOneMadeOnlyWhileAllAreOut) {
    EXPECT_EQ(pool.PoolRoot()->Name(), "SkinBuffer");
    const quellon::Skins::SkinResource first = pool.GetResource(skin_fixture::kCapPath);
    ASSERT_NE(first.node, nullptr);
    EXPECT_TRUE(first.node->GetObject().ActiveSelf());
    // The cap's root has no renderer, only its child does, so this shows that the search goes
    // below the root.
    auto* brim = dynamic_cast<eng::MeshRenderer*>(first.renderer);
    ASSERT_NE(brim, nullptr) << "the first renderer below the copy";
    EXPECT_EQ(brim->GetObject().Name(), "Brim");

    pool.Recycle(*first.node);
    EXPECT_FALSE(first.node->GetObject().ActiveSelf());
    EXPECT_EQ(&first.node->Parent()->GetObject(), pool.PoolRoot());
    // The copy is back, so it is taken again and the count stays at 1; the next request finds it
    // out and raises the count to 2.
    EXPECT_EQ(pool.GetResource(skin_fixture::kCapPath).node, first.node);
    EXPECT_EQ(pool.CopyCount(), 1u);

    EXPECT_NE(pool.GetResource(skin_fixture::kCapPath).node, first.node) << "the only copy is in use";
    EXPECT_EQ(pool.CopyCount(), 2u);
}

TEST_F(SkinResourcePoolTest, RecyclingANodeThePoolDidNotMakeDestroysIt) {
    eng::SceneObject& stranger = eng::CreateObject("Stranger");
    // The handle can still be asked after the object is destroyed, when the plain reference may no
    // longer be used.
    const eng::Ref<eng::SceneObject> handle(&stranger);
    pool.Recycle(stranger.GetTransform());
    world.Step();
    EXPECT_FALSE(handle);
    EXPECT_EQ(pool.CopyCount(), 0u);
}

TEST_F(SkinResourcePoolTest, APathWithoutATemplateFailsNamingItEveryTime) {
    const std::string path = "Assets/Art/Resources/Skins/Hats/Crown.prefab";
    // The second attempt shows that a failed request leaves nothing behind that would change the
    // answer.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            pool.GetResource(path);
            ADD_FAILURE() << "a copy of nothing";
        } catch (const eng::ArgumentError& error) {
            EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find("'Skins/Hats/Crown'"), std::string::npos)
                << error.what();
        }
    }
    EXPECT_EQ(pool.CopyCount(), 0u);
}

}  // namespace skin_resource_pool_test
