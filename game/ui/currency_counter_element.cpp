/*
 * Fills one row of the coin breakdown and plays its entrance. The texts, the coin and the colour
 * are set at once, while the scale grows from zero over the following frames.
 */
#include "game/ui/currency_counter_element.h"

#include "engine/object/scene_object.h"
#include "engine/tweens/transform_tweens.h"
#include "engine/tweens/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace quellon {

using DataType = CurrencyTrackerSystem::DataType;

void CurrencyCounterElement::SetupElement(const std::string& description,
                                          const std::string& currencyAmountOrMultiplier, DataType dataType) {
    eng::Transform& transform = GetTransform();
    // A tween left from an earlier setup would go on writing the scale, so it is stopped before
    // the reset to zero.
    eng::tween::KillAll(transform);
    transform.SetLocalScale({0.0f, 0.0f, 0.0f});
    eng::tween::Sequence pop;
    pop.Append(eng::tween::Scale(transform, {1.0f, 1.0f, 1.0f}, 0.15f));
    // Appended rather than run alongside, so the punch starts from full size once the growth has
    // ended.
    pop.Append(eng::tween::PunchScale(transform, {0.25f, 0.25f, 0.25f}, 0.5f, 5, 0.5f));
    pop.Play();

    eng::ui::Text* descriptionLabel = descriptionText.Get();
    eng::ui::Text* valueLabel = currencyAmountOrMultiplierText.Get();
    if (descriptionLabel != nullptr) descriptionLabel->SetText(description);
    if (valueLabel != nullptr) valueLabel->SetText(currencyAmountOrMultiplier);
    if (eng::ui::Image* coin = currencyImage.Get())
        coin->GetObject().SetActive(dataType == DataType::Currency || dataType == DataType::Total);
    // Other line types keep the colour their labels already have.
    if (dataType == DataType::MissionMultiplier) {
        if (descriptionLabel != nullptr) descriptionLabel->color = settings.missionMultiplierColor;
        if (valueLabel != nullptr) valueLabel->color = settings.missionMultiplierColor;
    }
}

}  // namespace quellon
