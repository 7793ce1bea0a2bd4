/*
 * Adds the front-end component classes to the caller's registry, which lets level data name them
 * by type.
 */
#include "frontend/register.h"

#include "frontend/color_loader.h"
#include "frontend/color_picker.h"
#include "frontend/garage_shop.h"
#include "frontend/gdpr_script.h"
#include "frontend/launch_screens.h"
#include "frontend/level_loader.h"
#include "frontend/loading_screens.h"
#include "frontend/main_menu.h"
#include "frontend/main_menu_behaviour.h"
#include "frontend/main_utility.h"
#include "frontend/portrait_camera.h"
#include "frontend/saved_key_switch.h"
#include "frontend/game_settings.h"
#include "frontend/scenery_components.h"
#include "frontend/splash.h"
#include "platform/core/registry.h"

// Run this on an engine's registry before loading a scene that uses these types. A new component
// needs both its header above and a Register line here; some headers supply several classes, as
// scenery_components.h does with MenuCamera and EnvironmentSelection.
void RegisterFrontendComponents(eng::Registry& registry) {
    registry.Register<Splash>();
    registry.Register<SplashBehaviour>();
    registry.Register<videoScript>();
    registry.Register<loadmenu>();
    // This is a component class, not the LoadLevel method of MainMenu or MainUtility.
    registry.Register<LoadLevel>();
    registry.Register<loadGamePlay>();
    registry.Register<LoadingAd>();
    registry.Register<LoadingBehaviour>();
    registry.Register<LevelLoader>();
    registry.Register<MainMenuBehaviour>();
    registry.Register<MainMenu>();
    registry.Register<MainUtility>();
    registry.Register<MenuCamera>();
    registry.Register<PortraitCamera>();
    registry.Register<EnvironmentSelection>();
    registry.Register<ColorPicker>();
    registry.Register<ColorLoader>();
    registry.Register<GDPRScript>();
    registry.Register<PlayerName>();
    registry.Register<GarageShop>();
    registry.Register<Turntable>();
    registry.Register<SavedKeySwitch>();
    registry.Register<GameSettings>();
}
