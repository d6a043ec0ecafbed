/*
 * Builds the start-up scene, notes what its Scenes component says, then builds the main scene it
 * names and looks for a loading controller there. The two findings are compared only when both
 * scenes could be built. A fault is then traced back to the field in the start-up scene's JSON, so
 * the reader is sent to the exact setting.
 */
#include "game/first_level_check.h"

#include <string>

#include "commons/levels/scenes.h"
#include "engine/data/content_check.h"
#include "engine/data/json_file.h"
#include "engine/scene/scene.h"
#include "game/scene_file_paths.h"
#include "game/services/remote_loading_controller.h"

namespace quellon::Vantrel {

namespace {

constexpr const char* kScenesType = "quellon.Commons.Levels.Scenes";
// Used only in the messages; the search itself goes by C++ type.
constexpr const char* kLoadingControllerType = "quellon.Vantrel.Support.RemoteLoadingController";

// Goes through the roots in order and stops at the first one that holds a T; null when none does.
template <class T>
T* FirstInScene(const eng::Scene& scene) {
    for (const auto& root : scene.Roots()) {
        const auto found = root->GetComponentsInChildren<T>(true);
        if (!found.empty()) return found.front();
    }
    return nullptr;
}

}  // namespace

std::optional<eng::DataError> CheckFirstLevelSetUp(eng::Catalogue& catalogue, std::string_view firstScene) {
    if (!catalogue.HasScene(firstScene)) return std::nullopt;
    bool hasScenes = false;
    bool loadLevelOnStart = false;
    std::string mainSceneName;
    bool mainHasController = false;
    try {
        eng::CheckScene(catalogue, firstScene, [&](std::string_view, const std::string&, eng::Scene& built) {
            if (const auto* scenes = FirstInScene<Commons::Levels::Scenes>(built)) {
                // Copied out of the built scene, so the second build and the messages need nothing
                // from the first.
                hasScenes = true;
                loadLevelOnStart = scenes->loadLevelOnStart;
                mainSceneName = scenes->mainSceneName;
            }
        });
        // Without Scenes nothing loads a main scene, and no level ever comes: nothing to weigh here.
        if (!hasScenes || !catalogue.HasScene(mainSceneName)) return std::nullopt;
        eng::CheckScene(
            catalogue, mainSceneName, [&](std::string_view, const std::string&, eng::Scene& built) {
                mainHasController = FirstInScene<Support::RemoteLoadingController>(built) != nullptr;
            });
    } catch (const eng::DataError&) {
        return std::nullopt;
    }
    // Unequal flags mean exactly one side sets up the level: on without a controller, or off with
    // one. Past this line both are true or both false, so loadLevelOnStart alone tells the two
    // faults apart.
    if (loadLevelOnStart != mainHasController) return std::nullopt;

    const std::string file = catalogue.SceneFile(firstScene);
    // A file without "objects" yields an empty JSON value here.
    const std::string componentPath = ComponentPathInSceneFile(
        catalogue.ReadScene(firstScene).json.value("objects", nlohmann::json()), "/objects", kScenesType);
    const std::string field = eng::JsonChild(eng::JsonChild(componentPath, "fields"), "loadLevelOnStart");
    const std::string mainFile = catalogue.SceneFile(mainSceneName);
    if (loadLevelOnStart) {
        return eng::DataError(file, field,
                              "loadLevelOnStart is on while " + mainFile + " holds a " +
                                  kLoadingControllerType +
                                  ": both would set up the first level; turn one off");
    }
    return eng::DataError(file, field,
                          "loadLevelOnStart is off and " + mainFile + " holds no " + kLoadingControllerType +
                              ": nothing would set up the first level");
}

}  // namespace quellon::Vantrel
