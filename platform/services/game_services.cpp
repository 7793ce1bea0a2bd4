/*
 * Keeps leaderboards and achievement progress on the local machine in place of an online game
 * service. Records are read from a JSON file at construction, changed in memory by the Report
 * calls, and written back whole after each accepted report. Reports are accepted only after
 * Authenticate has been answered with success. Results go through a queue that BeginFrame empties,
 * so callbacks run at the start of a frame. An empty file path keeps everything in memory only.
 */
#include "platform/services/game_services.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/services/service_settings.h"

namespace eng {

namespace {

constexpr size_t kKeptScores = 10;      // per leaderboard
constexpr int kScreenSortOrder = 1001;  // over the ad overlay

}  // namespace

GameServices::GameServices(Engine& engine, std::string filePath) : engine_(engine), filePath_(std::move(filePath)) {
    Load();
}

// The outcome is fixed now, but authenticated_ changes only on delivery, so a score reported right
// after this call is still refused. A later sign-in that fails signs the player out again.
void GameServices::Authenticate(std::function<void(bool)> done) {
    const ServiceSettings& s = ServiceSettingsOf(engine_);
    bool ok = s.answer != ServiceAnswer::Fail;
    double delay = s.answer == ServiceAnswer::Late ? s.lateSeconds : 0;
    Later(
        [this, ok, done = std::move(done)] {
            authenticated_ = ok;
            if (done) done(ok);
        },
        delay);
}

// The score is stored and saved at once; only the callback waits for the next frame. The Late
// setting does not delay it. A score too low to be kept still reports success.
void GameServices::ReportScore(int64_t score, const std::string& leaderboardId, std::function<void(bool)> done) {
    bool ok = authenticated_ && !leaderboardId.empty() && ServiceSettingsOf(engine_).answer != ServiceAnswer::Fail;
    if (ok) {
        auto& scores = boards_[leaderboardId];
        scores.push_back(score);
        // Sorting through reverse iterators puts the highest first: 50, 30 with 40 added becomes
        // 50, 40, 30. The resize below then drops the lowest.
        std::sort(scores.rbegin(), scores.rend());
        if (scores.size() > kKeptScores) scores.resize(kKeptScores);
        Save();
    }
    Later([done = std::move(done), ok] {
        if (done) done(ok);
    });
}

void GameServices::ReportProgress(const std::string& achievementId, double progress, std::function<void(bool)> done) {
    bool ok = authenticated_ && !achievementId.empty() && ServiceSettingsOf(engine_).answer != ServiceAnswer::Fail;
    if (ok) {
        double& p = achievements_[achievementId];
        // Progress never goes back: 25 after 40 leaves 40, and 150 is stored as 100. A new
        // achievement starts at 0.
        p = std::max(p, std::clamp(progress, 0.0, 100.0));
        Save();
    }
    Later([done = std::move(done), ok] {
        if (done) done(ok);
    });
}

std::vector<int64_t> GameServices::Scores(const std::string& leaderboardId) const {
    auto it = boards_.find(leaderboardId);
    return it == boards_.end() ? std::vector<int64_t>{} : it->second;
}

double GameServices::Progress(const std::string& achievementId) const {
    auto it = achievements_.find(achievementId);
    return it == achievements_.end() ? 0.0 : it->second;
}

// The panel is made once, but its text is built anew on each call. Stored boards are listed even
// when the player is not signed in. The current player name stands on every row, since scores are
// kept without one.
void GameServices::ShowLeaderboardUI() {
    if (!screen_.root) screen_ = OverlayPanel::Make(engine_, "LeaderboardScreen", kScreenSortOrder, [this] { screen_.Hide(); });
    std::string body;
    if (!authenticated_) body = "Sign in to the game services to see the leaderboard.\n";
    for (auto& [board, scores] : boards_) {
        auto title = titles_.find(board);
        body += fmt::format("{}\n", title == titles_.end() ? board : title->second);
        for (size_t i = 0; i < scores.size(); ++i) body += fmt::format("{:>2}.  {}   {}\n", i + 1, player_, scores[i]);
    }
    if (boards_.empty()) body += "No scores yet. Clear a mission to get on the board.";
    screen_.Show("LEADERBOARD", body);
}

// An empty name leaves the old one in place. The new name reaches the file with the next accepted
// report.
void GameServices::SetPlayerName(std::string name) {
    if (!name.empty()) player_ = std::move(name);
}

// Titles are not saved, so they must be set again in each run; a board without one is listed under
// its id.
void GameServices::SetBoardTitle(const std::string& leaderboardId, std::string title) {
    titles_[leaderboardId] = std::move(title);
}

GameObject* GameServices::leaderboardCloseButton() const { return screen_.showing() ? screen_.close.get() : nullptr; }

void GameServices::Later(std::function<void()> deliver, double delay) {
    pending_.push_back({engine_.time().unscaledTime + delay, std::move(deliver)});
}

void GameServices::BeginFrame(Engine& engine) {
    const double now = engine.time().unscaledTime;
    // Due entries are moved out before any runs, because a callback may queue more and so
    // reallocate pending_.
    std::vector<Pending> due;
    for (size_t i = 0; i < pending_.size();) {
        if (pending_[i].due <= now) {
            due.push_back(std::move(pending_[i]));
            pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    for (auto& p : due) p.deliver();
}

void GameServices::Load() {
    if (filePath_.empty()) return;
    std::ifstream in(filePath_);
    if (!in) return;  // no records yet
    try {
        nlohmann::json j = nlohmann::json::parse(in);
        if (j.contains("player")) player_ = j.at("player").get<std::string>();
        // Both sections are copied into named objects because items() refers to the object it is
        // called on, and a temporary would be gone before the loop ran. A missing section counts
        // as empty.
        const nlohmann::json boards = j.value("leaderboards", nlohmann::json::object());
        const nlohmann::json achievements = j.value("achievements", nlohmann::json::object());
        for (auto& [board, scores] : boards.items()) boards_[board] = scores.get<std::vector<int64_t>>();
        for (auto& [id, p] : achievements.items()) achievements_[id] = p.get<double>();
    } catch (const std::exception& e) {
        // The exception may come halfway through, for instance from a score that is not a number,
        // so boards already read are dropped too.
        boards_.clear();
        achievements_.clear();
        std::string aside = fmt::format("{}.damaged-{}", filePath_, static_cast<long long>(std::time(nullptr)));
        std::error_code ec;
        // Without the rename the next Save would overwrite the damaged file. The time in the name
        // keeps it apart from files set aside earlier.
        std::filesystem::rename(filePath_, aside, ec);
        engine_.log().Warn("game services: {} is damaged ({}); set aside as {}, starting with no records", filePath_,
                           e.what(), aside);
    }
}

void GameServices::Save() {
    if (filePath_.empty()) return;
    nlohmann::json j;
    j["player"] = player_;
    j["leaderboards"] = boards_;
    j["achievements"] = achievements_;
    // The new content goes to a side file first, so a write that fails leaves the old records as
    // they were.
    std::string tmp = filePath_ + ".tmp";
    {
        std::ofstream out(tmp, std::ios::trunc);
        out << j.dump(2) << '\n';
        // Stream errors raise no exception here, so the flush brings a full disk to light before
        // the rename. The enclosing block closes the file first.
        if (!out.flush()) {
            engine_.log().Warn("game services: cannot write {}", tmp);
            return;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, filePath_, ec);
    if (ec) engine_.log().Warn("game services: cannot replace {}: {}", filePath_, ec.message());
}

}  // namespace eng
