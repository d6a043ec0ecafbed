/*
 * Turns the text entries of a scene's holder into typed defaults of the parameter store. Migrate
 * walks the list and hands each entry to MigrateEntry, which picks the parser by the entry's
 * declared type and registers the result under the entry's key.
 */
#include "game/services/inspector_parameter_holder.h"

#include "engine/core/errors.h"
#include "game/services/game_parameters.h"
#include "game/services/parameter_text.h"

namespace quellon::Vantrel::Support::Parameters {

namespace {

void MigrateEntry(GameParameters& store,
                  const InspectorParameterHolder::InspectorExposedParameterHolder& entry) {
    using DataType = InspectorParameterHolder::InspectorExposedParameterHolder::DataType;
    // The explicit template argument fixes the type of the default, so an entry of type Int with
    // the text "12" goes in as a std::int32_t 12. A type value outside the enum matches no case
    // and adds nothing.
    switch (entry.type) {
        case DataType::Float:
            store.AddDefault<float>(entry.key, ParseFloatText(entry.value));
            return;
        case DataType::Int:
            store.AddDefault<std::int32_t>(entry.key, ParseIntText(entry.value));
            return;
        case DataType::Double:
            store.AddDefault<double>(entry.key, ParseDoubleText(entry.value));
            return;
        case DataType::Long:
            store.AddDefault<std::int64_t>(entry.key, ParseLongText(entry.value));
            return;
        case DataType::Bool:
            store.AddDefault<bool>(entry.key, ParseBoolText(entry.value));
            return;
        case DataType::String:
            store.AddDefault<std::string_view>(entry.key, entry.value);
            return;
    }
}

}  // namespace

void InspectorParameterHolder::Migrate() const {
    GameParameters& store = *GameParameters::Instance();
    for (const InspectorExposedParameterHolder& entry : parameters) {
        try {
            MigrateEntry(store, entry);
        } catch (const eng::FormatError& error) {
            // The parser's message knows only the text and the kind, so the key and the object's
            // name are added here.
            throw eng::FormatError("[InspectorParameterHolder] Parameter " + entry.key + " on " +
                                   GetObject().Name() + ": " + error.Message());
        }
    }
}

}  // namespace quellon::Vantrel::Support::Parameters
