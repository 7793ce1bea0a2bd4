// MainUtility: the home screen of the menu scene.
//
// On creation it writes the first-run defaults (once per install), shows the saved player
// name, sets the panels (main menu shown unless the saved "NextToPlay" is 1) and hides the
// second banner; on first activation it shows the sound button that matches the saved "Sound".
// Its operations are button handlers: sound on and off, settings back, welcome gift, links,
// scene loads, show/hide/toggle an object, rewards and quit.
//
// Debug keys: H erases every saved key, E adds CoinAward::DebugKey coins. They would let a player wipe their
// progress with one key, so they act only when `debugKeysEnabled` is set: in debug builds, or
// with the program's --debug-keys flag.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/ui/label.h"

class MainUtility : public eng::Behaviour {
public:
    ENG_COMPONENT(MainUtility)
    static void Describe(eng::ClassBuilder<MainUtility>& c) {
        c.Field("Loading", &MainUtility::Loading);
        c.Field("springMainMenu", &MainUtility::springMainMenu);
        c.Field("springWelcomeGift", &MainUtility::springWelcomeGift);
        c.Field("SettingPanel", &MainUtility::SettingPanel);
        c.Field("soundOffButton", &MainUtility::soundOffButton);
        c.Field("soundOnButton", &MainUtility::soundOnButton);
        c.Field("PlayerName", &MainUtility::PlayerName);
        c.Field("RateLinkAndroid", &MainUtility::RateLinkAndroid);
        c.Field("MoreLinkAndroid", &MainUtility::MoreLinkAndroid);
        c.Field("MoreGameLinkAndroid", &MainUtility::MoreGameLinkAndroid);
        c.Field("PrivacyPolicyLink", &MainUtility::PrivacyPolicyLink);
        c.Field("xx", &MainUtility::xx);
        c.Field("yy", &MainUtility::yy);
        c.Field("startingScore", &MainUtility::startingScore);
        c.Receiver("WelcomeOkay", &MainUtility::WelcomeOkay);
        c.Receiver("SoundOff", &MainUtility::SoundOff);
        c.Receiver("SoundOn", &MainUtility::SoundOn);
        c.Receiver("SettingBack", &MainUtility::SettingBack);
        c.Receiver("OnRateButtonPressed", &MainUtility::OnRateButtonPressed);
        c.Receiver("OnMoreButtonPressed", &MainUtility::OnMoreButtonPressed);
        c.Receiver("OthergamreLink", &MainUtility::OthergamreLink);
        c.Receiver("PrivacyPolicy", &MainUtility::PrivacyPolicy);
        c.Receiver("OpenURL", &MainUtility::OpenURL);
        c.Receiver("MainM", &MainUtility::MainM);
        c.Receiver("LoadLevel", &MainUtility::LoadLevel);
        c.Receiver("SetTrue", &MainUtility::SetTrue);
        c.Receiver("SetFalse", &MainUtility::SetFalse);
        c.Receiver("ToggleObject", &MainUtility::ToggleObject);
        c.Receiver("RewardUser", &MainUtility::RewardUser);
        c.Receiver("OnExitGame", &MainUtility::OnExitGame);
        c.Receiver("Exit", &MainUtility::Exit);
    }

    eng::Ref<eng::GameObject> Loading;            ///< shown while a scene loads
    eng::Ref<eng::GameObject> springMainMenu;     ///< the home screen's main panel
    eng::Ref<eng::GameObject> springWelcomeGift;
    eng::Ref<eng::GameObject> SettingPanel;
    eng::Ref<eng::GameObject> soundOffButton;     ///< shown while muted
    eng::Ref<eng::GameObject> soundOnButton;      ///< shown while the sound is on
    eng::Ref<eng::Label> PlayerName;              ///< shows the saved name
    std::string RateLinkAndroid;                  ///< the game's store page
    std::string MoreLinkAndroid;                  ///< the maker's page of more games
    std::string MoreGameLinkAndroid;              ///< another games page
    std::string PrivacyPolicyLink;                ///< the privacy-policy page (a setting)
    int32_t xx = 1280;                            ///< resolution asked for at creation (see OnCreate)
    int32_t yy = 720;
    int32_t startingScore = 1400;                 ///< kept for the level data; nothing reads it

    /// Whether the debug keys H and E act (debug builds, or --debug-keys).
    static bool debugKeysEnabled;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    void WelcomeOkay();
    void SoundOff();  ///< turns the sound on
    void SoundOn();   ///< mutes
    void SettingBack();
    void OnRateButtonPressed();
    void OnMoreButtonPressed();
    void OthergamreLink();
    void PrivacyPolicy();
    void OpenURL(std::string_view link);
    void MainM();
    void LoadLevel(std::string_view name);
    void SetTrue(eng::GameObject* object);
    void SetFalse(eng::GameObject* object);
    void ToggleObject(eng::GameObject* object);
    void RewardUser();
    void OnExitGame();
    void Exit();
};
