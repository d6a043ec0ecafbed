/*
 * Builds a function that tries the catalogue's shooter skins on the shooter models of a level and
 * throws DataError at the first mismatch. MakeShooterSkinCheck loads the skins up front; the
 * function it returns walks the level's changers, collects each rig's bone names and passes each
 * pairing of skin and model not tried before to CheckOutfit. That compares hardpoint counts,
 * resolves the object paths and hands hardpoint 0's templates to CheckSkinnedObject. The catalogue
 * is held by reference, so it must outlive the returned function.
 */
#include "game/skins/shooter_skin_check.h"

#include <algorithm>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "engine/data/asset.h"
#include "engine/data/data_error.h"
#include "engine/data/json_file.h"
#include "game/skins/controllers/shooter_skin_changer.h"
#include "game/skins/data/skin_data.h"
#include "game/skins/tools/skin_tools.h"

namespace quellon::Vantrel::Gameplay::Skins {

namespace {

using Controllers::ShooterSkinChanger;
using Data::ShooterGenderSpecificData;
using Data::ShooterSkinData;

constexpr const char* kBoneCacheType = "quellon.Skins.SkinnedMeshBoneCache";

struct ShippedSkin {
    std::string file;
    std::shared_ptr<ShooterSkinData> skin;
};

// The outfit's field in the skin's file, for the error's path.
std::string OutfitField(const ShooterSkinData& skin, const ShooterGenderSpecificData* outfit) {
    const std::pair<const char*, const ShooterGenderSpecificData*> fields[] = {
        {"male", &skin.male},
        {"female", &skin.female},
        {"dunkerMale", &skin.dunkerMale},
        {"dunkerFemale", &skin.dunkerFemale},
        {"maleAlt", &skin.maleAlt},
        {"femaleAlt", &skin.femaleAlt},
        {"dunkerMaleAlt", &skin.dunkerMaleAlt},
        {"dunkerFemaleAlt", &skin.dunkerFemaleAlt}};
    // Compares addresses, not contents, so the outfit must point into this very skin, as the
    // result of GetDataForShooterType does.
    for (const auto& [name, member] : fields) {
        if (member == outfit) return name;
    }
    return "";
}

// The JSON path of the first bone cache in a template's tree (the root first, then depth-first).
std::string FindBoneCache(const nlohmann::json& object, const std::string& path) {
    // A node without this key counts as having no components, and likewise for children below.
    const nlohmann::json components = object.value("components", nlohmann::json::array());
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (components[i].value("type", "") == kBoneCacheType)
            return path + "/components/" + std::to_string(i);
    }
    const nlohmann::json children = object.value("children", nlohmann::json::array());
    for (std::size_t i = 0; i < children.size(); ++i) {
        std::string found = FindBoneCache(children[i], path + "/children/" + std::to_string(i));
        if (!found.empty()) return found;
    }
    return "";
}

// Requires a bone cache in the template and each name listed there to be among the rig's bones.
// Only the first cache found is examined.
void CheckSkinnedObject(const eng::Template& object, const std::string& path,
                        const std::vector<std::string>& rigBones, const std::string& shooter) {
    const std::string cachePath = FindBoneCache(object.Root(), "/root");
    if (cachePath.empty()) {
        throw eng::DataError(
            object.SourceFile(), "/root",
            "'" + path + "' is bound to the rig by its bone names: it needs a " + kBoneCacheType);
    }
    // Root() is already the object that "/root" stands for in error paths, so those five
    // characters are dropped: "/root/children/0/components/1" is looked up as
    // "/children/0/components/1".
    const nlohmann::json& cache = object.Root().at(nlohmann::json::json_pointer(cachePath.substr(5)));
    const nlohmann::json names =
        cache.value("fields", nlohmann::json::object()).value("boneNames", nlohmann::json());
    if (!names.is_array()) return;  // the field's own check reports it
    for (std::size_t i = 0; i < names.size(); ++i) {
        // An entry that is not a string is looked up as an empty name, since get would throw a
        // JSON error without the file and field.
        const std::string bone = names[i].is_string() ? names[i].get<std::string>() : "";
        if (std::find(rigBones.begin(), rigBones.end(), bone) != rigBones.end()) continue;
        throw eng::DataError(object.SourceFile(), cachePath + "/fields/boneNames/" + std::to_string(i),
                             "the bone '" + bone + "' is not in the rig of " + shooter);
    }
}

std::string Hardpoints(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " hardpoint" : " hardpoints");
}

// Checks one skin on one model. The counts are compared first, so the loop can index the outfit's
// list by the model's hardpoint count.
void CheckOutfit(eng::Catalogue& catalogue, const ShippedSkin& shipped, const ShooterSkinChanger& changer,
                 const std::string& shooter, const std::vector<std::string>& rigBones) {
    const ShooterGenderSpecificData* outfit = shipped.skin->GetDataForShooterType(changer.ShooterType());
    if (outfit == nullptr) return;
    const std::string field = "/fields/" + OutfitField(*shipped.skin, outfit) + "/attachmentHardpoints";
    const std::size_t expected = changer.hardpoints.size();
    // The match must be exact: two entries for a model with three hardpoints are refused, although
    // ShooterSkinChanger describes a shorter list as leaving the rest bare.
    if (outfit->attachmentHardpoints.size() != expected) {
        throw eng::DataError(shipped.file, field,
                             "lists " + Hardpoints(outfit->attachmentHardpoints.size()) + "; " + shooter +
                                 " has " + Hardpoints(expected));
    }
    for (std::size_t i = 0; i < expected; ++i) {
        const std::vector<std::string>& paths = outfit->attachmentHardpoints[i].objectPrefabPaths;
        for (std::size_t j = 0; j < paths.size(); ++j) {
            // For the male outfit's third object at hardpoint 0 this gives
            // "/fields/male/attachmentHardpoints/0/objectPrefabPaths/2".
            const std::string at =
                field + "/" + std::to_string(i) + "/objectPrefabPaths/" + std::to_string(j);
            std::string resource;
            // The conversion is given only the path, so its error is rethrown with the skin's file
            // and the entry at fault.
            try {
                resource = Tools::SkinTools::ConvertToResourcePathFormat(paths[j]);
            } catch (const eng::Error& error) {
                throw eng::DataError(shipped.file, at, error.what());
            }
            const std::shared_ptr<eng::Template> object = catalogue.TryLoad<eng::Template>(resource);
            if (object == nullptr)
                throw eng::DataError(shipped.file, at, "no template '" + resource + "' for " + shooter);
            if (i == 0) CheckSkinnedObject(*object, paths[j], rigBones, shooter);
        }
    }
}

}  // namespace

ShooterSkinCheck MakeShooterSkinCheck(eng::Catalogue& catalogue) {
    // Both are behind shared pointers because std::function copies its target: copies of the check
    // then share one skin list and one record of what was tried.
    auto skins = std::make_shared<std::vector<ShippedSkin>>();
    // Skin, model type, hardpoints and rig already checked: most levels place the same models, and a
    // fault is reported once, with the first level that shows it.
    auto checked = std::make_shared<std::set<std::string>>();
    for (const std::string& resource : catalogue.ResourceNames()) {
        try {
            // A skin that throws DataError while loading is left out of the list, and levels are
            // checked against the others.
            if (auto skin = catalogue.TryLoad<ShooterSkinData>(resource))
                skins->push_back({catalogue.ResourceFile(resource), std::move(skin)});
        } catch (const eng::DataError&) {
            // Reported with the file's own check.
        }
    }
    return [&catalogue, skins, checked](const std::string& levelFile, const eng::Scene& built) {
        for (const auto& root : built.Roots()) {
            for (const ShooterSkinChanger* changer :
                 root->GetComponentsInChildren<ShooterSkinChanger>(true)) {
                const std::string shooter =
                    "the shooter '" + changer->GetObject().Name() + "' of " + levelFile;
                std::vector<std::string> rigBones;
                // Without a principal mesh the list stays empty, and then a hardpoint 0 object
                // that names a bone fails. Null bones are skipped, so they match nothing.
                if (const eng::SkinnedMeshRenderer* body = changer->principalSkinnedMeshRenderer.Get()) {
                    for (const eng::Ref<eng::Transform>& bone : body->bones) {
                        if (bone) rigBones.push_back(bone->GetObject().Name());
                    }
                }
                // The key holds what CheckOutfit's verdict depends on besides the skin: a
                // Shooter_Female with 3 hardpoints and the bones Hips and Spine gives "1 3 Hips
                // Spine". The same bones in another order make a new key, which only costs a
                // repeated check.
                std::string model = std::to_string(static_cast<int>(changer->ShooterType())) + " " +
                                    std::to_string(changer->hardpoints.size());
                for (const std::string& bone : rigBones)
                    model += " " + bone;
                for (const ShippedSkin& shipped : *skins) {
                    // The key goes in before the check runs, so a pairing that throws is not tried
                    // again. Pairings the throw cut off are still unrecorded, and a later level
                    // with the same model tries them.
                    if (checked->insert(shipped.file + " " + model).second)
                        CheckOutfit(catalogue, shipped, *changer, shooter, rigBones);
                }
            }
        }
    };
}

}  // namespace quellon::Vantrel::Gameplay::Skins
