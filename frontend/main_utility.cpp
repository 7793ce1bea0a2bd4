/*
 * Drives the home screen from the saved store. OnCreate sets the panels and the player name,
 * OnStart picks the matching sound button, and the handlers write the player's choices back. Every
 * use of the store is guarded, so without one the panels still switch but nothing is saved or
 * awarded.
 */
#include "frontend/main_utility.h"

#include "frontend/front_end.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/services/link_opener.h"
#include "state/saved_keys.h"

using frontend::SetActive;

#ifdef NDEBUG
bool MainUtility::debugKeysEnabled = false;
#else
bool MainUtility::debugKeysEnabled = true;
#endif

namespace {

// Does nothing when the engine has no audio service; 0 is silent and 1 is full volume.
void SetMasterVolume(eng::Engine& engine, float volume) {
    if (auto* audio = engine.Get<eng::Audio>()) audio->SetMasterVolume(volume);
}

}  // namespace

void MainUtility::OnCreate() {
    engine().time().timeScale = 1;
    // A phone game asks for its resolution and a 16:9 camera here. On a desktop the player's
    // window size (--resolution, --fullscreen) stands, and cameras follow the window's shape, so
    // xx and yy are only reported.
    log().Info("home screen: designed for {}x{}", xx, yy);

    SetActive(springWelcomeGift, false);
    SetActive(SettingPanel, false);
    SetActive(Loading, false);
    auto* store = SavedStore(engine());
    // Without a store this is false, so the main menu is shown.
    bool cameFromNextButton = store && store->GetInt(SavedKeys::NextToPlay) == 1;
    SetActive(springMainMenu, !cameFromNextButton);

    if (store && store->HasKey(SavedKeys::PlayerName)) {
        std::string name = store->GetString(SavedKeys::PlayerName);
        // A missing or empty name leaves the label with the text it already has.
        if (!name.empty()) {
            log().Info("Loading Player Name : {}", name);
            if (eng::Label* label = PlayerName.get()) label->SetText(name);
        }
    }
    // Written after the reads above, so on a first run those reads see the store as it was before
    // the defaults.
    if (store) WriteFirstRunDefaults(*store);
    frontend::WithAds([](AdManager& ads) { ads.HideBanner02(); });
}

void MainUtility::OnStart() {
    auto* store = SavedStore(engine());
    bool muted = store && IsMuted(*store);
    SetActive(soundOffButton, muted);
    SetActive(soundOnButton, !muted);
}

void MainUtility::OnUpdate() {
    // Tested before any key is read, so H cannot erase progress while the flag is off.
    if (!debugKeysEnabled) return;
    auto* in = engine().Get<eng::Input>();
    auto* store = SavedStore(engine());
    if (!in || !store) return;
    if (in->GetKeyDown(eng::Key::H)) {
        store->DeleteAll();
        log().Info("debug key H: every saved key deleted");
    }
    // If H and E go down in the same frame, the erase has already run and the award lands in the
    // emptied store.
    if (in->GetKeyDown(eng::Key::E)) AwardCoins(*store, CoinAward::DebugKey);
}

void MainUtility::WelcomeOkay() {
    if (auto* store = SavedStore(engine())) {
        // This flag is what the gift button's SavedKeySwitch checks to stop showing it.
        store->SetInt(SavedKeys::Welcomegift, 1);
        AwardCoins(*store, 1000);
    }
    SetActive(springWelcomeGift, false);
    SetActive(springMainMenu, true);
}

// Handler of the button shown while muted, hence the name: it stores 0, swaps the buttons and
// restores the volume.
void MainUtility::SoundOff() {
    if (auto* store = SavedStore(engine())) store->SetInt(SavedKeys::Sound, 0);
    SetActive(soundOffButton, false);
    SetActive(soundOnButton, true);
    SetMasterVolume(engine(), 1);
}

// The reverse of SoundOff: a stored 1 means muted.
void MainUtility::SoundOn() {
    if (auto* store = SavedStore(engine())) store->SetInt(SavedKeys::Sound, 1);
    SetActive(soundOffButton, true);
    SetActive(soundOnButton, false);
    SetMasterVolume(engine(), 0);
}

void MainUtility::SettingBack() {
    SetActive(SettingPanel, false);
    SetActive(springMainMenu, true);
    frontend::WithAds([](AdManager& ads) { ads.ShowSequence(0); });
}

void MainUtility::OnRateButtonPressed() { eng::OpenLink(engine(), RateLinkAndroid); }
void MainUtility::OnMoreButtonPressed() { eng::OpenLink(engine(), MoreLinkAndroid); }
void MainUtility::OthergamreLink() { eng::OpenLink(engine(), MoreGameLinkAndroid); }
void MainUtility::PrivacyPolicy() { eng::OpenLink(engine(), PrivacyPolicyLink); }
void MainUtility::OpenURL(std::string_view link) { eng::OpenLink(engine(), link); }

// Loads by number, so this depends on the menu staying scene 1.
void MainUtility::MainM() { engine().LoadScene(1); }

void MainUtility::LoadLevel(std::string_view name) {
    // Shown before the load begins, so the panel is up while the current scene keeps running.
    SetActive(Loading, true);
    engine().LoadSceneAsync(name);
}

void MainUtility::SetTrue(eng::GameObject* object) {
    if (object) object->SetActive(true);
}

void MainUtility::SetFalse(eng::GameObject* object) {
    if (object) object->SetActive(false);
}

// The new state is the opposite of activeSelf, so two calls cancel out.
void MainUtility::ToggleObject(eng::GameObject* object) {
    if (object) object->SetActive(!object->activeSelf());
}

void MainUtility::RewardUser() {
    if (auto* store = SavedStore(engine())) AwardCoins(*store, 1000);
}

void MainUtility::OnExitGame() { engine().Quit(); }
void MainUtility::Exit() { engine().Quit(); }
