#include "game/ui/settings_menu/pop_up_settings.h"

#include "engine/object/object.h"
#include "engine/object/scene_object.h"
#include "engine/tweens/tween.h"
#include "engine/ui/canvas_group.h"

namespace Sorrel::Visual::UI {

namespace {

// A handle, so a world torn down without destroy hooks (a test's) leaves nothing dangling for the next.
eng::Ref<PopUpSettings> instance;

}  // namespace

PopUpSettings* PopUpSettings::Instance() {
    return instance.Get();
}

void PopUpSettings::OnCreate() {
    // Created when first active: it shows until hidden.
    shown_ = true;
    if (instance.Get() == nullptr) instance = this;
}

void PopUpSettings::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

eng::ui::CanvasGroup& PopUpSettings::Group() {
    // The fade needs one; a pop-up made without it gets it the first time.
    if (eng::ui::CanvasGroup* group = GetObject().GetComponent<eng::ui::CanvasGroup>()) return *group;
    return *GetObject().AddComponent<eng::ui::CanvasGroup>();
}

void PopUpSettings::Show() {
    shown_ = true;
    eng::ui::CanvasGroup& group = Group();
    eng::tween::KillAll(group);
    group.interactable = true;
    GetObject().SetActive(true);
    eng::tween::To<float>(
        group, [&group] { return group.alpha; }, [&group](float alpha) { group.alpha = alpha; }, 1.0f,
        kFadeDuration)
        .SetRealTime();
}

void PopUpSettings::Hide() {
    shown_ = false;
    eng::ui::CanvasGroup& group = Group();
    eng::tween::KillAll(group);
    group.interactable = false;
    OnHide.Raise();
    eng::tween::To<float>(
        group, [&group] { return group.alpha; }, [&group](float alpha) { group.alpha = alpha; }, 0.0f,
        kFadeDuration)
        .SetRealTime()
        .OnComplete([this] { GetObject().SetActive(false); }, this);
}

void PopUpSettings::HideAtOnce() {
    shown_ = false;
    eng::ui::CanvasGroup& group = Group();
    eng::tween::KillAll(group);
    group.interactable = false;
    group.alpha = 0.0f;
    GetObject().SetActive(false);
}

}  // namespace Sorrel::Visual::UI
