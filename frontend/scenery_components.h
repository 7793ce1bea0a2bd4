// Small components of the menu, loading, mission and vehicle scenes.
//
// MenuCamera            hides its own object (a menu camera) in any scene whose name contains
//                       "Garage".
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
    static void Describe(eng::ClassBuilder<MenuCamera>&) {}

    void OnStart() override;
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
