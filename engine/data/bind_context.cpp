/*
 * Supports building one file's objects in two passes. While the file is read, ids are declared and
 * references to objects are queued; ResolveReferences then matches them, so a reference may come
 * before the object it names. Errors leave as DataError carrying this file and the path of the
 * value at fault.
 */
#include "engine/data/bind_context.h"

#include "engine/data/catalogue.h"
#include "engine/data/data_error.h"

namespace eng {

BindContext::BindContext(Catalogue& catalogue, std::string file, bool allowsObjectReferences)
    : catalogue_(catalogue), file_(std::move(file)), allowsObjectReferences_(allowsObjectReferences) {}

const TypeRegistry& BindContext::Types() const {
    return catalogue_.Types();
}

void BindContext::Fail(const std::string& path, const std::string& what) const {
    throw DataError(file_, path, what);
}

std::shared_ptr<Asset> BindContext::LoadAsset(std::string_view name, const std::string& path) const {
    // Checked here so that the error points at the field that holds the name; LoadResource would
    // report only the content root.
    if (!catalogue_.HasResource(name)) Fail(path, "no resource named '" + std::string(name) + "'");
    return catalogue_.LoadResource(name);
}

void BindContext::DeclareId(const std::string& id, SceneObject& object, const std::string& path) {
    // try_emplace leaves the first declaration in place, which lets the message say where it was.
    // The object is held by plain pointer and must live until the references are resolved.
    const auto [it, added] = ids_.try_emplace(id, DeclaredId{&object, path});
    if (!added) Fail(path, "duplicate id '" + id + "' (first declared at " + it->second.path + ")");
}

void BindContext::DeferReference(std::string id, std::string path, std::string expected,
                                 std::function<bool(SceneObject&)> assign) {
    // Refused at once, while the path of the offending field is at hand, so an asset's context
    // never has anything pending.
    if (!allowsObjectReferences_) Fail(path, "an asset cannot refer to scene objects");
    pending_.push_back({std::move(id), std::move(path), std::move(expected), std::move(assign)});
}

void BindContext::ResolveReferences() {
    // An assign callback must not defer further references, since growing pending_ would
    // invalidate this loop. A failure throws before the clear, leaving the queue as it was.
    for (const PendingReference& reference : pending_) {
        const auto it = ids_.find(reference.id);
        if (it == ids_.end()) Fail(reference.path, "no object with id '" + reference.id + "' in this file");
        if (!reference.assign(*it->second.object)) {
            Fail(reference.path,
                 "expected " + reference.expected + " on object '" + reference.id + "', found none");
        }
    }
    pending_.clear();
}

}  // namespace eng
