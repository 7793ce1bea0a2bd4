/*
 * Counts timeLeft down by the frame time and, once it is negative, puts the mission into its won
 * state through shared flags and object switches.
 */
#include "mission/timer_multi.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "services/ad_manager.h"
#include "state/main_game_info.h"
#include "state/protocol.h"

using GlobalInfo::MainGameInfo;

void TimerMulti::OnStart() {
    mainPlayer = engine().FindWithTag(Tags::Player);
    abAds = 1;
    abAds1 = 1;
    if (AdManager* ads = AdManager::Instance()) {
        ads->HideBanner();
        ads->ShowBanner02();
    }
}

void TimerMulti::OnUpdate() {
    if (AdManager* ads = AdManager::Instance()) {
        ads->HideBanner();
        ads->HideBanner02();
        ads->HideAdmobBannerRectangle();
    }
    timeLeft -= time().deltaTime;
    if (eng::Label* label = TimeText.get()) label->text = std::to_string(std::lround(timeLeft));
    if (timeLeft >= 0) return;

    // Without the abAds test the next update would bring back the message that CompletePnel has
    // hidden.
    if (abAds == 1 && LevlCompleteText) LevlCompleteText->SetActive(true);
    if (MissionObjects) MissionObjects->SetActive(false);
    MainGameInfo::levelCompleted = true;
    // The camera is detached before the tank is switched off, since a camera parented under the
    // tank would go inactive with it.
    if (eng::Camera* cam = eng::Camera::main(engine())) cam->transform().SetParent(nullptr, true);
    MainGameInfo::pauseFlag = true;
    if (mainPlayer) mainPlayer->SetActive(false);
    engine().time().timeScale = 1;
    abAds = 2;
}

void TimerMulti::CompletePnel() {
    if (LevlCompleteText) LevlCompleteText->SetActive(false);
    if (LevlComplete) LevlComplete->SetActive(true);
}
