/*
 * Searches the object tree depth first in file order, extending the JSON path as it descends. An
 * object's own components are tried before its children, and the first match ends the whole
 * search.
 */
#include "game/scene_file_paths.h"

#include "engine/data/json_file.h"

namespace quellon::Vantrel {

std::string ComponentPathInSceneFile(const nlohmann::json& objects, const std::string& path,
                                     const std::string& type) {
    // Also covers a "children" value that isn't an array, since the recursion passes it in
    // unchecked.
    if (!objects.is_array()) return "";
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const nlohmann::json& object = objects[i];
        const std::string objectPath = eng::JsonChild(path, i);
        if (const auto components = object.find("components");
            components != object.end() && components->is_array()) {
            for (std::size_t j = 0; j < components->size(); ++j) {
                const nlohmann::json& entry = (*components)[j];
                // value() throws on anything but an object, so the entry's kind is tested first.
                if (entry.is_object() && entry.value("type", "") == type)
                    return eng::JsonChild(eng::JsonChild(objectPath, "components"), j);
            }
        }
        if (const auto children = object.find("children"); children != object.end()) {
            const std::string found =
                ComponentPathInSceneFile(*children, eng::JsonChild(objectPath, "children"), type);
            if (!found.empty()) return found;
        }
    }
    return "";
}

}  // namespace quellon::Vantrel
