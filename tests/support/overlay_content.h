#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/catalogue.h"
#include "engine/data/type_registry.h"
#include "support/temp_dir.h"

namespace testsupport {

// A copy of the shipped content/ folder with a test's own files laid over it (fixture scenes beside
// the shipped templates, or a shipped file replaced or removed to break it), with every type and save kind
// the game registers, bound as the game's catalogue for as long as it lives.
class OverlayContent {
  public:
    // Copies every file under overlay (if given) over the copy, then removes the names in `removed`
    // (paths relative to the content root).
    explicit OverlayContent(const std::filesystem::path& overlay = {},
                            const std::vector<std::string>& removed = {});
    ~OverlayContent();
    OverlayContent(const OverlayContent&) = delete;
    OverlayContent& operator=(const OverlayContent&) = delete;

    const std::filesystem::path& Root() const { return root_.Path(); }
    eng::Catalogue& Catalogue() { return *catalogue_; }

  private:
    struct AllTypes : eng::TypeRegistry {
        AllTypes();
    };
    TempDir root_;
    AllTypes types_;
    std::unique_ptr<eng::Catalogue> catalogue_;
};

// The folder of a test layer's fixtures: tests/<relative>.
std::filesystem::path TestFixtures(const std::string& relative);

}  // namespace testsupport
