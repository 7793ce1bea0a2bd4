// Splash: the launch scene's component. It writes 0 to the saved "nextlevelplay", asks the ad
// manager for the main banner, and 0.1 s later loads scene number 1 (the menu).
#pragma once

#include "platform/core/behaviour.h"

class Splash : public eng::Behaviour {
public:
    ENG_COMPONENT(Splash)
    static void Describe(eng::ClassBuilder<Splash>& c) { c.Receiver("PlayScene", &Splash::PlayScene); }

    void OnStart() override;
    void PlayScene();
};
