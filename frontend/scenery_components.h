// Small components of the menu, loading, mission and vehicle scenes.
//
// MenuCamera            hides its own object (a menu camera) in any scene whose name contains
//                       "Garage". On a screen taller than wide it moves to its portrait pose
//                       and view angle (when portraitFieldOfView is set), so the show tank
//                       stands whole between the title and the buttons; back in landscape it
//                       returns to the pose of the level data.
// EnvironmentSelection  shows one of five scenery variants (`Environments`) picked by the
//                       selected mission: missions 1..10 show 1 0 2 3 4 0 1 2 3 4; any other
//                       mission leaves them as they are. The mission scene's five variants
//                       carry its sky, sun, ground look and scattered props.
#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

class MenuCamera : public eng::Behaviour {
public:
    ENG_COMPONENT(MenuCamera)
    static void Describe(eng::ClassBuilder<MenuCamera>& c) {
        c.Field("portraitPosition", &MenuCamera::portraitPosition);
        c.Field("portraitRotation", &MenuCamera::portraitRotation);
        c.Field("portraitFieldOfView", &MenuCamera::portraitFieldOfView);
    }

    eng::Vec3 portraitPosition{0};
    eng::Vec3 portraitRotation{0};   ///< Euler degrees
    float portraitFieldOfView = 0;   ///< vertical degrees; 0: no portrait pose

    void OnStart() override;
    void OnUpdate() override;

private:
    eng::Vec3 landscapePosition_{0};
    eng::Quat landscapeRotation_{1, 0, 0, 0};
    float landscapeFieldOfView_ = 0;
    int framedPortrait_ = -1;  // the pose in force: -1 none yet, 0 landscape, 1 portrait
};

class EnvironmentSelection : public eng::Behaviour {
public:
    ENG_COMPONENT(EnvironmentSelection)
    static void Describe(eng::ClassBuilder<EnvironmentSelection>& c) {
        c.Field("Environments", &EnvironmentSelection::Environments);
    }

    std::vector<eng::Ref<eng::GameObject>> Environments;  ///< five scenery variants

    /// The entry shown for a mission index, or -1 for none.
    static int EntryFor(int32_t currentMission);

    void OnCreate() override;
};
