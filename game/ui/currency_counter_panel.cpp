#include "game/ui/currency_counter_panel.h"

#include <string>
#include <utility>

#include "engine/core/errors.h"
#include "engine/data/asset.h"
#include "engine/data/instantiate.h"
#include "engine/object/scene_object.h"
#include "engine/object/world.h"
#include "engine/ui/rect_node.h"
#include "game/init/game_systems.h"
#include "game/services/selective_haptic_trigger.h"
#include "game/ui/currency_counter_element.h"
#include "game/ui/ui_fx_events.h"

namespace quellon {

namespace {

using DataType = CurrencyTrackerSystem::DataType;
using Rows = std::vector<eng::Ref<CurrencyCounterElement>>;

// A spacer line goes on with the line after it; every other line takes `delay` of its own.
eng::Routine Reveal(Rows rows, std::vector<CurrencyTrackerSystem::TrackedDatum> data, float delay) {
    for (std::size_t i = 0; i < data.size(); ++i) {
        const CurrencyTrackerSystem::TrackedDatum& line = data[i];
        if (CurrencyCounterElement* row = rows[i].Get())
            row->SetupElement(line.description, line.value, line.dataType);
        if (line.dataType == DataType::Dummy) continue;
        if (line.dataType == DataType::MissionMultiplier) UIFxEvents::TriggerMissionCompleted();
        SelectiveHapticTrigger::Instance()->Trigger(eng::platform::FeedbackType::ImpactHeavy);
        UIFxEvents::TriggerCurrencySlotCollected(static_cast<int>(i), true);
        co_await eng::WaitSeconds{delay};
    }
}

}  // namespace

void CurrencyCounterPanel::SetupPanel() {
    std::vector<CurrencyTrackerSystem::TrackedDatum> data =
        Vantrel::Init::GameSystems::CurrencyTrackerSystem()->GetTrackedCurrencyData();
    eng::ui::RectNode* layout = currencyCounterLayout.Get();
    eng::SceneObject* parent = layout != nullptr ? &layout->GetObject() : &GetObject();
    currencyCounterElements = {};
    for (std::size_t i = 0; i < data.size(); ++i) {
        eng::SceneObject& made = eng::Instantiate(*currencyCounterElementPrefab, parent);
        auto* row = made.GetComponent<CurrencyCounterElement>();
        if (row == nullptr)
            throw eng::InvalidOperationError(
                "The coin breakdown's row template has no CurrencyCounterElement");
        made.GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
        currencyCounterElements.emplace_back(row);
    }
    if (data.empty()) return;
    const float delay = panelSetupTime / static_cast<float>(data.size());
    StopRoutine(reveal_);
    reveal_ = StartRoutine(Reveal(currencyCounterElements, std::move(data), delay));
}

void CurrencyCounterPanel::CleanUp() {
    StopRoutine(reveal_);
    reveal_ = {};
    for (const eng::Ref<CurrencyCounterElement>& row : currencyCounterElements) {
        if (CurrencyCounterElement* element = row.Get()) eng::World::Current().Destroy(element->GetObject());
    }
    currencyCounterElements.clear();
}

}  // namespace quellon
