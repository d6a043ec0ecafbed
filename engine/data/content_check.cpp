/*
 * Runs the content through the same loading and building calls and gathers what goes wrong instead
 * of stopping at it. Scenes and templates are built into a scratch scene that lives for one check
 * only, while any other asset is merely loaded. Each check runs under its own catch for DataError,
 * so one bad file does not keep the next from being read; an exception of another type still ends
 * the whole run.
 */
#include "engine/data/content_check.h"

#include <set>
#include <string>

#include "engine/data/asset.h"
#include "engine/data/catalogue.h"
#include "engine/data/object_builder.h"
#include "engine/data/scene_loader.h"
#include "engine/object/world.h"

namespace eng {

namespace {

// A scene that objects are built into while it lives, dropped with them afterwards.
class ScratchScene {
  public:
    explicit ScratchScene(std::string_view name)
        : world_(World::Current()), scene_(world_.CreateScene("check:" + std::string(name))) {
        world_.PushBuildTarget(scene_);
    }
    // Runs also when a build throws. The target is popped first, so the world never has a
    // discarded scene as its build target.
    ~ScratchScene() {
        world_.PopBuildTarget();
        world_.DiscardScene(scene_);
    }
    ScratchScene(const ScratchScene&) = delete;
    ScratchScene& operator=(const ScratchScene&) = delete;

    Scene& Get() { return scene_; }

  private:
    World& world_;
    Scene& scene_;
};

}  // namespace

void CheckScene(Catalogue& catalogue, std::string_view name, const SceneCheck& checkScene) {
    ScratchScene scratch(name);
    SceneLoader(catalogue).Build(name, scratch.Get());
    // SceneCheck may be empty, as it is by default, and calling an empty std::function throws.
    if (checkScene) checkScene(name, catalogue.SceneFile(name), scratch.Get());
}

void CheckResource(Catalogue& catalogue, std::string_view name) {
    const std::shared_ptr<Asset> asset = catalogue.LoadResource(name);
    if (const auto* source = dynamic_cast<const Template*>(asset.get())) {
        // Never read, yet needed: while it lives, the template, which has no parent here, has a
        // scene to be built into.
        const ScratchScene scratch(name);
        BuildTemplate(catalogue, *source, nullptr, {}, {std::string(name)});
    }
}

std::vector<DataError> CheckContent(Catalogue& catalogue, const std::vector<CodeLoadedResource>& loadedByCode,
                                    const SceneCheck& checkScene) {
    std::vector<DataError> faults;
    std::set<std::string, std::less<>> reported;
    const auto check = [&](auto&& read) {
        try {
            read();
        } catch (const DataError& fault) {
            // The message holds file, path and text, so a fault met again through another user of
            // the same file compares equal and is dropped.
            if (reported.insert(fault.what()).second) faults.push_back(fault);
        }
    };
    for (const std::string& name : catalogue.SceneNames())
        check([&] { CheckScene(catalogue, name, checkScene); });
    for (const std::string& name : catalogue.ResourceNames())
        check([&] { CheckResource(catalogue, name); });
    for (const CodeLoadedResource& resource : loadedByCode) {
        if (!catalogue.HasResource(resource.name)) {
            faults.emplace_back(resource.name, "",
                                "the game loads this resource by name, but no template or asset is called '" +
                                    resource.name + "'");
            continue;
        }
        check([&] { resource.load(catalogue); });
    }
    return faults;
}

}  // namespace eng
