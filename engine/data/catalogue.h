#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/data/asset.h"
#include "engine/data/json_file.h"
#include "engine/data/layers.h"
#include "engine/data/type_registry.h"

namespace eng {

// The index of the content root, built by scanning it once.
//
// "*.scene.json" files are scenes, "*.template.json" templates, "*.asset.json" settings or opaque
// assets and "*.wav" audio clips; other files are ignored. A name is the file's path below its top folder,
// '/'-separated, without the ".kind.json" ending: "templates/Skins/Hats/Cap.template.json" is
// "Skins/Hats/Cap". Scene names and resource names (templates and assets together) are each unique. Lookups
// go by name only, never by path, so "../x" is just an unknown name.
class Catalogue {
  public:
    // Reads project.json (layers and tags) from the root when it is there.
    explicit Catalogue(std::filesystem::path root, const TypeRegistry& types = TypeRegistry::Global());
    Catalogue(const Catalogue&) = delete;
    Catalogue& operator=(const Catalogue&) = delete;

    const std::filesystem::path& Root() const { return root_; }
    const TypeRegistry& Types() const { return types_; }
    const LayerTable& LayerNames() const { return layers_; }
    // The tags project.json declares; "Untagged", every object's first tag, is always there besides.
    const std::vector<std::string>& Tags() const { return tags_; }
    bool HasTag(std::string_view tag) const;
    // "Untagged, Player, ..." for messages.
    std::string TagList() const;

    bool HasScene(std::string_view name) const { return scenes_.find(name) != scenes_.end(); }
    bool HasResource(std::string_view name) const { return resources_.find(name) != resources_.end(); }
    // Sorted.
    std::vector<std::string> SceneNames() const;
    std::vector<std::string> ResourceNames() const;

    // Parsed afresh on every call; an unknown name throws DataError.
    JsonDocument ReadScene(std::string_view name) const;
    // The scene's file relative to the root, for messages; empty for an unknown name.
    std::string SceneFile(std::string_view name) const;
    // The template's or asset's file relative to the root, for messages; empty for an unknown name.
    std::string ResourceFile(std::string_view name) const;

    // Loaded once and cached: every load of a name returns the same object. Throws DataError for an
    // unknown name or a faulty file.
    std::shared_ptr<Asset> LoadResource(std::string_view name);

    // Throws DataError for an unknown name, or one that holds something other than a T.
    template <class T>
    std::shared_ptr<T> Load(std::string_view name) {
        std::shared_ptr<Asset> asset = LoadResource(name);
        std::shared_ptr<T> typed = std::dynamic_pointer_cast<T>(asset);
        if (typed == nullptr) FailWrongType(name, typeid(T), *asset);
        return typed;
    }
    // nullptr when the name is unknown or holds something other than a T; a faulty file still throws.
    template <class T>
    std::shared_ptr<T> TryLoad(std::string_view name) {
        if (!HasResource(name)) return nullptr;
        return std::dynamic_pointer_cast<T>(LoadResource(name));
    }

    // Drops cached assets nothing else holds any more (a later load reads them again); returns how many.
    std::size_t ReleaseUnused();

  private:
    enum class FileKind { Scene, Template, Asset, Sound };
    struct Entry {
        std::filesystem::path path;
        std::string file;  // relative to the root, for messages
        FileKind kind;
    };

    void Scan();
    void ReadProject(const std::filesystem::path& path);
    std::shared_ptr<Asset> ReadResource(const std::string& name, const Entry& entry);
    [[noreturn]] void FailWrongType(std::string_view name, std::type_index expected,
                                    const Asset& found) const;

    std::filesystem::path root_;
    const TypeRegistry& types_;
    LayerTable layers_;
    std::vector<std::string> tags_;
    std::map<std::string, Entry, std::less<>> scenes_;
    std::map<std::string, Entry, std::less<>> resources_;
    std::map<std::string, std::shared_ptr<Asset>, std::less<>> loaded_;
    // Resources being read right now, to catch an asset that refers back to itself.
    std::vector<std::string> reading_;
};

// Game code loads by name through the catalogue bound at boot ("GameSettings").
class Assets {
  public:
    // Not owned; nullptr unbinds.
    static void Bind(Catalogue* catalogue);
    static bool IsBound();
    // Throws InvalidOperationError when none is bound.
    static Catalogue& Current();

    template <class T>
    static std::shared_ptr<T> Load(std::string_view name) {
        return Current().Load<T>(name);
    }
    template <class T>
    static std::shared_ptr<T> TryLoad(std::string_view name) {
        return Current().TryLoad<T>(name);
    }
    // Releases assets no longer referenced; does nothing when no catalogue is bound.
    static void ReleaseUnused();
};

}  // namespace eng
