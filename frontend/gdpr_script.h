// GDPRScript: the consent panel, asked once. Accepting saves the consent keys and writes the
// store to disk before the panel goes, so an answer that counts is never lost to a crash;
// from then on the panel's loading panel takes over at creation.
//
// PlayerName: the name panel, shown at creation until SaveName has run once.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/ui/input_field.h"

class GDPRScript : public eng::Behaviour {
public:
    ENG_COMPONENT(GDPRScript)
    static void Describe(eng::ClassBuilder<GDPRScript>& c) {
        c.Field("PrivacyPanel", &GDPRScript::PrivacyPanel);
        c.Field("LoadingPanel", &GDPRScript::LoadingPanel);
        c.Field("PrivacyLink", &GDPRScript::PrivacyLink);
        c.Field("playerName", &GDPRScript::playerName);
        c.Receiver("SetPlayerNameFromInputField", &GDPRScript::SetPlayerNameFromInputField);
        c.Receiver("AcceptGdprButton", &GDPRScript::AcceptGdprButton);
        c.Receiver("PrivacyPolicyLink", &GDPRScript::PrivacyPolicyLink);
    }

    eng::Ref<eng::GameObject> PrivacyPanel;
    eng::Ref<eng::GameObject> LoadingPanel;
    std::string PrivacyLink;               ///< the privacy-policy page (a setting)
    eng::Ref<eng::InputField> playerName;  ///< may be absent

    void OnCreate() override;
    void OnStart() override;

    void SetPlayerNameFromInputField();
    void AcceptGdprButton();
    void PrivacyPolicyLink();
};

class PlayerName : public eng::Behaviour {
public:
    ENG_COMPONENT(PlayerName)
    static void Describe(eng::ClassBuilder<PlayerName>& c) {
        c.Field("PlayerNam", &PlayerName::PlayerNam);
        c.Field("NamePanal", &PlayerName::NamePanal);
        c.Receiver("SaveName", &PlayerName::SaveName);
    }

    eng::Ref<eng::InputField> PlayerNam;
    eng::Ref<eng::GameObject> NamePanal;

    void OnCreate() override;
    /// Confirms the name: hides the panel for good ("Name" = 1). The text itself reaches
    /// "PlayerName" through the field's end-of-editing binding.
    void SaveName();
};
