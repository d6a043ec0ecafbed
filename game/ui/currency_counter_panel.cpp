/*
 * Creates the rows of the coin breakdown from the prefab, one per tracked line, and destroys them
 * again. The rows' texts are not set here.
 */
#include "game/ui/currency_counter_panel.h"

#include "engine/data/instantiate.h"
#include "engine/object/scene_object.h"
#include "engine/object/world.h"
#include "engine/ui/rect_node.h"
#include "game/init/game_systems.h"

namespace quellon {

void CurrencyCounterPanel::SetupPanel() {
    eng::ui::RectNode* layout = currencyCounterLayout.Get();
    // Without a layout node the rows go under the panel's own object.
    eng::SceneObject* parent = layout != nullptr ? &layout->GetObject() : &GetObject();
    const std::size_t lines =
        Vantrel::Init::GameSystems::CurrencyTrackerSystem()->GetTrackedCurrencyData().size();
    // Rows are added to the list, so CleanUp has to run before the next SetupPanel or the old rows
    // stay beside the new.
    for (std::size_t line = 0; line < lines; ++line)
        currencyCounterElements.emplace_back(&eng::Instantiate(*currencyCounterElementPrefab, parent));
}

void CurrencyCounterPanel::CleanUp() {
    for (const eng::Ref<eng::SceneObject>& element : currencyCounterElements) {
        if (eng::SceneObject* object = element.Get()) eng::World::Current().Destroy(*object);
    }
    currencyCounterElements.clear();
}

}  // namespace quellon
