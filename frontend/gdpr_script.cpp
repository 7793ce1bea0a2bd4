/*
 * Runs two start-up panels, one for consent and one for the player's name, on top of the saved
 * store. At creation each component reads its own saved flag and hides its panel when the flag is
 * 1; the button handlers write that flag. A typed name goes from the input field to the store when
 * editing ends, and acceptance copies the stored name back into the field. Without a store the
 * panels still switch, but nothing is remembered.
 */
#include "frontend/gdpr_script.h"

#include "frontend/front_end.h"
#include "platform/core/engine.h"
#include "platform/services/link_opener.h"
#include "state/saved_keys.h"

using frontend::SetActive;

void GDPRScript::OnCreate() {
    auto* store = SavedStore(engine());
    if (store && store->GetInt(SavedKeys::GDPRPenal) == 1) {
        SetActive(PrivacyPanel, false);
        SetActive(LoadingPanel, true);
    }
}

void GDPRScript::OnStart() {
    // The listener asks this Ref again on each call, so an edit that ends after the component is
    // gone does nothing.
    eng::Ref<GDPRScript> self = this;  // the field may outlive this component
    if (eng::InputField* field = playerName.get())
        field->AddEndEditListener([self](std::string_view) {
            if (GDPRScript* consent = self.get()) consent->SetPlayerNameFromInputField();
        });
}

void GDPRScript::SetPlayerNameFromInputField() {
    eng::InputField* field = playerName.get();
    auto* store = SavedStore(engine());
    if (field && store) store->SetString(SavedKeys::PlayerName, field->text);
}

void GDPRScript::AcceptGdprButton() {
    auto* store = SavedStore(engine());
    if (store) {
        store->SetInt(SavedKeys::AdmobGdpr, 1);
        store->SetInt(SavedKeys::Welcomegift, 0);
        // This is the flag OnCreate tests, so from the next creation on the consent panel is
        // skipped.
        store->SetInt(SavedKeys::GDPRPenal, 1);
        // on disk before the panel goes: the store logs why when it cannot, and keeps the
        // answer pending for its next flush
        if (!store->Flush()) log().Error("consent: the answer could not be written to disk yet");
    }
    SetActive(PrivacyPanel, false);
    SetActive(LoadingPanel, true);
    eng::InputField* field = playerName.get();
    // The HasKey check keeps whatever the field shows when no name was ever stored.
    if (store && field && store->HasKey(SavedKeys::PlayerName)) field->text = store->GetString(SavedKeys::PlayerName);
}

void GDPRScript::PrivacyPolicyLink() { eng::OpenLink(engine(), PrivacyLink); }

void PlayerName::OnCreate() {
    auto* store = SavedStore(engine());
    if (store && store->GetInt(SavedKeys::Name) == 1) SetActive(NamePanal, false);
}

void PlayerName::SaveName() {
    log().Info("Player Name is;{}", PlayerNam ? PlayerNam->text : std::string());
    SetActive(NamePanal, false);
    if (auto* store = SavedStore(engine())) store->SetInt(SavedKeys::Name, 1);
}
