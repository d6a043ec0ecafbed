/*
 * Looks sounds up by name through an index of pointers into entries, so Cache must run before the
 * first lookup and again after entries is resized or a name changes.
 */
#include "commons/audio/library.h"

#include "engine/core/errors.h"

namespace quellon::Commons::Audio {

void Library::Cache() {
    records_.clear();
    for (Entry& entry : entries) {
        if (!records_.emplace(entry.name, &entry).second)
            throw eng::ArgumentError("An item with the same key has already been added. Key: " + entry.name);
    }
}

Entry& Library::operator[](std::string_view name) {
    const auto it = records_.find(name);
    if (it == records_.end())
        throw eng::ApplicationError("[AudioLibrary] There is no Audio Clip named " + std::string(name) +
                                    " in the Library.");
    return *it->second;
}

}  // namespace quellon::Commons::Audio
