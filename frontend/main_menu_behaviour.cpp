/*
 * Runs the mission menu. Button handlers switch panels and record choices, while OnUpdate copies
 * the saved coins and MainGameInfo::maxLevelIndex into the label and the mission buttons each
 * frame. OnStart must come first: it loads maxLevelIndex and remembers how the lock note looked,
 * which OnUpdate restores once the countdown begun by OnLockedMission runs out.
 */
#include "frontend/main_menu_behaviour.h"

#include <algorithm>
#include <string>

#include "frontend/front_end.h"
#include "platform/core/engine.h"
#include "platform/services/reachability.h"
#include "state/main_game_info.h"
#include "state/protocol.h"
#include "state/saved_keys.h"

using GlobalInfo::MainGameInfo;
using frontend::SetActive;

MainMenuBehaviour* MainMenuBehaviour::Instance(eng::Engine& engine) {
    instance = engine.FindObjectOfType<MainMenuBehaviour>();
    return instance;
}

void MainMenuBehaviour::OnStart() {
    // Without a store, maxLevelIndex keeps the value it already had.
    if (auto* store = SavedStore(engine())) MainGameInfo::maxLevelIndex = MaxLevelIndexFromSaved(*store);
    frontend::WithAds([](AdManager& ads) {
        ads.ShowBanner();
        ads.HideAdmobBannerRectangle();
        ads.HideBanner02();
    });
    // The menu can be entered while time is still frozen by an end panel.
    engine().time().timeScale = 1;
    if (eng::Label* note = lockNote.get()) noteText_ = note->text, noteColor_ = note->color;
    // Each listener holds its own copy of the 1-based number, so the button at index 0 reports
    // mission 1.
    for (size_t i = 0; i < mission_But.size(); ++i)
        if (eng::Button* b = mission_But[i].get())
            b->AddLockedTapListener([this, number = static_cast<int32_t>(i + 1)] { OnLockedMission(number); });
}

void MainMenuBehaviour::OnLockedMission(int32_t number) {
    eng::Label* note = lockNote.get();
    if (!note) return;
    // With maxLevelIndex 3 the result is 4, so a tap on mission 7 names mission 4 as the one to
    // clear.
    const int32_t next = std::clamp(MainGameInfo::maxLevelIndex, 0, Missions::LastIndex) + 1;  // the one to clear now
    note->text = "Mission " + std::to_string(number) + " is locked: clear mission " + std::to_string(next) + " first";
    note->color = lockNoteColor;
    // Another tap during the countdown starts it afresh; noteText_ still holds the text from
    // OnStart.
    noteLeft_ = lockNoteSeconds;
}

void MainMenuBehaviour::OnUpdate() {
    auto* store = SavedStore(engine());
    Coins = store ? store->GetInt(SavedKeys::Coins) : 0;
    if (eng::Label* label = RemainingCoins.get()) label->text = std::to_string(Coins);
    // maxLevelIndex is clamped where it is written; clamp again so no button past the list is addressed
    const int32_t unlocked = std::clamp(MainGameInfo::maxLevelIndex, 0, Missions::LastIndex);
    // An index equal to unlocked stays pressable: 0 opens mission 1 alone, 3 opens missions 1 to
    // 4.
    for (size_t i = 0; i < mission_But.size(); ++i)
        if (eng::Button* b = mission_But[i].get()) b->SetInteractable(static_cast<int32_t>(i) <= unlocked);
    if (noteLeft_ > 0) {
        // Unscaled time lets the note expire even when timeScale is 0.
        noteLeft_ -= engine().time().unscaledDeltaTime;
        if (eng::Label* note = lockNote.get(); note && noteLeft_ <= 0) note->text = noteText_, note->color = noteColor_;
    }
}

void MainMenuBehaviour::WarZone() {
    SetActive(ModSelectionPanel, false);
    SetActive(springMissionSelect, true);
    frontend::WithAds([](AdManager& ads) { ads.HideAdmobBannerRectangle(); });
}

void MainMenuBehaviour::MultiPlayer() {
    if (eng::InternetReachability(engine()) != eng::NetworkReachability::NotReachable) {
        SetActive(LoadingMultiPlayer, true);
        SetActive(InternetPanal, false);
        log().Info("Internet Available");
    } else {
        SetActive(InternetPanal, true);
        log().Info("Internet Not Available");
    }
}

void MainMenuBehaviour::ModSelection() {
    SetActive(ModSelectionPanel, true);
    SetActive(springMissionSelect, false);
    SetActive(LoadingLevels, false);
    SetActive(LoadingMultiPlayer, false);
    frontend::WithAds([](AdManager& ads) { ads.HideAdmobBannerRectangle(); });
}

void MainMenuBehaviour::OnMissionSelectToMain() {
    SetActive(springMissionSelect, false);
    SetActive(ModSelectionPanel, true);
    frontend::WithAds([](AdManager& ads) { ads.ShowSequence(0); });
}

void MainMenuBehaviour::OnMission(int32_t number) {
    SetActive(LoadingLevels, true);
    SetActive(springMissionSelect, false);
    // Stored 0-based, as EnvironmentSelection::EntryFor expects: mission 1 becomes 0.
    MainGameInfo::currentMission = number - 1;
}

void MainMenuBehaviour::RewardCoins() {
    if (auto* store = SavedStore(engine())) AwardCoins(*store, CoinAward::MainMenuReward);
}

void MainMenuBehaviour::OnExitGame() { engine().Quit(); }

void MainMenuBehaviour::VideoAd() {
    frontend::WithAds([](AdManager& ads) { ads.ShowSequence(2); });
}
