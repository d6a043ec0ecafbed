/*
 * Checks that scene data can fill a record of camera references inside a component. The test
 * registers a small holder component, writes a scene file to a temporary directory, boots the
 * engine on it and follows each reference back to the name of the object it reached. Types must be
 * registered before the catalogue and loader that work from them are used.
 */
#include <gtest/gtest.h>

#include "engine/camera/virtual_camera.h"
#include "engine/data/catalogue.h"
#include "engine/data/scene_loader.h"
#include "engine/data/type_registry.h"
#include "engine/object/component.h"
#include "engine/object/scene_object.h"
#include "engine/object/world.h"
#include "game/gameplay/camera_controller.h"
#include "game/gameplay/gameplay_types.h"
#include "support/temp_dir.h"
#include "support/test_world.h"

namespace quellon {
namespace {

// Stands in for the level controller, which holds the record as a field.
class CameraHolder : public eng::Component {
  public:
    CameraController::LevelVirtualCameras levelVirtualCameras;
};

TEST(LevelVirtualCamerasBinding, ALevelSceneSetsEachCameraByReferenceAndMayLeaveOneOut) {
    // The engine's camera types and the gameplay types are both needed: the first for the
    // components in the scene, the second for the record held by the field.
    eng::TypeRegistry types;
    eng::RegisterEngineTypes(types);
    RegisterGameplayTypes(types);
    types.Component<CameraHolder>("test.CameraHolder")
        .Field("levelVirtualCameras", &CameraHolder::levelVirtualCameras);
    const testsupport::TempDir content;
    // An "@" value names another object's id, not its name: "@success" leads to the object called
    // SuccessCam. The targets stand after the object that refers to them, so references must also
    // work forwards. storePoolVCam is absent on purpose.
    content.Write("scenes/Level.scene.json", R"({ "objects": [
      { "name": "Level", "components": [ { "type": "test.CameraHolder", "fields": { "levelVirtualCameras": {
          "levelSuccessVCam": "@success", "dunkVCam": "@dunk", "storeBallVCam": "@ball",
          "storeShooterVCam": "@shooter" } } } ] },
      { "id": "success", "name": "SuccessCam", "components": [ { "type": "eng.VirtualCamera" } ] },
      { "id": "dunk", "name": "DunkCam", "components": [ { "type": "eng.VirtualCamera" }, { "type": "eng.CameraNoise" } ] },
      { "id": "ball", "name": "StoreBallCam", "components": [ { "type": "eng.VirtualCamera" } ] },
      { "id": "shooter", "name": "StoreShooterCam", "components": [ { "type": "eng.VirtualCamera" } ] } ] })");
    eng::Catalogue catalogue(content.Path(), types);
    eng::SceneLoader loader(catalogue);
    testsupport::TestWorld world({}, &loader);
    world.Engine().Boot("Level");

    const CameraController::LevelVirtualCameras& cameras =
        eng::FindFirst<CameraHolder>()->levelVirtualCameras;
    const auto name = [](const eng::Ref<eng::VirtualCamera>& camera) { return camera->GetObject().Name(); };
    EXPECT_EQ(name(cameras.levelSuccessVCam), "SuccessCam");
    EXPECT_EQ(name(cameras.dunkVCam), "DunkCam");
    // The noise is a separate component on the same object, and the camera must find it there.
    EXPECT_NE(cameras.dunkVCam->Noise(), nullptr);
    EXPECT_EQ(name(cameras.storeBallVCam), "StoreBallCam");
    EXPECT_EQ(name(cameras.storeShooterVCam), "StoreShooterCam");
    // A camera the scene does not mention stays an empty reference, and loading still succeeds.
    EXPECT_FALSE(cameras.storePoolVCam);
}

}  // namespace
}  // namespace quellon
