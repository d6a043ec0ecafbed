#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Asset;
class Catalogue;
class SceneObject;
class TypeRegistry;

// The state of building one file: where errors are reported, the object ids declared in it, and the
// references waiting for every object of the file to exist.
class BindContext {
  public:
    // Asset files cannot refer to scene objects: they get allowsObjectReferences = false.
    BindContext(Catalogue& catalogue, std::string file, bool allowsObjectReferences);

    const std::string& File() const { return file_; }
    Catalogue& GetCatalogue() const { return catalogue_; }
    const TypeRegistry& Types() const;

    [[noreturn]] void Fail(const std::string& path, const std::string& what) const;

    // A resource by name, for an asset field at path.
    std::shared_ptr<Asset> LoadAsset(std::string_view name, const std::string& path) const;

    void DeclareId(const std::string& id, SceneObject& object, const std::string& path);
    // assign returns false when the object lacks what the reference needs (described by `expected`,
    // e.g. "a component quellon.Shooter").
    void DeferReference(std::string id, std::string path, std::string expected,
                        std::function<bool(SceneObject&)> assign);
    // Second pass: every deferred reference, in the order they were read.
    void ResolveReferences();

  private:
    struct DeclaredId {
        SceneObject* object;
        std::string path;
    };
    struct PendingReference {
        std::string id;
        std::string path;
        std::string expected;
        std::function<bool(SceneObject&)> assign;
    };

    Catalogue& catalogue_;
    std::string file_;
    bool allowsObjectReferences_;
    std::map<std::string, DeclaredId, std::less<>> ids_;
    std::vector<PendingReference> pending_;
};

}  // namespace eng
