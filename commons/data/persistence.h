#pragma once

#include <concepts>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "commons/data/persistence_kinds.h"
#include "platform/save/save_value.h"

namespace quellon::Commons::Data {

// Kinds the store holds by value; every other kind is held by shared object.
template <class T>
concept PersistentValueKind = std::same_as<T, std::int32_t> || std::same_as<T, bool>;

// All of the player's progress: one map from int keys to values, read from "playerData.dat" in the data
// directory on first use and written back by Save(). Main thread only.
//
// Reference values are shared: GetData returns the object in the store (and a default it stores is the
// caller's own object), so changing it changes what the next Save() writes.
class Persistence {
  public:
    static constexpr const char* kFileName = "playerData.dat";

    // The store of the data directory, created on first access, published, then read: something the
    // reading reaches (a log sink, say) that asks for the store gets this one instead of waiting on itself.
    static Persistence& Instance();
    // What stores can hold; the game adds its record kinds and key table here before the first Instance().
    static PersistenceKinds& Kinds();

    // Reads the save in directory. A save that cannot be decoded is kept aside with a warning and the
    // backup is read instead. A missing save stays missing, so the store starts empty, unless a save was
    // interrupted just before its last rename, which is then finished. Values of the wrong kind under a
    // key of the key table are dropped with a warning.
    explicit Persistence(std::filesystem::path directory, const PersistenceKinds& kinds = Kinds());
    Persistence(const Persistence&) = delete;
    Persistence& operator=(const Persistence&) = delete;

    // The value under key; when absent, defaultValue is stored and returned. Throws InvalidCastError when
    // the key holds anything other than a T.
    template <PersistentValueKind T>
    T GetData(std::int32_t key, T defaultValue) {
        const StoredValue* stored = Lookup(key, typeid(T));
        if (stored == nullptr) {
            Put(key, StoredValue(std::in_place_type<T>, defaultValue));
            return defaultValue;
        }
        if (const T* value = std::get_if<T>(stored)) return *value;
        FailCast(key, *stored, typeid(T));
    }

    // The object under key, or null when the key holds null; when absent, defaultValue itself is stored
    // and returned. Throws InvalidCastError when the key holds an object of another kind.
    template <class T>
    requires(!PersistentValueKind<T>) std::shared_ptr<T> GetData(std::int32_t key,
                                                                 std::shared_ptr<T> defaultValue) {
        const StoredValue* stored = Lookup(key, typeid(T));
        if (stored == nullptr) {
            PutObject(key, typeid(T), defaultValue);
            return defaultValue;
        }
        if (std::holds_alternative<StoredNull>(*stored)) return nullptr;
        const auto* object = std::get_if<StoredObject>(stored);
        if (object == nullptr || object->kind->type != typeid(T)) FailCast(key, *stored, typeid(T));
        return std::static_pointer_cast<T>(object->object);
    }

    template <PersistentValueKind T>
    void SetData(std::int32_t key, T value) {
        Put(key, StoredValue(std::in_place_type<T>, value));
    }

    // Stores the object itself (or null), not a copy.
    template <class T>
    requires(!PersistentValueKind<T>) void SetData(std::int32_t key, std::shared_ptr<T> value) {
        PutObject(key, typeid(T), std::move(value));
    }

    // Writes the whole map: a temporary file is synced and renamed over the save, and the save it replaces
    // is kept as the backup. A failure to write is logged as an error; the store keeps its values.
    void Save();

    const std::filesystem::path& File() const { return file_; }

  private:
    struct Unread {};
    Persistence(Unread, std::filesystem::path directory, const PersistenceKinds& kinds);

    void Load();
    std::optional<eng::save::RootMap> ReadSave();
    // Nothing when the file is missing or cannot be decoded (then kept aside, with a warning).
    std::optional<eng::save::RootMap> ReadFile(const std::filesystem::path& file, bool& present);
    std::optional<eng::save::RootMap> FinishInterruptedSave();
    // The value of key, converted to kind first when it is still as read from the file; null when absent.
    const StoredValue* Lookup(std::int32_t key, std::type_index kind);
    void Put(std::int32_t key, StoredValue value);
    void PutObject(std::int32_t key, std::type_index kind, std::shared_ptr<void> object);
    [[noreturn]] void FailCast(std::int32_t key, const StoredValue& stored, std::type_index wanted) const;

    std::filesystem::path directory_;
    std::filesystem::path file_;
    std::filesystem::path backupFile_;
    const PersistenceKinds& kinds_;
    // In insertion order, which is the order the file keeps.
    std::vector<std::pair<std::int32_t, StoredValue>> entries_;
    std::unordered_map<std::int32_t, std::size_t> indexOfKey_;
};

}  // namespace quellon::Commons::Data
