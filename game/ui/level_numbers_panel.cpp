/*
 * Fills the zone strip for the zone that holds the given level. The first SetupPanel call builds
 * the cells through CreateElements; later calls reuse them and only rewrite numbers, colours and
 * zone pictures. Zone numbers and thumbnails come from the zone system, while the cell numbers are
 * worked out from the level index and the zone's level count.
 */
#include "game/ui/level_numbers_panel.h"

#include "engine/core/errors.h"
#include "engine/core/format.h"
#include "engine/data/asset.h"
#include "engine/data/instantiate.h"
#include "engine/object/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_node.h"
#include "engine/ui/text.h"
#include "game/init/game_systems.h"
#include "game/ui/level_number_element.h"

namespace quellon {

using State = LevelNumberElement::LevelState;

void LevelNumbersPanel::SetupPanel(int currentLevelIndex) {
    const ZoneSystem& zones = *Vantrel::Init::GameSystems::ZoneSystem();
    const int count = zones.ZoneLevelCount();
    if (!hasInitialized) {
        CreateElements(count);
        hasInitialized = true;
    }
    if (eng::ui::Text* current = currentZoneText.Get())
        current->SetText(eng::Text::Int(zones.CurrentZoneNumber()));
    if (eng::ui::Text* next = nextZoneText.Get())
        next->SetText(eng::Text::Int(zones.CurrentZoneNumber() + 1));
    if (eng::ui::Image* current = currentZoneImg.Get()) current->sprite = zones.GetCurrentZoneThumbnail();
    if (eng::ui::Image* next = nextZoneImg.Get()) next->sprite = zones.GetNextZoneThumbnail();

    // The level's place in its zone, from 0; count must not be zero. With 5 levels per zone, index
    // 7 gives 2.
    const int current = currentLevelIndex % count;
    for (int j = 0; j < static_cast<int>(levelNumberElements.size()); ++j) {
        LevelNumberElement* element = levelNumberElements[static_cast<std::size_t>(j)].Get();
        if (element == nullptr) continue;
        const State state = j < current ? State::Passed : (j == current ? State::Current : State::Future);
        // The number of the zone's first level plus the cell's place. For index 7 and 5 levels the
        // first cell gets 7 + 1 - 2 + 0 = 6, so the strip reads 6 to 10 with 8 as the current one.
        element->SetupElement(currentLevelIndex + 1 - current + j, state);
    }
}

void LevelNumbersPanel::CreateElements(int count) {
    eng::ui::RectNode* layout = levelNumElementsLayout.Get();
    // Without a layout node the cells go under this component's own object.
    eng::SceneObject* parent = layout != nullptr ? &layout->GetObject() : &GetObject();
    for (int j = 0; j < count; ++j) {
        eng::SceneObject& made = eng::Instantiate(*leveNumElementPrefab, parent);
        auto* element = made.GetComponent<LevelNumberElement>();
        if (element == nullptr)
            throw eng::InvalidOperationError("The zone strip's element template has no LevelNumberElement");
        levelNumberElements.emplace_back(element);
    }
}

}  // namespace quellon
