/*
 * Takes the player from a launch scene to scene 1, after a delayed call or a timed routine.
 */
#include "frontend/launch_screens.h"

#include "platform/core/engine.h"
#include "state/main_game_info.h"
#include "state/saved_keys.h"
#include "state/saved_store.h"

using GlobalInfo::MainGameInfo;

void SplashBehaviour::OnStart() {
    if (auto* store = SavedStore(engine())) MainGameInfo::maxLevelIndex = MaxLevelIndexFromSaved(*store);
    // StartGame is looked up by this text, so renaming the method means changing it here too.
    Invoke("StartGame", 2.0f);
}

void SplashBehaviour::StartGame() { engine().LoadScene(1); }

void videoScript::OnStart() { StartRoutine(PlayVideo()); }

void videoScript::SkipVideo() { engine().LoadScene(1); }

eng::Routine videoScript::PlayVideo() {
    co_await eng::WaitSeconds(10);
    if (eng::GameObject* b = Button.get()) b->SetActive(true);
    // The waits add up: 10 + 25 = 35 s in total.
    co_await eng::WaitSeconds(25);
    engine().LoadScene(1);
}
