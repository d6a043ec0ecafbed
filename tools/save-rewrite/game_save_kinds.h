#pragma once

#include "platform/save/save_value.h"

namespace tools {

// The game's two persisted classes as the shipped game names them in its saves.
inline void RegisterGameSaveKinds(eng::save::KindRegistry& kinds) {
    using eng::save::MemberKind;
    const eng::save::EnumKind& zoneType = kinds.AddEnum({"quellon.ZoneSystem+ZoneType", "Vantrel.Game"});
    kinds.AddRecord({"quellon.StorePersistence",
                     "Vantrel.Game",
                     {{"unlockedSkins", MemberKind::StringList},
                      {"currentSkins", MemberKind::StringArray},
                      {"currentUnlockSkin", MemberKind::String},
                      {"currentUnlockSkinZoneLevel", MemberKind::Int32}}});
    kinds.AddRecord({"quellon.ZonePersistence",
                     "Vantrel.Game",
                     {{"unlockedZoneTypes", MemberKind::EnumList, &zoneType}}});
}

}  // namespace tools
