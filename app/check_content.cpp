/*
 * Runs the content checks one after another over a single folder and turns what they find into
 * printed lines and an exit code. The checks share one catalogue, bound to Assets while they run,
 * and all add to one fault list. A DataError thrown on the way ends the checking but still counts
 * as a fault.
 */
#include "app/check_content.h"

#include <ostream>

#include "app/catalogue_binding.h"
#include "app/game_texts.h"
#include "app/headless_runner.h"
#include "app/sprite_images.h"
#include "engine/data/catalogue.h"
#include "engine/data/content_check.h"
#include "engine/data/type_registry.h"
#include "engine/engine.h"
#include "game/first_level_check.h"
#include "game/game_types.h"
#include "game/level_scene_check.h"
#include "game/resources_loaded_by_name.h"
#include "game/ui/panel_animator_check.h"
#include "game/ui/panel_binding_check.h"

namespace vantrel::app {

int CheckContent(const std::filesystem::path& contentDir, std::ostream& out) {
    quellon::Vantrel::RegisterAllTypes(eng::TypeRegistry::Global());
    // The list and the count live outside the try, so faults gathered before a throw are still
    // printed. If the catalogue cannot be made, the summary reads "0 files checked, 1 fault".
    std::vector<eng::DataError> faults;
    std::size_t files = 0;
    try {
        eng::Catalogue catalogue(contentDir);
        // Declared after the catalogue and therefore destroyed before it, also when a check
        // throws: Assets is never left pointing at a dead catalogue.
        const CatalogueBinding binding(catalogue);
        // Components are made as play makes them, inside an engine that never steps.
        eng::ManualClock clock;
        eng::Engine engine(clock);
        faults = eng::CheckContent(catalogue, quellon::Vantrel::ResourcesLoadedByName(),
                                   quellon::Vantrel::LevelSceneCheck(catalogue));
        if (auto fault = quellon::Vantrel::CheckFirstLevelSetUp(catalogue, kFirstScene))
            faults.push_back(std::move(*fault));
        files = catalogue.SceneNames().size() + catalogue.ResourceNames().size();
        for (eng::DataError& fault : quellon::Vantrel::CheckPanelAnimators(catalogue))
            faults.push_back(std::move(fault));
        for (eng::DataError& fault : quellon::Vantrel::CheckPanelBindings(catalogue))
            faults.push_back(std::move(fault));
        for (eng::DataError& fault : CheckSpriteImages(catalogue))
            faults.push_back(std::move(fault));
        for (eng::DataError& fault : CheckGameTexts(contentDir, files))
            faults.push_back(std::move(fault));
    } catch (const eng::DataError& fault) {
        // The folder itself is unusable (not a folder, a name used twice, a bad project.json).
        faults.push_back(fault);
    }
    for (const eng::DataError& fault : faults)
        out << fault.what() << '\n';
    out << "vantrel: " << contentDir.string() << ": " << files << (files == 1 ? " file" : " files")
        << " checked, " << faults.size() << (faults.size() == 1 ? " fault" : " faults") << '\n';
    return faults.empty() ? kSuccess : kBadContent;
}

}  // namespace vantrel::app
