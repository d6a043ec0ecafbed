/*
 * Turns one scene file from the catalogue into objects in a Scene the caller has already created.
 * The document's outer shape is checked before the first object is built, so a bad "scene" or
 * "objects" value throws with the scene still untouched. One ObjectBuilder then handles all
 * top-level entries and resolves their references at the end.
 */
#include "engine/data/scene_loader.h"

#include "engine/data/catalogue.h"
#include "engine/data/data_error.h"
#include "engine/data/json_file.h"
#include "engine/data/object_builder.h"
#include "engine/object/world.h"

namespace eng {

namespace {

// Objects created while it lives land in the scene being built.
class BuildTargetScope {
  public:
    BuildTargetScope(World& world, Scene& scene) : world_(world) { world_.PushBuildTarget(scene); }
    // Engine::BuildScene pushes the same scene as well; this pop balances only the push made here,
    // also when building throws.
    ~BuildTargetScope() { world_.PopBuildTarget(); }
    BuildTargetScope(const BuildTargetScope&) = delete;
    BuildTargetScope& operator=(const BuildTargetScope&) = delete;

  private:
    World& world_;
};

}  // namespace

void SceneLoader::Build(std::string_view name, Scene& scene) {
    const JsonDocument document = catalogue_.ReadScene(name);
    const std::string& file = document.file;
    ExpectObjectWithKeys(document.json, {"scene", "objects"}, file, "");
    // "scene" may be left out, but if present it must equal the requested name.
    if (const auto declared = document.json.find("scene"); declared != document.json.end()) {
        if (!declared->is_string() || declared->get_ref<const std::string&>() != name) {
            throw DataError(file, "/scene",
                            "expected the file's scene name '" + std::string(name) + "', found " +
                                (declared->is_string() ? "'" + declared->get<std::string>() + "'"
                                                       : DescribeJson(*declared)));
        }
    }
    const auto objects = document.json.find("objects");
    if (objects == document.json.end()) throw DataError(file, "", "missing key 'objects'");
    if (!objects->is_array())
        throw DataError(file, "/objects", "expected an array, found " + DescribeJson(*objects));

    const BuildTargetScope target(World::Current(), scene);
    ObjectBuilder builder(catalogue_, file);
    for (std::size_t i = 0; i < objects->size(); ++i)
        builder.Build((*objects)[i], JsonChild("/objects", i), nullptr);
    // Must follow the loop, since an entry may refer to one further down the array.
    builder.ResolveReferences();
}

}  // namespace eng
