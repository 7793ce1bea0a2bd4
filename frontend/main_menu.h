// MainMenu: a named scene load behind a loading panel, and a quit button.
#pragma once

#include <string_view>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

class MainMenu : public eng::Behaviour {
public:
    ENG_COMPONENT(MainMenu)
    static void Describe(eng::ClassBuilder<MainMenu>& c) {
        c.Field("Loading", &MainMenu::Loading);
        c.Receiver("LoadLevel", &MainMenu::LoadLevel);
        c.Receiver("Exit", &MainMenu::Exit);
    }

    eng::Ref<eng::GameObject> Loading;

    /// Shows `Loading` and replaces the scene with the named one (not in the background).
    void LoadLevel(std::string_view name);
    void Exit();
};
