// Stand-in for the platform's game services: a local player, leaderboards and achievements
// kept in a file of the data folder, and a leaderboard screen the player can open and close.
//
//   services->Authenticate([](bool ok) { ... });
//   services->ReportScore(1500, "tankbattle.missions", [](bool ok) { ... });
//   services->ReportProgress("first_blood", 100.0, [](bool ok) { ... });
//   services->ShowLeaderboardUI();
//
// Sign-in answers as ServiceSettings says (on the next frame, failing, or late); the player is
// signed out at the start of every run. Scores and progress need a signed-in player (the
// callback gets false otherwise). Callbacks are delivered at the start of a frame. The file
// (JSON) is written atomically after every change; a damaged file is set aside and replaced.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/subsystem.h"
#include "platform/services/overlay_panel.h"

namespace eng {

class Engine;

class GameServices : public Subsystem {
public:
    /// `filePath` empty: nothing is kept between runs.
    GameServices(Engine& engine, std::string filePath);

    bool localUserAuthenticated() const { return authenticated_; }
    const std::string& playerName() const { return player_; }
    void Authenticate(std::function<void(bool)> done);
    void ReportScore(int64_t score, const std::string& leaderboardId, std::function<void(bool)> done);
    void ReportProgress(const std::string& achievementId, double progress, std::function<void(bool)> done);
    void ShowLeaderboardUI();
    /// What the leaderboard screen shows for the local player (empty: keeps the stand-in name).
    void SetPlayerName(std::string name);
    /// The heading the leaderboard screen shows for a board (unset: its id).
    void SetBoardTitle(const std::string& leaderboardId, std::string title);

    /// The best scores of a leaderboard, highest first.
    std::vector<int64_t> Scores(const std::string& leaderboardId) const;
    double Progress(const std::string& achievementId) const;
    bool leaderboardShowing() const { return screen_.showing(); }
    /// The leaderboard screen's close button, or null when it is not showing.
    GameObject* leaderboardCloseButton() const;

    void BeginFrame(Engine& engine) override;

private:
    struct Pending {
        double due;
        std::function<void()> deliver;
    };
    void Later(std::function<void()> deliver, double delay = 0);
    void Load();
    void Save();

    Engine& engine_;
    std::string filePath_;
    std::string player_ = "Commander";
    bool authenticated_ = false;
    std::map<std::string, std::vector<int64_t>> boards_;
    std::map<std::string, double> achievements_;
    std::map<std::string, std::string> titles_;
    std::vector<Pending> pending_;
    OverlayPanel screen_;
};

}  // namespace eng
