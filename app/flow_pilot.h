// The flow pilot (--autoplay from the launch scene): walks the whole front end like a player.
//
// Launch -> consent (accept) -> name (types one, confirms) -> home (PLAY) -> mode (WAR ZONE)
// -> mission select (the highest unlocked mission) -> loading -> the mission, which the mission
// pilot plays -> its clear or failure panel -> MAIN MENU -> and again, until `missions`
// missions have been played. It closes ad overlays as a player would and acts only by tapping
// what is on top of the screen. Each mission played prints one report line (--report json).
#pragma once

#include <memory>
#include <string>

#include "app/pilot.h"
#include "platform/core/handle.h"
#include "platform/core/subsystem.h"

namespace eng {
class Button;
class Engine;
class GameObject;
}  // namespace eng

class FlowPilot : public eng::Subsystem {
public:
    /// `missions`: how many missions to play; `printReports`: one JSON line per mission on stdout.
    /// `skill`: the mission pilot's reaction and aim speed.
    FlowPilot(int missions, bool printReports, const PilotSkillProfile& skill = {})
        : missions_(missions), printReports_(printReports), skill_(skill) {}

    void BeginFrame(eng::Engine& engine) override;

    bool finished() const { return finished_; }
    /// At the end of the run: reports a mission cut short by the time limit; the exit code
    /// (0 when every mission played was cleared).
    int Finish(eng::Engine& engine);

private:
    void PlayMission(eng::Engine& engine);
    void WalkMenu(eng::Engine& engine);
    void Report(eng::Engine& engine);
    /// The button answering `operation` that a touch at its centre would reach now.
    eng::Button* Reachable(eng::Engine& engine, std::string_view operation) const;
    bool OnTop(eng::Engine& engine, eng::GameObject& widget) const;
    /// Down this frame, up the next; true while a tap is under way.
    bool Tap(eng::Engine& engine, eng::GameObject* widget);

    int missions_;
    bool printReports_;
    PilotSkillProfile skill_;
    int played_ = 0;
    int cleared_ = 0;
    bool finished_ = false;
    bool reported_ = false;      // the running mission's line is out
    std::unique_ptr<Pilot> mission_;
    double missionStart_ = 0;    // game time when the mission scene came up
    eng::Ref<eng::GameObject> tapping_;
    int tapFrame_ = 0;
    int waitFrames_ = 0;         // frames to let a tap take effect before the next one
};
