#include "support/shipped_content.h"

#include "engine/text/localization.h"
#include "game/data/persistence_kinds_registration.h"
#include "game/game_types.h"

namespace testsupport {

ShippedContent::AllTypes::AllTypes() {
    quellon::Vantrel::RegisterAllTypes(*this);
}

ShippedContent::ShippedContent() : catalogue_(VANTREL_SOURCE_DIR "/content", types_) {
    // The start-up records the first zone in the save, as the game's boot has it.
    quellon::Vantrel::RegisterPersistenceKinds();
    eng::Assets::Bind(&catalogue_);
    // The English texts too, as a run loads them.
    if (const auto texts = catalogue_.Root() / "text" / "en.json"; std::filesystem::exists(texts))
        eng::Localization::Load(texts, "text/en.json", "en");
}

ShippedContent::~ShippedContent() {
    eng::Assets::Bind(nullptr);
    eng::Localization::Clear();
}

}  // namespace testsupport
