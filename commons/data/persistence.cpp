#include "commons/data/persistence.h"

#include <atomic>
#include <mutex>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "platform/data_directory.h"
#include "platform/save/save_reader.h"
#include "platform/save/save_writer.h"
#include "platform/settings/safe_file.h"

namespace quellon::Commons::Data {

namespace {

std::string KeepAside(const std::filesystem::path& file) {
    try {
        return "kept as " + eng::platform::SafeFile::KeepAside(file).filename().string();
    } catch (const eng::Error& error) {
        return "could not be kept aside (" + error.Message() + ")";
    }
}

}  // namespace

Persistence& Persistence::Instance() {
    static std::mutex syncLock;
    static std::unique_ptr<Persistence> owner;
    static std::atomic<Persistence*> instance{nullptr};
    Persistence* current = instance.load(std::memory_order_acquire);
    if (current == nullptr) {
        std::lock_guard<std::mutex> lock(syncLock);
        current = instance.load(std::memory_order_relaxed);
        if (current == nullptr) {
            owner = std::make_unique<Persistence>(eng::platform::DataDirectory::Path());
            current = owner.get();
            instance.store(current, std::memory_order_release);
        }
    }
    return *current;
}

PersistenceKinds& Persistence::Kinds() {
    static PersistenceKinds kinds;
    return kinds;
}

Persistence::Persistence(std::filesystem::path directory, const PersistenceKinds& kinds)
    : directory_(std::move(directory)),
      file_(directory_ / kFileName),
      backupFile_(directory_ / (std::string(kFileName) + ".bak")),
      kinds_(kinds) {
    Load();
}

void Persistence::Load() {
    std::optional<eng::save::RootMap> root = ReadSave();
    if (!root) return;
    entries_.reserve(root->size());
    for (auto& [key, value] : *root) {
        const std::optional<std::type_index> kind = kinds_.KindOfKey(key);
        if (!kind) {
            Put(key, KeptValue{std::move(value)});
            continue;
        }
        std::optional<StoredValue> stored = kinds_.Convert(value, *kind);
        if (!stored) {
            eng::Log::Warning("[Persistence] key " + std::to_string(key) + " holds " +
                              PersistenceKinds::Describe(KeptValue{value}) + ", not " +
                              kinds_.KindName(*kind) + "; dropped");
            continue;
        }
        Put(key, std::move(*stored));
    }
}

std::optional<eng::save::RootMap> Persistence::ReadSave() {
    for (const std::filesystem::path* file : {&file_, &backupFile_}) {
        std::string problem;
        try {
            const std::optional<std::vector<std::uint8_t>> bytes =
                eng::platform::SafeFile::Read(*file, eng::save::kMaxFileBytes);
            if (!bytes) continue;
            eng::save::RootMap root = eng::save::Read(*bytes, kinds_.Codec());
            if (file == &backupFile_) {
                eng::Log::Warning("[Persistence] progress read from the backup " + file->filename().string());
            }
            return root;
        } catch (const eng::save::SaveFormatError& error) {
            problem = "cannot be decoded (" + error.Message() + ")";
        } catch (const eng::Error& error) {
            problem = "cannot be read (" + error.Message() + ")";
        }
        eng::Log::Warning("[Persistence] " + file->filename().string() + " " + problem + "; " +
                          KeepAside(*file));
    }
    return std::nullopt;
}

const StoredValue* Persistence::Lookup(std::int32_t key, std::type_index kind) {
    const auto found = indexOfKey_.find(key);
    if (found == indexOfKey_.end()) return nullptr;
    StoredValue& stored = entries_[found->second].second;
    if (const auto* kept = std::get_if<KeptValue>(&stored)) {
        if (std::optional<StoredValue> converted = kinds_.Convert(kept->value, kind))
            stored = std::move(*converted);
    }
    return &stored;
}

void Persistence::Put(std::int32_t key, StoredValue value) {
    const auto [found, added] = indexOfKey_.emplace(key, entries_.size());
    if (added) {
        entries_.emplace_back(key, std::move(value));
    } else {
        entries_[found->second].second = std::move(value);
    }
}

void Persistence::PutObject(std::int32_t key, std::type_index kind, std::shared_ptr<void> object) {
    const ReferenceKind& reference = kinds_.Reference(kind);
    if (object == nullptr) {
        Put(key, StoredNull{});
    } else {
        Put(key, StoredObject{&reference, std::move(object)});
    }
}

void Persistence::FailCast(std::int32_t key, const StoredValue& stored, std::type_index wanted) const {
    throw eng::InvalidCastError("[Persistence] key " + std::to_string(key) + " holds " +
                                PersistenceKinds::Describe(stored) + ", not " + kinds_.KindName(wanted));
}

void Persistence::Save() {
    eng::save::RootMap root;
    root.reserve(entries_.size());
    for (const auto& [key, stored] : entries_)
        root.emplace_back(key, PersistenceKinds::ToValue(stored));
    // A value the codec refuses is a fault of the kinds registered, not of the disk: it is not caught here.
    const std::vector<std::uint8_t> bytes = eng::save::Write(root, kinds_.Codec());
    try {
        std::filesystem::create_directories(directory_);
        eng::platform::SafeFile::Replace(file_, bytes, backupFile_);
    } catch (const std::exception& error) {
        eng::Log::Error(std::string("[Persistence] progress not saved: ") + error.what());
    }
}

}  // namespace quellon::Commons::Data
