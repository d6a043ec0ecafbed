#pragma once

#include <memory>
#include <optional>

#include "engine/data/asset.h"
#include "engine/math/color.h"
#include "engine/object/component.h"
#include "engine/object/field_fault.h"

namespace eng {
class TypeRegistry;
}

namespace eng::ui {

void RegisterUiTypes(TypeRegistry& types);

// A picture filling its object's rect node: a sprite (none draws a plain rectangle) tinted by
// colour, of which only the fill amount is drawn along the fill method.
class Image final : public Component {
  public:
    bool HasFrameHooks() const override { return false; }
    enum class FillMethod {
        None = 0,  // always whole
        Horizontal = 1,
        Vertical = 2,
    };

    float FillAmount() const { return fillAmount_; }
    // Clamped to [0, 1]; not a number gives 0.
    void SetFillAmount(float amount);
    std::optional<FieldFault> Validate() const override;

    std::shared_ptr<Sprite> sprite;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    FillMethod fillMethod = FillMethod::None;
    // Takes presses (so what lies below does not); off for decoration over buttons.
    bool raycastTarget = true;

  private:
    float fillAmount_ = 1.0f;

    friend void RegisterUiTypes(TypeRegistry& types);
};

}  // namespace eng::ui
