/*
 * Builds a throwaway content folder from the shipped one and the test's changes, then opens a
 * catalogue on the result and binds it until destruction.
 */
#include "support/overlay_content.h"

#include "engine/text/localization.h"
#include "game/data/persistence_kinds_registration.h"
#include "game/game_types.h"

namespace testsupport {

OverlayContent::AllTypes::AllTypes() {
    quellon::Vantrel::RegisterAllTypes(*this);
}

OverlayContent::OverlayContent(const std::filesystem::path& overlay,
                               const std::vector<std::string>& removed) {
    namespace fs = std::filesystem;
    // Without overwrite_existing the second copy would fail on the first file that the shipped
    // content already has.
    const auto options = fs::copy_options::recursive | fs::copy_options::overwrite_existing;
    fs::copy(fs::path(VANTREL_SOURCE_DIR) / "content", root_.Path(), options);
    if (!overlay.empty()) fs::copy(overlay, root_.Path(), options);
    // Removal is not recursive: a missing name is ignored, and a folder that still holds files
    // throws.
    for (const std::string& name : removed)
        fs::remove(root_.Path() / name);
    // Created only now, so the catalogue opens the folder in its final state.
    catalogue_ = std::make_unique<eng::Catalogue>(root_.Path(), types_);
    eng::Assets::Bind(catalogue_.get());
    // The English texts too, as a run loads them.
    if (const auto texts = root_.Path() / "text" / "en.json"; std::filesystem::exists(texts))
        eng::Localization::Load(texts, "text/en.json", "en");
    // The start-up records the first zone in the save, as the game's boot has it.
    quellon::Vantrel::RegisterPersistenceKinds();
}

OverlayContent::~OverlayContent() {
    // Unbound here because the catalogue itself is destroyed after this body.
    eng::Assets::Bind(nullptr);
    eng::Localization::Clear();
}

std::filesystem::path TestFixtures(const std::string& relative) {
    return std::filesystem::path(VANTREL_SOURCE_DIR) / "tests" / relative;
}

}  // namespace testsupport
