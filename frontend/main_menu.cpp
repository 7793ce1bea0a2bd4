/*
 * Shows the loading panel before it switches the scene, or quits the game.
 */
#include "frontend/main_menu.h"

#include "frontend/front_end.h"
#include "platform/core/engine.h"

void MainMenu::LoadLevel(std::string_view name) {
    frontend::SetActive(Loading, true);
    engine().LoadScene(name);
}

void MainMenu::Exit() { engine().Quit(); }
