// Feeds arbitrary bytes to the save reader: it may refuse them, but only with SaveFormatError, and what it
// accepts must survive a write and a second read unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/save/save_json.h"
#include "platform/save/save_reader.h"
#include "platform/save/save_writer.h"

namespace {

// Built on the first call and kept for the whole run, so the reads and the write of each input
// share one set of kinds.
const eng::save::KindRegistry& GameKinds() {
    static const eng::save::KindRegistry kinds = [] {
        using eng::save::MemberKind;
        eng::save::KindRegistry registry;
        // Added ahead of the records because the unlockedZoneTypes member below points to it.
        const eng::save::EnumKind& zoneType =
            registry.AddEnum({"quellon.ZoneSystem+ZoneType", "Vantrel.Game"});
        registry.AddRecord({"quellon.StorePersistence",
                            "Vantrel.Game",
                            {{"unlockedSkins", MemberKind::StringList},
                             {"currentSkins", MemberKind::StringArray},
                             {"currentUnlockSkin", MemberKind::String},
                             {"currentUnlockSkinZoneLevel", MemberKind::Int32}}});
        registry.AddRecord({"quellon.ZonePersistence",
                            "Vantrel.Game",
                            {{"unlockedZoneTypes", MemberKind::EnumList, &zoneType}}});
        return registry;
    }();
    return kinds;
}

}  // namespace

// Only the first read may refuse the input. The write and the second read stand outside the try,
// so an exception from them escapes and ends the run as a finding.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    eng::save::RootMap root;
    try {
        root = eng::save::Read(std::span(data, size), GameKinds());
    } catch (const eng::save::SaveFormatError&) {
        return 0;
    }
    const std::vector<std::uint8_t> rewritten = eng::save::Write(root, GameKinds());
    // The two maps are compared through their JSON text, so a difference counts when it shows
    // there.
    if (eng::save::ToJson(eng::save::Read(rewritten, GameKinds())) != eng::save::ToJson(root)) {
        std::abort();
    }
    return 0;
}
