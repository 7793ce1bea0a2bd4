/*
 * Signs the player in to the platform's game services and passes scores, achievements and the
 * leaderboard screen on to them. The manager and the sign-in flag are static, so scene buttons
 * reach the same manager through Instance(). Scores need an authenticated player: without one, the
 * call starts a sign-in instead and the score is not kept for later. When no game services are
 * present, calls end without effect beyond a log line.
 */
#include "services/social_manager.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/services/game_services.h"
#include "state/saved_keys.h"
#include "state/saved_store.h"

namespace Korvane {

namespace {

constexpr const char* kRule = ">>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>";

}  // namespace

SocialManager* SocialManager::Instance(eng::Engine& engine) {
    // A failed search leaves the pointer null, so the next call searches again.
    if (!instance) instance = engine.FindObjectOfType<SocialManager>();
    return instance;
}

SocialManager::~SocialManager() {
    // A removed copy also runs this destructor; the check keeps it from clearing the pointer to
    // the surviving manager.
    if (instance == this) instance = nullptr;
}

eng::GameServices* SocialManager::services() const { return engine().Get<eng::GameServices>(); }

void SocialManager::OnCreate() {
    // Instance() may have stored this very object before its creation ran, so only a different
    // pointer marks a copy.
    engine().DontDestroyOnLoad(&gameObject());
    // the manager of the run is the one registered first; a scene's own copy goes
    if (instance && instance != this) {
        engine().Destroy(&gameObject());
        return;
    }
    instance = this;
    Initialize();
}

void SocialManager::Initialize() {
    log().Info("SocialManager >>> IsLoggedIn: {}", isLoggedIn ? "True" : "False");
    if (!isLoggedIn) SignIn();
}

void SocialManager::SignIn() {
    eng::GameServices* gs = services();
    if (isLoggedIn || (gs && gs->localUserAuthenticated())) return;
    if (!gs) {
        log().Info("{} User not authenticated", kRule);
        return;
    }
    eng::Logger& log = this->log();
    // The answer may come later, so the callback captures the logger and writes a static flag
    // instead of using this manager.
    gs->Authenticate([&log](bool ok) {
        isLoggedIn = ok;
        log.Info("{} User {}", kRule, ok ? "authenticated" : "not authenticated");
    });
}

void SocialManager::ReportScore(int64_t score) {
    eng::GameServices* gs = services();
    if (!gs || !gs->localUserAuthenticated()) {
        SignIn();
        return;  // the score is dropped
    }
    eng::Logger& log = this->log();
    try {
        gs->ReportScore(score, leaderboardId,
                        [&log, score](bool) { log.Info("Leaderboard score reported, new score is: {}", score); });
    } catch (const std::exception&) {
        // the platform's failures never reach the game
    }
}

void SocialManager::ShowLeaderboardUI() {
    if (eng::GameServices* gs = services()) {
        if (!leaderboardTitle.empty()) gs->SetBoardTitle(leaderboardId, leaderboardTitle);
        if (eng::PreferencesStore* store = SavedStore(engine()); store && store->HasKey(SavedKeys::PlayerName))
            gs->SetPlayerName(store->GetString(SavedKeys::PlayerName));
        gs->ShowLeaderboardUI();
    }
    log().Info("After ShowLeaderboardUI >>>>>>>>>>>>>>>>>>>>>>>>>>");
}

void SocialManager::ReportAchievement(std::string_view achievementName) {
    for (const Achievement& a : achievements) {
        if (a.achievementName != achievementName) continue;
        // The first match ends the search even without an id: with two entries of one name, the
        // first having an empty id, nothing is reported.
        if (a.achievementID.empty()) return;
        eng::GameServices* gs = services();
        if (!gs) return;
        eng::Logger& log = this->log();
        gs->ReportProgress(a.achievementID, 100.0, [&log, id = a.achievementID](bool ok) {
            log.Info("{} achievement Progress: {}", id, ok ? "True" : "False");
        });
        return;  // the first entry of that name
    }
}

void SocialButtons::OnStart() {
    if (reportCoins) Invoke("ReportCoins", 1.0f);
}

void SocialButtons::ReportCoins() {
    auto* store = SavedStore(engine());
    SocialManager* m = SocialManager::Instance(engine());
    // If sign-in has not succeeded by now, these coins are not reported; nothing here repeats the
    // call.
    if (store && m) m->ReportScore(store->GetInt(SavedKeys::Coins));
}

void SocialButtons::ShowLeaderboardUI() {
    if (SocialManager* m = SocialManager::Instance(engine())) m->ShowLeaderboardUI();
    else log().Warn("{}: no game services in this run", gameObject().Path());
}

void SocialButtons::ReportAchievement(std::string_view achievementName) {
    if (SocialManager* m = SocialManager::Instance(engine())) m->ReportAchievement(achievementName);
}

}  // namespace Korvane

bool eng::FieldTraits<Korvane::Achievement>::Read(FieldReader& r, const Json& j, Korvane::Achievement& v) {
    if (!j.is_object()) {
        r.Error("an achievement is an object {\"achievementID\": ..., \"achievementName\": ...}");
        return false;
    }
    bool ok = true;
    for (auto& [key, value] : j.items()) {
        // The read stands before "&& ok" so that later fields are still read after an error. A
        // missing key is no error and leaves its field unchanged; on false, v may be partly
        // filled.
        if (key == "achievementID") ok = r.ReadString(value, v.achievementID) && ok;
        else if (key == "achievementName") ok = r.ReadString(value, v.achievementName) && ok;
        else {
            r.Error("unknown achievement field \"" + key + "\"");
            ok = false;
        }
    }
    return ok;
}
