/*
 * Checks which virtual camera the camera controller shows as the store opens, changes tab and
 * closes. The fixture's constructor puts a court and a started store in one world and hands the
 * controller one camera per store tab. The test calls only the store; the shown camera is then
 * read back through the controller.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../gameplay/court_fixture.h"
#include "commons/levels/scenes.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/camera_noise.h"
#include "engine/camera/virtual_camera.h"
#include "engine/object/world.h"
#include "game/gameplay/camera_controller.h"
#include "store_fixture.h"

namespace quellon::store_testing {
namespace cameras_test {
namespace {

// The court as a level shows it, with its camera controller on Shooter_A, and the store beside it.
class StoreCourt : public gameplay_testing::Court, public FixtureStore {
  public:
    // Court is listed before FixtureStore as a base, so the court is built before the store. The
    // controller is initialised before StartUp, so it is in place when the store raises its ready
    // events.
    StoreCourt() {
        eng::CreateObject("Main Camera").AddComponent<eng::CameraBrain>();
        eng::VirtualCamera& dunk = Camera("DunkCam");
        dunk.GetObject().AddComponent<eng::CameraNoise>();
        cameras.dunkVCam = &dunk;
        cameras.storeBallVCam = &Camera("StoreBallCam");
        cameras.storeShooterVCam = &Camera("StoreShooterCam");
        cameras.storePoolVCam = &Camera("StorePoolCam");
        Step();
        controller->Initialize({}, GetBall().VCam(), cameras, A());
        StartUp();
    }
    ~StoreCourt() { controller->CleanUp(); }

    eng::VirtualCamera* Shown() const { return controller->ActiveVCam(); }

    CameraController::LevelVirtualCameras cameras;
    std::shared_ptr<CameraController> controller = std::make_shared<CameraController>();

  private:
    eng::VirtualCamera& Camera(const std::string& name) {
        return *eng::CreateObject(name).AddComponent<eng::VirtualCamera>();
    }
};

class StoreCamerasTest : public ::testing::Test, public StoreCourt {};

TEST_F(StoreCamerasTest, TheOpenStorePreviewsItsTabOnTheFirstShooterAndClosingReturnsToHim) {
    ASSERT_EQ(Shown(), A().VCam());

    Store().OpenStore();
    // No tab has been chosen yet, so the store opens on the ball tab.
    EXPECT_EQ(Shown(), cameras.storeBallVCam.Get());
    EXPECT_EQ(Shown()->Follow(), A().CharacterRootParent());
    EXPECT_EQ(Shown()->LookAt(), A().CharacterRootParent());

    Store().SetCurrentStoreType(SkinTypes::PoolSkin);
    EXPECT_EQ(Shown(), cameras.storePoolVCam.Get());
    EXPECT_EQ(Shown()->Follow(), A().CharacterRootParent());

    Store().StoreClosed();
    EXPECT_EQ(Shown(), A().VCam());

    // A closed store's tab change moves nothing; it opens on the tab chosen last.
    Store().SetCurrentStoreType(SkinTypes::ShooterSkin);
    EXPECT_EQ(Shown(), A().VCam());
    Store().OpenStore();
    // The shooter tab was picked while the store was closed, so this opening shows that the choice
    // was kept.
    EXPECT_EQ(Shown(), cameras.storeShooterVCam.Get());
}

}  // namespace
}  // namespace cameras_test
}  // namespace quellon::store_testing
