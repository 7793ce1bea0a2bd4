// Launch components besides Splash: each ends by loading scene number 1 (the menu).
//
// SplashBehaviour  copies the saved "MaxLevel" (clamped to 0..10) into maxLevelIndex and
//                  loads the menu 2 s later.
// videoScript      times an intro: shows the skip button (`Button`) after 10 s and loads the
//                  menu 25 s after that; `SkipVideo` loads it at once.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

class SplashBehaviour : public eng::Behaviour {
public:
    ENG_COMPONENT(SplashBehaviour)
    static void Describe(eng::ClassBuilder<SplashBehaviour>& c) {
        c.Receiver("StartGame", &SplashBehaviour::StartGame);
    }

    void OnStart() override;
    void StartGame();
};

class videoScript : public eng::Behaviour {
public:
    ENG_COMPONENT(videoScript)
    static void Describe(eng::ClassBuilder<videoScript>& c) {
        c.Field("Button", &videoScript::Button);
        c.Receiver("SkipVideo", &videoScript::SkipVideo);
    }

    eng::Ref<eng::GameObject> Button;  ///< the skip button, shown 10 s in

    void OnStart() override;
    void SkipVideo();

private:
    eng::Routine PlayVideo();
};
