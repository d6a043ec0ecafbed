/*
 * Builds the check that decides whether a listed level scene can be played. LevelSceneCheck
 * collects the level names once and returns a closure; for a scene on the list, CheckLevel looks
 * at the built objects, while the scene's JSON serves to locate errors. The first problem throws a
 * DataError with the file and a JSON path, so later checks do not run until it is solved. The
 * order matters, since later steps rely on the single controller found first.
 */
#include "game/level_scene_check.h"

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "commons/levels/level_scenes.h"
#include "engine/camera/camera_noise.h"
#include "engine/data/data_error.h"
#include "engine/data/json_file.h"
#include "engine/scene/scene.h"
#include "game/gameplay/blocker.h"
#include "game/gameplay/hoop.h"
#include "game/gameplay/level_controller.h"
#include "game/gameplay/shooter.h"
#include "game/gameplay/trampoline.h"
#include "game/gameplay/water_slide.h"
#include "game/scene_file_paths.h"
#include "game/skins/shooter_skin_check.h"

namespace quellon::Vantrel {

namespace {

// Used both to find the controller in the scene's JSON and in the error text, so it must be
// spelled as scene files spell it.
constexpr const char* kLevelControllerType = "quellon.LevelController";

// The JSON path of the first object entry called `name` in the scene file itself, else "/objects".
std::string PathOfObject(const nlohmann::json& objects, const std::string& path, const std::string& name) {
    // Anything but a list counts as no match, which is the empty string; CheckDunkers turns that
    // into "/objects".
    if (!objects.is_array()) return "";
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const nlohmann::json& object = objects[i];
        const std::string objectPath = eng::JsonChild(path, i);
        // The search goes depth first in file order: an object is tested before its children, and
        // they before its next sibling. When names repeat, the first one found wins.
        if (object.is_object() && object.value("name", "") == name) return objectPath;
        if (const auto children = object.find("children"); children != object.end()) {
            const std::string found = PathOfObject(*children, eng::JsonChild(objectPath, "children"), name);
            if (!found.empty()) return found;
        }
    }
    return "";
}

// A dunker plays one of these for each outcome of the dunk bar; a missing one fails mid-level.
const char* MissingDunkClip(const Shooter& dunker) {
    bool failed = false, amazing = false, cool = false;
    // The flags add up over all clips. An amazing flag counts only on a successful clip, so clips
    // marked failed and successful amazing still leave the non-amazing one missing.
    for (const DunkClip& clip : dunker.dunkClips) {
        failed = failed || clip.isFailedDunkClip;
        amazing = amazing || (clip.isSuccessfulDunkClip && clip.isAmazingDunkClip);
        cool = cool || (clip.isSuccessfulDunkClip && !clip.isAmazingDunkClip);
    }
    // Names only the first gap, in this order; null means that all three outcomes are covered.
    if (!failed) return "failed";
    if (!amazing) return "successful amazing";
    if (!cool) return "successful non-amazing";
    return nullptr;
}

// Declared ahead because CheckLevel calls it and its definition comes after.
void CheckDunkers(eng::Catalogue& catalogue, std::string_view name, const std::string& file,
                  const eng::Scene& built);

// The store shows each skin type through its own camera; a missing one leaves the view where it was.
void CheckStoreCameras(const CameraController::LevelVirtualCameras& cameras, const std::string& file,
                       const std::string& field) {
    // The strings become the last step of the error's JSON path, so they must match the field
    // names used in scene data.
    const std::pair<const char*, const eng::VirtualCamera*> stores[] = {
        {"storeBallVCam", cameras.storeBallVCam.Get()},
        {"storeShooterVCam", cameras.storeShooterVCam.Get()},
        {"storePoolVCam", cameras.storePoolVCam.Get()},
    };
    for (const auto& [key, camera] : stores) {
        if (camera == nullptr)
            throw eng::DataError(file, eng::JsonChild(field, key),
                                 std::string("the store preview camera ") + key + " must be set");
    }
}

// Gathers matching components root by root. The pointers are borrowed from the scene and must not
// be kept beyond it.
template <class T>
std::vector<T*> AllIn(const eng::Scene& scene) {
    std::vector<T*> found;
    for (const auto& root : scene.Roots()) {
        for (T* component : root->GetComponentsInChildren<T>(true))
            found.push_back(component);
    }
    return found;
}

// What the level's set-up would otherwise stop at: blockers and trampolines it cannot initialise.
void CheckBlockersAndTrampolines(const std::string& file, eng::Scene& built) {
    for (const Blocker* blocker : AllIn<Blocker>(built)) {
        const std::string name = "the blocker '" + blocker->GetObject().Name() + "'";
        // Must come before the animator test below, which dereferences bottomAnimator.
        if (!blocker->receivePosXform || !blocker->topAnimator || !blocker->bottomAnimator)
            throw eng::DataError(file, "/objects",
                                 name + " needs its receivePosXform, topAnimator and bottomAnimator");
        const eng::Animator& legs = *blocker->bottomAnimator;
        // The controller is tested first, so the layer is looked up only when there is one; a
        // negative index means the layer is absent.
        if (legs.Controller() == nullptr || legs.LayerIndex("Movement") < 0)
            throw eng::DataError(file, "/objects", name + ": its bottomAnimator needs a \"Movement\" layer");
        // Only mobile blockers need a path; one that stands still may leave it unset.
        if (blocker->mobile && !blocker->pathObject)
            throw eng::DataError(file, "/objects", name + " is mobile and needs a pathObject to walk");
    }
    for (const Trampoline* trampoline : AllIn<Trampoline>(built)) {
        if (!trampoline->receivePosXform)
            throw eng::DataError(
                file, "/objects",
                "the trampoline '" + trampoline->GetObject().Name() + "' needs its receivePosXform");
    }
}

// A slide is ridden along its spline, which needs at least one whole curve.
// Named by the object: a slide is mostly placed from its template, so its points are not in the file.
void CheckWaterSlides(const std::string& file, eng::Scene& built) {
    for (const WaterSlide* slide : AllIn<WaterSlide>(built)) {
        // A missing spline counts as 0 points, so it gets the same error as one that is too short:
        // 3 points are refused, 4 pass.
        const int points = slide->spline ? slide->spline->ControlPointCount() : 0;
        if (points >= 4) continue;
        throw eng::DataError(file, "/objects",
                             "the water slide '" + slide->GetObject().Name() +
                                 "' needs a spline of at least 4 control points (one whole curve), has " +
                                 std::to_string(points));
    }
}

void CheckLevel(eng::Catalogue& catalogue, const Gameplay::Skins::ShooterSkinCheck& checkShooterSkins,
                std::string_view name, const std::string& file, eng::Scene& built) {
    const std::vector<LevelController*> controllers = AllIn<LevelController>(built);
    // None and several are both refused, which is what makes front() below valid and unambiguous.
    if (controllers.size() != 1) {
        throw eng::DataError(file, "/objects",
                             "a level scene needs exactly one " + std::string(kLevelControllerType) +
                                 ", found " + std::to_string(controllers.size()));
    }
    if (AllIn<Hoop>(built).empty())
        throw eng::DataError(file, "/objects", "a level scene needs a quellon.Hoop (the \"Hoop\" template)");

    const LevelController& level = *controllers.front();
    // The built scene is used for the tests, the JSON only for the path. It ends in "fields", so
    // adding a member's name points the error at that member's entry.
    const std::string fields = eng::JsonChild(
        ComponentPathInSceneFile(catalogue.ReadScene(name).json.value("objects", nlohmann::json()),
                                 "/objects", kLevelControllerType),
        "fields");
    if (!level.initialShotReceiver)
        throw eng::DataError(file, eng::JsonChild(fields, "initialShotReceiver"),
                             "the shooter who holds the ball at the start must be set");
    const eng::VirtualCamera* dunkCam = level.levelVirtualCameras.dunkVCam.Get();
    const std::string camerasField = eng::JsonChild(fields, "levelVirtualCameras");
    const std::string dunkField = eng::JsonChild(camerasField, "dunkVCam");
    // Stops a missing camera before the noise test below goes through the pointer.
    if (dunkCam == nullptr) throw eng::DataError(file, dunkField, "the level's dunk camera must be set");
    if (dunkCam->GetObject().GetComponent<eng::CameraNoise>() == nullptr)
        throw eng::DataError(file, dunkField, "the dunk camera needs an eng.CameraNoise beside it to shake");
    CheckStoreCameras(level.levelVirtualCameras, file, camerasField);
    CheckBlockersAndTrampolines(file, built);
    CheckWaterSlides(file, built);
    CheckDunkers(catalogue, name, file, built);
    checkShooterSkins(file, built);
}

void CheckDunkers(eng::Catalogue& catalogue, std::string_view name, const std::string& file,
                  const eng::Scene& built) {
    for (const Shooter* shooter : AllIn<Shooter>(built)) {
        // Shooters of other types need no dunk clips here.
        if (shooter->shooterType != Shooter::ShooterType::Dunker) continue;
        const char* missing = MissingDunkClip(*shooter);
        if (missing == nullptr) continue;
        const std::string& object = shooter->GetObject().Name();
        // The JSON is read only once a dunker has failed. The lookup goes by name alone, so with
        // two objects of the same name the path points at the first in the file, while the message
        // still gives the missing clip.
        const std::string path = PathOfObject(
            catalogue.ReadScene(name).json.value("objects", nlohmann::json()), "/objects", object);
        // A dunker whose name is not in the scene's JSON has no path of its own, so the error
        // falls back to the whole object list.
        throw eng::DataError(file, path.empty() ? "/objects" : path,
                             "the dunker '" + object +
                                 "' needs a failed, a successful amazing and a successful "
                                 "non-amazing dunk clip; it has no " +
                                 missing + " one");
    }
}

}  // namespace

eng::SceneCheck LevelSceneCheck(eng::Catalogue& catalogue) {
    // Shared because the returned closure outlives this function; its copies then use one set. The
    // transparent comparison lets count take the string_view name without building a string.
    auto levels = std::make_shared<std::set<std::string, std::less<>>>();
    for (const std::string& resource : catalogue.ResourceNames()) {
        // The try sits inside the loop, so one unreadable resource does not keep the names in the
        // others from being collected.
        try {
            if (const auto list = catalogue.TryLoad<Commons::Levels::LevelScenes>(resource))
                levels->insert(list->names.begin(), list->names.end());
        } catch (const eng::DataError&) {
            // Reported with the file's own check.
        }
    }
    // Made once here and captured by value, so it is not rebuilt for each scene.
    const Gameplay::Skins::ShooterSkinCheck checkShooterSkins =
        Gameplay::Skins::MakeShooterSkinCheck(catalogue);
    // The catalogue is captured by reference and must outlive the returned check. The names are
    // fixed at this point: a level added to a list later is not checked until a new check is made.
    return [&catalogue, levels, checkShooterSkins](std::string_view name, const std::string& file,
                                                   eng::Scene& built) {
        if (levels->count(name) > 0) CheckLevel(catalogue, checkShooterSkins, name, file, built);
    };
}

}  // namespace quellon::Vantrel
