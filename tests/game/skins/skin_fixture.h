#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/data/catalogue.h"
#include "engine/data/type_registry.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "game/skins/controllers/ball_skin_changer.h"
#include "game/skins/controllers/poolpart_skin_changer.h"
#include "game/skins/controllers/shooter_skin_changer.h"
#include "game/skins/data/skin_data_holder.h"
#include "game/skins/skin_system.h"
#include "support/temp_dir.h"
#include "support/test_world.h"

namespace skin_fixture {

namespace Data = quellon::Vantrel::Gameplay::Skins::Data;
namespace Controllers = quellon::Vantrel::Gameplay::Skins::Controllers;

// Stored paths of the two attachable templates: a shirt skinned to the bones "Hips" and "Arm" (a box on
// the hips, a sleeve on the arm, and placeholder bones of its own), and a cap.
inline const std::string kShirtPath = "Assets/Art/Resources/Skins/Outfits/Shirt.prefab";
inline const std::string kCapPath = "Assets/Art/Resources/Skins/Hats/Cap.prefab";

// A shooter model built by code: Shooter > Rig > Hips > Arm, Shooter > Head; the principal mesh on
// Shooter is bound to Hips and Arm; hardpoint 0 is the Shooter itself, hardpoint 1 the Head.
struct ShooterModel {
    eng::SceneObject* root = nullptr;
    eng::SceneObject* hips = nullptr;
    eng::SceneObject* arm = nullptr;
    eng::SceneObject* head = nullptr;
    eng::SkinnedMeshRenderer* body = nullptr;
    eng::Animator* animator = nullptr;
    Controllers::ShooterSkinChanger* changer = nullptr;
};

// A test world with content holding the two templates, and a catalogue of two skins of each kind:
// "Default …" and "Fire" (ball), "Knight" (shooter: the shirt and a cap on the male model, nothing
// on the others), "Lagoon" (pool). The default shooter outfit has the shirt only.
class SkinFixture : public ::testing::Test {
  protected:
    SkinFixture();
    ~SkinFixture() override;

    // The system as the start-up makes it, with the fixture's catalogue.
    std::unique_ptr<quellon::Skins::SkinSystem> CreateSystem();
    ShooterModel AddShooter(eng::SceneObject* parent = nullptr, const std::string& name = "Shooter");
    Controllers::BallSkinChanger& AddBall(const std::string& name = "Ball");
    // A pool part with one renderer and one slot of the four material types at indices 0 to 3.
    Controllers::PoolpartSkinChanger& AddPoolPart(const std::string& name = "Pool");

    template <class T>
    std::shared_ptr<T> Skin(const std::string& name) const {
        return catalogue_->GetSkinData<T>(name);
    }
    // Every scene object in the world's scenes, hidden ones included.
    int LiveObjectCount();
    eng::MeshRenderer& RendererOf(Controllers::PoolpartSkinChanger& changer) const {
        return *changer.slots[0].renderer;
    }

    testsupport::TempDir content;
    testsupport::TempDir data;
    testsupport::TestWorld world;

  private:
    eng::TypeRegistry types_;
    std::unique_ptr<eng::Catalogue> assets_;
    std::shared_ptr<Data::SkinDataHolder> catalogue_;
};

}  // namespace skin_fixture
