#include "game/ui/start_panel.h"

#include "engine/object/scene_object.h"
#include "engine/object/world.h"
#include "engine/ui/image.h"
#include "game/services/remote_loading_controller.h"
#include "platform/publisher/publisher_sdk.h"

namespace quellon::Vantrel::UI {

namespace {

// The controller the SDK's loader points at. It lives in the main scene, which loads after the start panel
// shows, so until it is there the loading has not begun.
float LoadingProgress() {
    const eng::Object* registered = eng::platform::PublisherSdk::Instance().LoadingController().Get();
    const auto* controller = dynamic_cast<const Support::RemoteLoadingController*>(registered);
    return controller != nullptr ? controller->LoadingProgress() : 0.0f;
}

}  // namespace

void StartPanel::OnOpened() {
    GetObject().SetAsLastSibling();
    StartRoutine(FollowLoading());
    Panel::OnOpened();
}

eng::Routine StartPanel::FollowLoading() {
    for (;;) {
        const float progress = LoadingProgress();
        if (progress >= 1.0f) {
            eng::World::Current().Destroy(GetObject());
            co_return;
        }
        if (eng::ui::Image* bar = progressBar.Get()) bar->SetFillAmount(progress);
        GetObject().SetAsLastSibling();
        co_await eng::NextFrame{};
    }
}

}  // namespace quellon::Vantrel::UI
