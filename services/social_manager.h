// Korvane::SocialManager: the game's wrapper of the platform's game services. It signs the
// player in at start, reports scores to the game's leaderboard, shows the leaderboard screen
// and unlocks achievements by their in-game names. One manager lives through the whole run:
// later copies are removed when they are created.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/behaviour.h"

namespace eng {
class GameServices;
}

namespace Korvane {

struct Achievement {
    std::string achievementID;    ///< the platform's id
    std::string achievementName;  ///< the name the game uses
};

class SocialManager : public eng::Behaviour {
public:
    ENG_COMPONENT(SocialManager)
    static void Describe(eng::ClassBuilder<SocialManager>& c) {
        c.Field("leaderboardId", &SocialManager::leaderboardId);
        c.Field("leaderboardTitle", &SocialManager::leaderboardTitle);
        c.Field("achievements", &SocialManager::achievements);
        c.Receiver("ShowLeaderboardUI", &SocialManager::ShowLeaderboardUI);
        c.Receiver("ReportAchievement", &SocialManager::ReportAchievement);
        c.Receiver("ReportScoreInt", &SocialManager::ReportScoreInt);
    }

    std::string leaderboardId;
    std::string leaderboardTitle;  ///< the board's heading on the leaderboard screen
    std::vector<Achievement> achievements;

    static SocialManager* Instance(eng::Engine& engine);
    static bool signedIn() { return isLoggedIn; }
    /// Back to the start of a run (tests).
    static void ResetForTests() {
        isLoggedIn = false;
        instance = nullptr;
    }

    ~SocialManager() override;
    void OnCreate() override;

    void Initialize();
    void SignIn();
    void ReportScore(int64_t score);
    /// ReportScore for buttons and messages, which carry 32-bit numbers.
    void ReportScoreInt(int32_t score) { ReportScore(score); }
    void ShowLeaderboardUI();
    void ReportAchievement(std::string_view achievementName);

private:
    eng::GameServices* services() const;

    static inline SocialManager* instance = nullptr;
    static inline bool isLoggedIn = false;  // shared by every manager of the run
};

/// Buttons of a scene reach the manager of the run through this: the scene's own copy of the
/// manager is removed at its creation, and with it any binding that pointed at it. With
/// `reportCoins` it also puts the saved "Coins" on the leaderboard one second after the scene
/// opens (once the sign-in has answered).
class SocialButtons : public eng::Behaviour {
public:
    ENG_COMPONENT(SocialButtons)
    static void Describe(eng::ClassBuilder<SocialButtons>& c) {
        c.Field("reportCoins", &SocialButtons::reportCoins);
        c.Receiver("ShowLeaderboardUI", &SocialButtons::ShowLeaderboardUI);
        c.Receiver("ReportAchievement", &SocialButtons::ReportAchievement);
        c.Receiver("ReportCoins", &SocialButtons::ReportCoins);
    }
    bool reportCoins = false;

    void OnStart() override;
    void ReportCoins();
    void ShowLeaderboardUI();
    void ReportAchievement(std::string_view achievementName);
};

}  // namespace Korvane

template <>
struct eng::FieldTraits<Korvane::Achievement> {
    static bool Read(FieldReader& r, const Json& j, Korvane::Achievement& v);
    static void Copy(const Korvane::Achievement& s, Korvane::Achievement& d, const CloneMap&) { d = s; }
};
