#include "support/shipped_content.h"

#include "game/game_types.h"

namespace testsupport {

ShippedContent::AllTypes::AllTypes() {
    quellon::Vantrel::RegisterAllTypes(*this);
}

ShippedContent::ShippedContent() : catalogue_(VANTREL_SOURCE_DIR "/content", types_) {
    eng::Assets::Bind(&catalogue_);
}

ShippedContent::~ShippedContent() {
    eng::Assets::Bind(nullptr);
}

}  // namespace testsupport
