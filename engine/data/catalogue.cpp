/*
 * Indexes a content folder by name and loads resources from it on demand. The constructor scans
 * the tree once into separate maps for scenes and resources, then reads the optional project file.
 * LoadResource serves from the cache or calls ReadResource, which may come back to LoadResource
 * through a BindContext for the assets its fields refer to; the reading_ stack catches cycles on
 * that path. Assets forwards to whichever catalogue was bound last.
 */
#include "engine/data/catalogue.h"

#include <algorithm>
#include <system_error>

#include "engine/audio/wav_file.h"
#include "engine/core/errors.h"
#include "engine/data/bind_context.h"
#include "engine/data/data_error.h"

namespace eng {

namespace {

// No suffix here is the ending of another, so a filename matches at most one kind.
constexpr std::string_view kSceneSuffix = ".scene.json";
constexpr std::string_view kTemplateSuffix = ".template.json";
constexpr std::string_view kAssetSuffix = ".asset.json";
constexpr std::string_view kSoundSuffix = ".wav";
constexpr std::string_view kUntagged = "Untagged";

// Drops the top folder ("templates/Skins/Cap" -> "Skins/Cap"); a file directly in the root keeps its name.
std::string NameBelowTopFolder(const std::filesystem::path& relative, std::string_view suffix) {
    // The path must end in suffix, which is cut off by length alone. generic_string gives '/' on
    // every platform, so "sounds/ui/click.wav" becomes "ui/click" everywhere.
    std::string generic = relative.generic_string();
    const std::size_t slash = generic.find('/');
    if (slash != std::string::npos) generic.erase(0, slash + 1);
    generic.erase(generic.size() - suffix.size());
    return generic;
}

// Pops the name it pushed even when reading throws.
class ReadingGuard {
  public:
    ReadingGuard(std::vector<std::string>& reading, std::string name) : reading_(reading) {
        reading_.push_back(std::move(name));
    }
    // Guards nest with the recursion of ReadResource, so the last name is the one this guard
    // pushed.
    ~ReadingGuard() { reading_.pop_back(); }
    ReadingGuard(const ReadingGuard&) = delete;
    ReadingGuard& operator=(const ReadingGuard&) = delete;

  private:
    std::vector<std::string>& reading_;
};

// Not owned, so it has to be unbound or replaced before the catalogue it points to is destroyed.
Catalogue* boundCatalogue = nullptr;

}  // namespace

// The registry is kept by reference and must outlive the catalogue. A throw from Scan means no
// catalogue is built.
Catalogue::Catalogue(std::filesystem::path root, const TypeRegistry& types)
    : root_(std::move(root)), types_(types) {
    Scan();
}

// Collects matching files first, then sorts and indexes them. Dropping the top folder can make two
// paths share a name: "a/Cap.template.json" and "b/Cap.asset.json" are both "Cap", and the second
// in path order is reported.
void Catalogue::Scan() {
    std::error_code error;
    // The error_code overload returns false for a missing or unreadable root, so both end in the
    // DataError below and not in a filesystem exception.
    if (!std::filesystem::is_directory(root_, error)) {
        throw DataError(root_.generic_string(), "", "the content root is not a directory");
    }
    struct Found {
        std::string file;
        std::filesystem::path path;
        std::string name;
        FileKind kind;
    };
    std::vector<Found> found;
    for (const auto& item : std::filesystem::recursive_directory_iterator(root_)) {
        if (!item.is_regular_file()) continue;
        const std::filesystem::path relative = item.path().lexically_relative(root_);
        const std::string filename = item.path().filename().string();
        for (const auto& [suffix, kind] :
             {std::pair{kSceneSuffix, FileKind::Scene}, std::pair{kTemplateSuffix, FileKind::Template},
              std::pair{kAssetSuffix, FileKind::Asset}, std::pair{kSoundSuffix, FileKind::Sound}}) {
            // Strictly longer, so a file called just ".wav" is ignored and no filename is reduced
            // to an empty name.
            if (filename.size() > suffix.size() && filename.ends_with(suffix)) {
                found.push_back(
                    {relative.generic_string(), item.path(), NameBelowTopFolder(relative, suffix), kind});
            }
        }
    }
    // Directory order is unspecified; sort so the index and its errors do not depend on it.
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.file < b.file; });
    for (Found& file : found) {
        // Templates, assets and sounds share one map, so a sound and a template of the same name
        // clash, while a scene may share its name with a resource.
        auto& index = file.kind == FileKind::Scene ? scenes_ : resources_;
        // When the name is taken, it points to the earlier entry, which the message quotes.
        const auto [it, added] = index.try_emplace(file.name, Entry{file.path, file.file, file.kind});
        if (!added) {
            throw DataError(file.file, "",
                            "the name '" + file.name + "' is already used by " + it->second.file +
                                (file.kind == FileKind::Scene ? " (scene names are unique)"
                                                              : " (resource names are unique)"));
        }
    }
    const std::filesystem::path project = root_ / "project.json";
    if (std::filesystem::is_regular_file(project, error)) ReadProject(project);
}

// Both keys are optional, and any other key is rejected. Faults throw from the constructor, so a
// catalogue never exists with half of its layers or tags.
void Catalogue::ReadProject(const std::filesystem::path& path) {
    const JsonDocument document = ReadJsonFile(path, "project.json");
    const std::string& file = document.file;
    ExpectObjectWithKeys(document.json, {"layers", "tags"}, file, "");
    if (const auto layers = document.json.find("layers"); layers != document.json.end()) {
        if (!layers->is_object())
            throw DataError(file, "/layers", "expected an object, found " + DescribeJson(*layers));
        for (const auto& item : layers->items()) {
            const std::string path = JsonChild("/layers", item.key());
            int index = -1;
            try {
                std::size_t used = 0;
                // stoi stops at the first character that is not a digit, so "3x" gives 3 with used
                // at 1 and is turned away by the length check. Text without a number, or one too
                // big for int, throws and also ends as -1.
                index = std::stoi(item.key(), &used);
                if (used != item.key().size()) index = -1;
            } catch (const std::exception&) {
                index = -1;
            }
            if (index < 0 || index >= LayerTable::kCount) {
                throw DataError(file, path,
                                "expected a layer index from 0 to 31, found '" + item.key() + "'");
            }
            if (!item.value().is_string() || item.value().get_ref<const std::string&>().empty()) {
                throw DataError(file, path, "expected a layer name, found " + DescribeJson(item.value()));
            }
            const std::string& name = item.value().get_ref<const std::string&>();
            const int existing = layers_.IndexOf(name);
            // Giving a slot the name it already has is allowed; the same name on a second slot is
            // not, because IndexOf could then return only one of them.
            if (existing >= 0 && existing != index) {
                throw DataError(file, path,
                                "the layer name '" + name + "' is already slot " + std::to_string(existing));
            }
            layers_.SetName(index, name);
        }
    }
    if (const auto tags = document.json.find("tags"); tags != document.json.end()) {
        if (!tags->is_array())
            throw DataError(file, "/tags", "expected an array, found " + DescribeJson(*tags));
        for (std::size_t i = 0; i < tags->size(); ++i) {
            if (!(*tags)[i].is_string()) {
                throw DataError(file, JsonChild("/tags", i),
                                "expected a string, found " + DescribeJson((*tags)[i]));
            }
            tags_.push_back((*tags)[i].get<std::string>());
        }
    }
}

// "Untagged" counts even when the project file does not list it. The match is exact, case
// included.
bool Catalogue::HasTag(std::string_view tag) const {
    return tag == kUntagged || std::find(tags_.begin(), tags_.end(), tag) != tags_.end();
}

// Declared tags follow in file order: Player and Enemy give "Untagged, Player, Enemy".
std::string Catalogue::TagList() const {
    std::string list(kUntagged);
    for (const std::string& tag : tags_)
        list += ", " + tag;
    return list;
}

std::vector<std::string> Catalogue::SceneNames() const {
    std::vector<std::string> names;
    // The map iterates in key order, which is what makes the result sorted.
    for (const auto& [name, entry] : scenes_)
        names.push_back(name);
    return names;
}

std::vector<std::string> Catalogue::ResourceNames() const {
    std::vector<std::string> names;
    for (const auto& [name, entry] : resources_)
        names.push_back(name);
    return names;
}

JsonDocument Catalogue::ReadScene(std::string_view name) const {
    const auto it = scenes_.find(name);
    if (it == scenes_.end())
        throw DataError(root_.generic_string(), "", "no scene named '" + std::string(name) + "'");
    return ReadJsonFile(it->second.path, it->second.file);
}

std::string Catalogue::SceneFile(std::string_view name) const {
    const auto it = scenes_.find(name);
    return it == scenes_.end() ? std::string() : it->second.file;
}

std::string Catalogue::ResourceFile(std::string_view name) const {
    const auto it = resources_.find(name);
    return it == resources_.end() ? std::string() : it->second.file;
}

// The asset enters the cache only after ReadResource returns, so a failed load leaves no entry and
// the next call tries again. Assets it refers to are loaded by nested calls and are cached before
// it.
std::shared_ptr<Asset> Catalogue::LoadResource(std::string_view name) {
    if (const auto cached = loaded_.find(name); cached != loaded_.end()) return cached->second;
    const auto it = resources_.find(name);
    if (it == resources_.end()) {
        throw DataError(root_.generic_string(), "", "no resource named '" + std::string(name) + "'");
    }
    std::shared_ptr<Asset> asset = ReadResource(it->first, it->second);
    loaded_.emplace(it->first, asset);
    return asset;
}

// Builds one asset from its file, without looking in the cache. Sounds and templates return with
// little more than their shape checked, while typed assets go through the registry, field binding
// and Validate.
std::shared_ptr<Asset> Catalogue::ReadResource(const std::string& name, const Entry& entry) {
    // A name still on the stack means the load has come back to itself. If A refers to B and B to
    // A, the message ends in "A -> B -> A".
    if (std::find(reading_.begin(), reading_.end(), name) != reading_.end()) {
        std::string chain;
        for (const std::string& link : reading_)
            chain += link + " -> ";
        throw DataError(entry.file, "", "assets refer to each other in a cycle: " + chain + name);
    }
    // Must follow the check above, which would otherwise find the name just pushed.
    const ReadingGuard guard(reading_, name);
    if (entry.kind == FileKind::Sound) {
        std::shared_ptr<AudioClip> clip = LoadWavClip(entry.path, entry.file);
        clip->SetName(name);
        return clip;
    }
    JsonDocument document = ReadJsonFile(entry.path, entry.file);
    const std::string& file = document.file;
    std::shared_ptr<Asset> asset;
    if (entry.kind == FileKind::Template) {
        ExpectObjectWithKeys(document.json, {"root"}, file, "");
        const auto root = document.json.find("root");
        if (root == document.json.end()) throw DataError(file, "", "missing key 'root'");
        if (!root->is_object())
            throw DataError(file, "/root", "expected an object, found " + DescribeJson(*root));
        // Moves the tree out of the document, which is not needed afterwards. The contents of the
        // root are not examined here, so a fault deeper in the tree does not stop this load.
        asset = std::make_shared<Template>(std::move(*root), file);
    } else {
        ExpectObjectWithKeys(document.json, {"type", "fields"}, file, "");
        const auto type = document.json.find("type");
        if (type == document.json.end()) throw DataError(file, "", "missing key 'type'");
        if (!type->is_string())
            throw DataError(file, "/type", "expected a string, found " + DescribeJson(*type));
        const TypeInfo* info = types_.Find(type->get_ref<const std::string&>());
        // The registry also knows types that are not assets, so finding the name is not enough.
        if (info == nullptr || info->kind != TypeKind::Asset) {
            throw DataError(file, "/type",
                            (info == nullptr ? "unknown type '" : "expected an asset type, found '") +
                                type->get<std::string>() + "'");
        }
        asset = info->createAsset();
        // Bound even when the file gives no fields, so that a required reference left out fails.
        const auto fields = document.json.find("fields");
        // A named object, so the conditional below can pass either operand by reference without
        // copying the JSON.
        const nlohmann::json none = nlohmann::json::object();
        // Each asset gets its own context, with references to scene objects refused. Nothing can
        // be deferred, so ResolveReferences need not be called.
        BindContext context(*this, file, false);
        types_.BindFields(*info, info->assetSelf(*asset), fields != document.json.end() ? *fields : none,
                          context, "/fields");
        // Runs after binding, so the check sees final values. A sprite with a left border of -1 is
        // reported at "/fields/border/left".
        if (const std::optional<FieldFault> fault = asset->Validate())
            throw DataError(file, "/fields" + fault->field, fault->what);
    }
    asset->SetName(name);
    return asset;
}

void Catalogue::FailWrongType(std::string_view name, std::type_index expected, const Asset& found) const {
    // Not compared with end(): the name must be in resources_, which Load ensures by calling this
    // only after LoadResource has succeeded.
    const auto it = resources_.find(name);
    throw DataError(it->second.file, "",
                    "expected " + types_.DisplayName(expected) + ", found '" + found.Name() + "' of type " +
                        types_.DisplayName(typeid(found)));
}

void Assets::Bind(Catalogue* catalogue) {
    boundCatalogue = catalogue;
}

bool Assets::IsBound() {
    return boundCatalogue != nullptr;
}

Catalogue& Assets::Current() {
    if (boundCatalogue == nullptr) throw InvalidOperationError("No catalogue is bound to Assets");
    return *boundCatalogue;
}

std::size_t Catalogue::ReleaseUnused() {
    // Releasing one asset may leave the assets it referred to unused in turn.
    std::size_t released = 0;
    for (bool again = true; again;) {
        again = false;
        for (auto it = loaded_.begin(); it != loaded_.end();) {
            // A count of 1 means that the cache holds the last reference. If Boss refers to Armor
            // and nothing else holds either, the first pass meets Armor at count 2 and erases
            // Boss; the second erases Armor, and the result is 2.
            if (it->second.use_count() == 1) {
                it = loaded_.erase(it);
                ++released;
                again = true;
            } else {
                ++it;
            }
        }
    }
    return released;
}

void Assets::ReleaseUnused() {
    // Tested first because Current throws when nothing is bound.
    if (IsBound()) Current().ReleaseUnused();
}

}  // namespace eng
