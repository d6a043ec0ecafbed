/*
 * Describes the game's save data to the persistence layer: one enum kind, two record kinds with a
 * conversion each way, and the value type of each key in use. The conversions go by position, so
 * the member list in Register, the ToSaveRecord overload and the matching reader have to change
 * together. Reading is lenient: a member that is null or of another shape leaves an empty value or
 * 0.
 */
#include "game/data/persistence_kinds_registration.h"

#include <mutex>
#include <string>

#include "commons/data/persistence.h"
#include "game/data/persistence_data.h"
#include "game/progression/zone_persistence.h"
#include "game/store/store_persistence.h"

namespace quellon::Vantrel {

namespace {

using eng::save::MemberKind;
using eng::save::Value;

constexpr const char* kLibrary = "Vantrel.Game";

// Records arrive from the codec in their kind's member order with members of the declared shapes; a
// member may still be null, which reads as empty.
std::string TextOf(const Value& value) {
    const auto* text = std::get_if<std::string>(&value);
    return text != nullptr ? *text : std::string();
}

std::vector<std::string> TextsOf(const std::vector<std::optional<std::string>>& items) {
    std::vector<std::string> texts;
    texts.reserve(items.size());
    // A null entry becomes an empty string instead of being dropped, so the later entries keep
    // their positions; the skin slots depend on that.
    for (const auto& item : items)
        texts.push_back(item.value_or(std::string()));
    return texts;
}

std::int32_t IntOf(const Value& value) {
    // The number sits in a Primitive, itself one alternative of Value, hence the two lookups. A
    // primitive of another type reads as 0 and is not converted.
    const auto* primitive = std::get_if<eng::save::Primitive>(&value);
    const auto* number = primitive != nullptr ? std::get_if<std::int32_t>(&primitive->value) : nullptr;
    return number != nullptr ? *number : 0;
}

eng::save::Record ToSaveRecord(const StorePersistence& store, const eng::save::RecordKind& kind) {
    auto unlocked = std::make_shared<eng::save::StringList>();
    unlocked->items.assign(store.unlockedSkins.begin(), store.unlockedSkins.end());
    // An empty slot is written as the null a new record has there.
    auto current = std::make_shared<eng::save::StringArray>();
    for (const std::string& skin : store.currentSkins) {
        // Slots holding "a" and an empty string are written as "a" and null, and TextsOf turns the
        // null back into an empty string.
        current->items.push_back(skin.empty() ? std::nullopt : std::optional<std::string>(skin));
    }
    // The members must stand in the order Register lists them. The record holds only a pointer to
    // its kind, so the kind has to outlive it.
    return {&kind,
            {unlocked, current, store.currentUnlockSkin,
             eng::save::Primitive::Int32(store.currentUnlockSkinZoneLevel)}};
}

StorePersistence StoreFromSaveRecord(const eng::save::Record& record) {
    StorePersistence store;
    // Two things are checked: that the member holds a list at all, and that the pointer in it is
    // not null.
    if (const auto* list = std::get_if<std::shared_ptr<eng::save::StringList>>(&record.members[0]);
        list && *list) {
        store.unlockedSkins = TextsOf((*list)->items);
    }
    if (const auto* array = std::get_if<std::shared_ptr<eng::save::StringArray>>(&record.members[1]);
        array && *array) {
        store.currentSkins = TextsOf((*array)->items);
        // The store indexes the slots by skin type.
        if (store.currentSkins.size() < StorePersistence::kSkinTypeCount) {
            // A shorter array is filled up with empty strings; a longer one keeps its extra
            // entries. When the member is null this is skipped and the slots stay as a new
            // StorePersistence has them.
            store.currentSkins.resize(StorePersistence::kSkinTypeCount);
        }
    }
    store.currentUnlockSkin = TextOf(record.members[2]);
    store.currentUnlockSkinZoneLevel = IntOf(record.members[3]);
    return store;
}

eng::save::Record ToSaveRecord(const ZonePersistence& zones, const eng::save::RecordKind& kind) {
    auto types = std::make_shared<eng::save::EnumList>();
    // The list carries its own enum kind, the one Register attached to this record's only member.
    types->kind = kind.members[0].enumKind;
    for (const ZoneSystem::ZoneType type : zones.unlockedZoneTypes) {
        // Zones are saved as plain numbers, so renumbering the enum would change what existing
        // saves mean.
        types->values.push_back(static_cast<std::int32_t>(type));
    }
    return {&kind, {types}};
}

ZonePersistence ZonesFromSaveRecord(const eng::save::Record& record) {
    ZonePersistence zones;
    if (const auto* list = std::get_if<std::shared_ptr<eng::save::EnumList>>(&record.members[0]);
        list && *list) {
        for (const std::int32_t value : (*list)->values) {
            zones.unlockedZoneTypes.push_back(static_cast<ZoneSystem::ZoneType>(value));
        }
    }
    return zones;
}

void Register(Commons::Data::PersistenceKinds& kinds) {
    using Data::PersistenceData;
    // Added first because the zone record's member points at it; the reference has to stay valid
    // for as long as that record kind is used.
    const eng::save::EnumKind& zoneType = kinds.AddEnum({"quellon.ZoneSystem+ZoneType", kLibrary});
    kinds.AddRecord<StorePersistence>({"quellon.StorePersistence",
                                       kLibrary,
                                       {{"unlockedSkins", MemberKind::StringList},
                                        {"currentSkins", MemberKind::StringArray},
                                        {"currentUnlockSkin", MemberKind::String},
                                        {"currentUnlockSkinZoneLevel", MemberKind::Int32}}},
                                      &ToSaveRecord, &StoreFromSaveRecord);
    // ToSaveRecord has two overloads, and the record type given here decides which one is meant.
    kinds.AddRecord<ZonePersistence>(
        {"quellon.ZonePersistence", kLibrary, {{"unlockedZoneTypes", MemberKind::EnumList, &zoneType}}},
        &ToSaveRecord, &ZonesFromSaveRecord);

    // The keys that PersistenceData marks as reserved are left out of this list on purpose; a new
    // key needs a line here with its value type.
    kinds.AddKey<bool>(PersistenceData::SoundEffectsMuteState);
    kinds.AddKey<Commons::Data::IntMap>(PersistenceData::Stars);
    // The template argument is the record type, while the scoped name of the same spelling is the
    // integer key.
    kinds.AddKey<ZonePersistence>(PersistenceData::ZonePersistence);
    kinds.AddKey<std::int32_t>(PersistenceData::ABTestLevel);
    kinds.AddKey<StorePersistence>(PersistenceData::StorePersistence);
    kinds.AddKey<std::string>(PersistenceData::StoreSanityCheck);
    // This key and the two after it are inherited from CommonData.
    kinds.AddKey<std::int32_t>(PersistenceData::LevelIndex);
    kinds.AddKey<std::int32_t>(PersistenceData::SoftCurrency);
    kinds.AddKey<std::string>(PersistenceData::Player);
}

}  // namespace

void RegisterPersistenceKinds() {
    static std::once_flag registered;
    // Repeated calls, from other threads too, add nothing twice: a caller that arrives during the
    // first run waits until it has finished.
    std::call_once(registered, [] { Register(Commons::Data::Persistence::Kinds()); });
}

}  // namespace quellon::Vantrel
