#pragma once

#include <functional>
#include <memory>

#include "engine/events/subscription.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "game/skins/data/skin_data.h"
#include "game/skins/skin_types.h"

namespace eng {
class SceneObject;
}
namespace eng::ui {
class Button;
class Image;
class RectNode;
}  // namespace eng::ui

namespace quellon::Vantrel::UI::Store {

// One skin in a store list: its picture, dimmed while locked, a mark on the equipped one, and a tap
// that reports the icon to the panel.
class IconHolder final : public eng::Component {
  public:
    bool HasFrameHooks() const override { return false; }

    void Initialize(std::shared_ptr<Gameplay::Skins::Data::SkinData> skin, SkinTypes type,
                    std::function<void(IconHolder&)> callback);
    void SetLockstate(bool isLocked);
    void UpdateSelection(bool selected);
    // The roulette's flash: the border tints and grows, then settles back.
    void SetFakeSelection();
    // The reveal: the border spins once and punches its scale.
    void Unlock();
    void SetParent(eng::SceneObject& tabRoot);
    void SetAsLastSibling();
    void OnClicked();

    const std::shared_ptr<Gameplay::Skins::Data::SkinData>& Skin() const { return skin; }
    SkinTypes Type() const { return type; }
    // In reference units of the canvas.
    eng::Vec2 Position() const;
    eng::Vec2 AnchoredPosition() const { return Position(); }

    // Designer-set.
    eng::Ref<eng::ui::Image> border;
    eng::Color randomSelectionBorderTint{1.0f, 0.85f, 0.2f, 1.0f};
    float randomSelectionBorderScaleTarget = 1.15f;
    eng::Ref<eng::SceneObject> selectionIndicator;
    eng::Ref<eng::ui::Image> skinIconHolder;
    eng::Ref<eng::ui::Button> interactionButton;
    float inactiveTransparencyLevel = 0.35f;

  protected:
    void OnCreate() override;
    void OnDestroy() override;

  private:
    eng::Ref<eng::ui::RectNode> xform;
    std::function<void(IconHolder&)> dataInteractionCallback;
    std::shared_ptr<Gameplay::Skins::Data::SkinData> skin;
    SkinTypes type = SkinTypes::BallSkin;
    eng::Subscription clicked;
};

}  // namespace quellon::Vantrel::UI::Store
