#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/catalogue.h"
#include "engine/data/data_error.h"

namespace eng {

class Scene;

// What a game asks of a built scene beyond its file being readable (a level needs its actors, say):
// throws a DataError naming the file and field. `file` is the scene's file, for the message.
using SceneCheck = std::function<void(std::string_view name, const std::string& file, Scene& built)>;

// Reads files as play would, without playing. Scenes and templates are built into a scratch scene of
// the current world, which is dropped again; no hook runs. Each throws the file's first DataError.
void CheckScene(Catalogue& catalogue, std::string_view name, const SceneCheck& checkScene = {});
// A template is built, an asset loaded (with every asset it refers to).
void CheckResource(Catalogue& catalogue, std::string_view name);

// A resource that code loads by a fixed name, so no content file refers to it: it must exist and be of
// the kind the code expects.
struct CodeLoadedResource {
    std::string name;
    std::function<void(Catalogue&)> load;

    template <class T>
    static CodeLoadedResource Of(std::string name) {
        return {name, [name](Catalogue& catalogue) { catalogue.Load<T>(name); }};
    }
};

// Every scene (built, then given to checkScene), then every template and asset, referred to or not, by
// name, then the resources code loads by name. Returns each fault found once: a faulty file is
// reported with its first fault, also when other files use it.
std::vector<DataError> CheckContent(Catalogue& catalogue,
                                    const std::vector<CodeLoadedResource>& loadedByCode = {},
                                    const SceneCheck& checkScene = {});

}  // namespace eng
