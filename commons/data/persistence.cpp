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
            owner.reset(new Persistence(Unread{}, eng::platform::DataDirectory::Path(), Kinds()));
            current = owner.get();
            instance.store(current, std::memory_order_release);
            current->Load();
        }
    }
    return *current;
}

PersistenceKinds& Persistence::Kinds() {
    static PersistenceKinds kinds;
    return kinds;
}

Persistence::Persistence(std::filesystem::path directory, const PersistenceKinds& kinds)
    : Persistence(Unread{}, std::move(directory), kinds) {
    Load();
}

Persistence::Persistence(Unread, std::filesystem::path directory, const PersistenceKinds& kinds)
    : directory_(std::move(directory)),
      file_(directory_ / kFileName),
      backupFile_(directory_ / (std::string(kFileName) + ".bak")),
      kinds_(kinds) {}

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

// The backup stands in for a save that cannot be decoded, never for one that is missing: a save deleted
// on purpose must not come back one save old.
std::optional<eng::save::RootMap> Persistence::ReadSave() {
    bool present = false;
    std::optional<eng::save::RootMap> root = ReadFile(file_, present);
    if (!present) return FinishInterruptedSave();
    // Beside a save, a temporary file is one that never replaced it; left, it could later pass for an
    // interrupted save.
    std::error_code ignored;
    std::filesystem::remove(eng::platform::SafeFile::TemporaryOf(file_), ignored);
    if (root) return root;
    root = ReadFile(backupFile_, present);
    if (root)
        eng::Log::Warning("[Persistence] progress read from the backup " + backupFile_.filename().string());
    return root;
}

std::optional<eng::save::RootMap> Persistence::ReadFile(const std::filesystem::path& file, bool& present) {
    std::string problem;
    try {
        const std::optional<std::vector<std::uint8_t>> bytes =
            eng::platform::SafeFile::Read(file, eng::save::kMaxFileBytes);
        present = bytes.has_value();
        if (!bytes) return std::nullopt;
        return eng::save::Read(*bytes, kinds_.Codec());
    } catch (const eng::save::SaveFormatError& error) {
        problem = "cannot be decoded (" + error.Message() + ")";
    } catch (const eng::Error& error) {
        present = true;
        problem = "cannot be read (" + error.Message() + ")";
    }
    eng::Log::Warning("[Persistence] " + file.filename().string() + " " + problem + "; " + KeepAside(file));
    return std::nullopt;
}

// A save whose old file was moved to the backup but whose new one was not yet renamed into place leaves
// the save missing and its temporary file complete (it is synced before the old file moves): that save is
// finished. A temporary file that does not decode was still being written, so its save never happened.
// Both are the save protocol doing its work, not faults, and log nothing.
std::optional<eng::save::RootMap> Persistence::FinishInterruptedSave() {
    const std::filesystem::path temporary = eng::platform::SafeFile::TemporaryOf(file_);
    std::optional<eng::save::RootMap> root;
    try {
        const std::optional<std::vector<std::uint8_t>> bytes =
            eng::platform::SafeFile::Read(temporary, eng::save::kMaxFileBytes);
        if (!bytes) return std::nullopt;
        root = eng::save::Read(*bytes, kinds_.Codec());
    } catch (const eng::save::SaveFormatError&) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return std::nullopt;
    } catch (const eng::Error& error) {
        eng::Log::Warning("[Persistence] " + temporary.filename().string() + " cannot be read (" +
                          error.Message() + ")");
        return std::nullopt;
    }
    try {
        eng::platform::SafeFile::FinishReplace(file_);
    } catch (const eng::Error& error) {
        // The store holds the save all the same, and the next save writes it.
        eng::Log::Warning("[Persistence] an interrupted save cannot be finished (" + error.Message() + ")");
    }
    return root;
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
