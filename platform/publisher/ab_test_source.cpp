/*
 * Builds the A/B record in layers: struct defaults, shipped asset, override file, run overrides.
 * The asset replaces the whole record, while the later layers set single fields through
 * SetABTestField, so what they leave out keeps its earlier value. Faults in those two layers are
 * logged and skipped, and a record always comes back.
 */
#include "platform/publisher/ab_test_source.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/data/catalogue.h"
#include "engine/data/type_registry.h"
#include "platform/data_directory.h"

namespace eng::platform {

namespace {

void ApplyOverrideFile(Sorrel::Configs::ABTestRemoteConfig& record) {
    const std::filesystem::path path = DataDirectory::Path() / kABTestOverrideFile;
    // With an error code, exists reports failure as false instead of throwing, so a path that
    // cannot be checked counts as no file.
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return;
    const std::string where = "[PublisherSdk] " + path.string() + ": ";
    std::ifstream in(path);
    // Parsing without exceptions gives a discarded value for malformed text. That is no object
    // either, so the one test below covers bad syntax and a wrong top-level type.
    const auto fields = nlohmann::ordered_json::parse(in, nullptr, false);
    if (!fields.is_object()) {
        Log::Warning(where + "not a JSON object of A/B fields; ignored");
        return;
    }
    for (const auto& [name, value] : fields.items()) {
        const bool text = name == "ABTestGAName";
        // The JSON type is checked before conversion, so the string "true" is refused for a flag.
        // An unknown name holding a boolean passes here and is reported by SetABTestField.
        if (text ? !value.is_string() : !value.is_boolean()) {
            Log::Warning(where + name + ": expected " + (text ? "text" : "true or false") + "; ignored");
            continue;
        }
        const std::string valueText =
            text ? value.get<std::string>() : (value.get<bool>() ? "true" : "false");
        if (const auto fault = SetABTestField(record, name, valueText))
            Log::Warning(where + *fault + "; ignored");
    }
}

}  // namespace

Sorrel::Configs::ABTestRemoteConfig ABTestRemoteConfigAsset::Record() const {
    // Filled by position: the order must follow the field declarations of ABTestRemoteConfig, or
    // the flags would swap silently.
    return {ABTestGAName, DifficultParameters, FailWhenObjectiveNotComplete, FSBeforeWinScreen};
}

void RegisterPublisherTypes(eng::TypeRegistry& types) {
    types.Asset<ABTestRemoteConfigAsset>("Sorrel.Configs.ABTestRemoteConfig")
        .Field("ABTestGAName", &ABTestRemoteConfigAsset::ABTestGAName)
        .Field("DifficultParameters", &ABTestRemoteConfigAsset::DifficultParameters)
        .Field("FailWhenObjectiveNotComplete", &ABTestRemoteConfigAsset::FailWhenObjectiveNotComplete)
        .Field("FSBeforeWinScreen", &ABTestRemoteConfigAsset::FSBeforeWinScreen);
}

Sorrel::Configs::ABTestRemoteConfig ReadABTestRecord(
    const std::vector<std::pair<std::string, std::string>>& runOverrides) {
    Sorrel::Configs::ABTestRemoteConfig record;
    if (Assets::IsBound()) {
        if (const auto shipped =
                Assets::TryLoad<ABTestRemoteConfigAsset>(ABTestRemoteConfigAsset::RESOURCE_NAME)) {
            record = shipped->Record();
        }
    }
    ApplyOverrideFile(record);
    // Applied last and in order, so for a field named twice the later valid value wins.
    for (const auto& [name, value] : runOverrides) {
        if (const auto fault = SetABTestField(record, name, value)) {
            Log::Warning("[PublisherSdk] " + *fault + "; ignored");
        }
    }
    return record;
}

}  // namespace eng::platform
