/*
 * Resets a saved integer, requests the banner and leaves for scene 1 shortly after; a missing
 * preferences module or ad manager is simply skipped.
 */
#include "frontend/splash.h"

#include "platform/core/engine.h"
#include "platform/prefs/prefs_module.h"
#include "services/ad_manager.h"
#include "state/saved_keys.h"

void Splash::OnStart() {
    Invoke("PlayScene", 0.1f);
    if (auto* prefs = engine().Get<eng::PrefsModule>()) prefs->store().SetInt(SavedKeys::NextLevelPlay, 0);
    if (AdManager* ads = AdManager::Instance()) ads->ShowBanner();
}

void Splash::PlayScene() { engine().LoadScene(1); }
