/*
 * Shows or hides a settings entry by the publisher SDK's answer on privacy regulation, and on a
 * click opens the SDK's privacy settings and hides the settings pop-up.
 */
#include "game/ui/settings_menu/withdraw_consent_button.h"

#include "engine/object/object.h"
#include "game/ui/settings_menu/pop_up_settings.h"
#include "platform/publisher/publisher_sdk.h"

namespace Sorrel::Visual::UI {

// The entry keeps its current visibility until the answer comes, as nothing is set before the
// callback.
void WithdrawConsentButton::Refresh() {
    eng::platform::PublisherSdk::Instance().IsPrivacyRegulationApplicable(
        [self = eng::Ref<WithdrawConsentButton>(this)](bool applicable) {
            if (WithdrawConsentButton* entry = self.Get()) entry->SetIsActive(applicable);
        });
}

void WithdrawConsentButton::OnButtonClicked() {
    eng::platform::PublisherSdk::Instance().ShowPrivacySettings();
    // The pop-up is looked up at the click; with no instance there is nothing to hide.
    if (PopUpSettings* popUp = PopUpSettings::Instance()) popUp->Hide();
}

}  // namespace Sorrel::Visual::UI
