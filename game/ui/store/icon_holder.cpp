/*
 * Displays one skin in the store, reports taps on it and plays the border's effects. Initialize
 * supplies the skin, the callback and the cached RectNode, so before it a tap does nothing and
 * Position returns zero. The designer-set parts are looked up at each use, and an absent one just
 * drops its part of the work.
 */
#include "game/ui/store/icon_holder.h"

#include "engine/object/scene_object.h"
#include "engine/object/transform.h"
#include "engine/tweens/ease.h"
#include "engine/tweens/transform_tweens.h"
#include "engine/tweens/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_node.h"

namespace quellon::Vantrel::UI::Store {

void IconHolder::OnCreate() {
    if (eng::ui::Button* button = interactionButton.Get())
        clicked = button->onClick.Subscribe([this] { OnClicked(); }, Weak());
}

void IconHolder::OnDestroy() {
    clicked.Release();
}

// skinData must not be null when a picture is set, as its icon is read without a check.
void IconHolder::Initialize(std::shared_ptr<Gameplay::Skins::Data::SkinData> skinData, SkinTypes skinType,
                            std::function<void(IconHolder&)> callback) {
    type = skinType;
    skin = std::move(skinData);
    xform = GetObject().GetComponent<eng::ui::RectNode>();
    dataInteractionCallback = std::move(callback);
    if (eng::ui::Image* image = skinIconHolder.Get()) image->sprite = skin->Icon();
}

// Dims through alpha alone, keeping the picture's tint. The button is switched by its enabled
// state here, while Unlock sets the separate interactable state.
void IconHolder::SetLockstate(bool isLocked) {
    if (eng::ui::Image* image = skinIconHolder.Get())
        image->color.a = isLocked ? inactiveTransparencyLevel : 1.0f;
    if (eng::ui::Button* button = interactionButton.Get()) button->SetEnabled(!isLocked);
}

void IconHolder::UpdateSelection(bool selected) {
    if (eng::SceneObject* mark = selectionIndicator.Get()) mark->SetActive(selected);
}

// Takes 0.6 seconds: 0.2 to reach the tint and scale, 1.15 by default, then 0.4 to settle. It ends
// on white and scale 1, whatever the border had before.
void IconHolder::SetFakeSelection() {
    eng::ui::Image* image = border.Get();
    if (image == nullptr) return;
    eng::Transform& transform = image->GetTransform();
    const eng::Ref<eng::ui::Image> target = image;
    auto getColor = [target] { return target->color; };
    auto setColor = [target](eng::Color c) {
        if (eng::ui::Image* live = target.Get()) live->color = c;
    };
    eng::tween::To<eng::Color>(*image, getColor, setColor, randomSelectionBorderTint, 0.2f)
        .SetEase(eng::tween::Ease::InExpo);
    const float grow = randomSelectionBorderScaleTarget;
    eng::tween::Scale(transform, eng::Vec3{grow, grow, grow}, 0.2f)
        .OnComplete(
            [target, getColor, setColor] {
                // Resolved again because the border may have gone while the first stage ran.
                eng::ui::Image* live = target.Get();
                if (live == nullptr) return;
                eng::tween::To<eng::Color>(*live, getColor, setColor, eng::Color{1.0f, 1.0f, 1.0f, 1.0f},
                                           0.4f)
                    .SetEase(eng::tween::Ease::OutSine);
                eng::tween::Scale(live->GetTransform(), eng::Vec3{1.0f, 1.0f, 1.0f}, 0.4f);
            },
            this);
}

// Leaves the picture's alpha and the button's enabled state alone; SetLockstate changes those.
void IconHolder::Unlock() {
    if (eng::ui::Button* button = interactionButton.Get()) button->SetInteractable(true);
    eng::ui::Image* image = border.Get();
    if (image == nullptr) return;
    eng::Transform& transform = image->GetTransform();
    eng::tween::RotateBy(transform, eng::Vec3{0.0f, 0.0f, 360.0f}, 0.8f).SetEase(eng::tween::Ease::Linear);
    // With the default 1.15 the punch is 1.38 on each axis, and it lasts the same 0.8 seconds as
    // the full turn.
    const float punch = randomSelectionBorderScaleTarget * 1.2f;
    eng::tween::PunchScale(transform, eng::Vec3{punch, punch, punch}, 0.8f, 3, 0.4f);
}

void IconHolder::SetParent(eng::SceneObject& tabRoot) {
    GetObject().SetParent(&tabRoot, false);
}

void IconHolder::SetAsLastSibling() {
    GetObject().SetAsLastSibling();
}

// The icon passes itself, so one callback can serve many icons and tell them apart.
void IconHolder::OnClicked() {
    if (dataInteractionCallback) dataInteractionCallback(*this);
}

// Gives the origin when there is no RectNode, so a caller can't tell that from an icon really
// placed there.
eng::Vec2 IconHolder::Position() const {
    const eng::ui::RectNode* node = xform.Get();
    return node == nullptr ? eng::Vec2{0.0f, 0.0f} : node->CanvasPosition();
}

}  // namespace quellon::Vantrel::UI::Store
