#include "game/level_scene_check.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "commons/levels/level_scenes.h"
#include "engine/camera/camera_noise.h"
#include "engine/data/data_error.h"
#include "engine/data/json_file.h"
#include "engine/scene/scene.h"
#include "game/gameplay/hoop.h"
#include "game/gameplay/level_controller.h"
#include "game/gameplay/water_slide.h"

namespace quellon::Vantrel {

namespace {

constexpr const char* kLevelControllerType = "quellon.LevelController";

// The JSON path of the first component entry of `type` written in the scene file itself.
std::string PathOfComponent(const nlohmann::json& objects, const std::string& path, const std::string& type) {
    if (!objects.is_array()) return "";
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const nlohmann::json& object = objects[i];
        const std::string objectPath = eng::JsonChild(path, i);
        if (const auto components = object.find("components");
            components != object.end() && components->is_array()) {
            for (std::size_t j = 0; j < components->size(); ++j) {
                const nlohmann::json& entry = (*components)[j];
                if (entry.is_object() && entry.value("type", "") == type)
                    return eng::JsonChild(eng::JsonChild(objectPath, "components"), j);
            }
        }
        if (const auto children = object.find("children"); children != object.end()) {
            const std::string found =
                PathOfComponent(*children, eng::JsonChild(objectPath, "children"), type);
            if (!found.empty()) return found;
        }
    }
    return "";
}

template <class T>
std::vector<T*> AllIn(const eng::Scene& scene) {
    std::vector<T*> found;
    for (const auto& root : scene.Roots()) {
        for (T* component : root->GetComponentsInChildren<T>(true))
            found.push_back(component);
    }
    return found;
}

// A slide is ridden along its spline, which needs at least one whole curve.
// Named by the object: a slide is mostly placed from its template, so its points are not in the file.
void CheckWaterSlides(const std::string& file, eng::Scene& built) {
    for (const WaterSlide* slide : AllIn<WaterSlide>(built)) {
        const int points = slide->spline ? slide->spline->ControlPointCount() : 0;
        if (points >= 4) continue;
        throw eng::DataError(file, "/objects",
                             "the water slide '" + slide->GetObject().Name() +
                                 "' needs a spline of at least 4 control points (one whole curve), has " +
                                 std::to_string(points));
    }
}

void CheckLevel(eng::Catalogue& catalogue, std::string_view name, const std::string& file,
                eng::Scene& built) {
    const std::vector<LevelController*> controllers = AllIn<LevelController>(built);
    if (controllers.size() != 1) {
        throw eng::DataError(file, "/objects",
                             "a level scene needs exactly one " + std::string(kLevelControllerType) +
                                 ", found " + std::to_string(controllers.size()));
    }
    if (AllIn<Hoop>(built).empty())
        throw eng::DataError(file, "/objects", "a level scene needs a quellon.Hoop (the \"Hoop\" template)");

    const LevelController& level = *controllers.front();
    const nlohmann::json objects = catalogue.ReadScene(name).json.value("objects", nlohmann::json());
    const std::string fields =
        eng::JsonChild(PathOfComponent(objects, "/objects", kLevelControllerType), "fields");
    if (!level.initialShotReceiver)
        throw eng::DataError(file, eng::JsonChild(fields, "initialShotReceiver"),
                             "the shooter who holds the ball at the start must be set");
    const eng::VirtualCamera* dunkCam = level.levelVirtualCameras.dunkVCam.Get();
    const std::string dunkField = eng::JsonChild(eng::JsonChild(fields, "levelVirtualCameras"), "dunkVCam");
    if (dunkCam == nullptr) throw eng::DataError(file, dunkField, "the level's dunk camera must be set");
    if (dunkCam->GetObject().GetComponent<eng::CameraNoise>() == nullptr)
        throw eng::DataError(file, dunkField, "the dunk camera needs an eng.CameraNoise beside it to shake");
    CheckWaterSlides(file, built);
}

}  // namespace

eng::SceneCheck LevelSceneCheck(eng::Catalogue& catalogue) {
    auto levels = std::make_shared<std::set<std::string, std::less<>>>();
    for (const std::string& resource : catalogue.ResourceNames()) {
        try {
            if (const auto list = catalogue.TryLoad<Commons::Levels::LevelScenes>(resource))
                levels->insert(list->names.begin(), list->names.end());
        } catch (const eng::DataError&) {
            // Reported with the file's own check.
        }
    }
    return [&catalogue, levels](std::string_view name, const std::string& file, eng::Scene& built) {
        if (levels->count(name) > 0) CheckLevel(catalogue, name, file, built);
    };
}

}  // namespace quellon::Vantrel
