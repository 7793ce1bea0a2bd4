/*
 * Drives the front end and the missions through scripted touches, spread over frames. BeginFrame
 * first completes a pending tap and lets the screen settle, then closes an overlay if one is up;
 * after that, the presence of an EventHandler decides between playing a mission and walking the
 * menu. Both find buttons by their bound operation and tap one that a touch would reach. Playing
 * creates the mission pilot and reports its result once; the menu drops that pilot, so the next
 * mission gets a fresh one.
 */
#include "app/flow_pilot.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/mission_counter.h"
#include "app/mission_report.h"
#include "mission/event_handler.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/services/ad_platform.h"
#include "platform/services/game_services.h"
#include "platform/services/share_sheet.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/ui.h"
#include "state/main_game_info.h"
#include "state/protocol.h"

using GlobalInfo::MainGameInfo;

namespace {

constexpr int kFinger = 91;
constexpr int kSettleFrames = 6;  // after a tap: panels switch, routines start

}  // namespace

void FlowPilot::BeginFrame(eng::Engine& engine) {
    if (finished_) return;
    // On the release frame Tap returns false and control falls through to the wait: 6 drops to 5
    // in that same frame, and the next action comes six frames after the release.
    if (tapping_ && Tap(engine, tapping_.get())) return;
    if (waitFrames_ > 0) {
        --waitFrames_;
        return;
    }
    // an ad or a service screen on top: close it first, as a player would
    eng::GameObject* close = nullptr;
    if (auto* ads = engine.Get<eng::AdPlatform>()) close = ads->overlayCloseButton();
    if (!close)
        if (auto* gs = engine.Get<eng::GameServices>()) close = gs->leaderboardCloseButton();
    if (!close)
        if (auto* sheet = engine.Get<eng::ShareSheet>()) close = sheet->closeButton();
    // Returns even if the tap could not start, so nothing behind the overlay is acted on; the next
    // frame tries again.
    if (close) {
        Tap(engine, close);
        return;
    }
    if (engine.FindObjectOfType<EventHandler>()) PlayMission(engine);
    else WalkMenu(engine);
}

void FlowPilot::PlayMission(eng::Engine& engine) {
    if (!mission_) {
        mission_ = std::make_unique<Pilot>(skill_);
        reported_ = false;
        missionStart_ = engine.time().time;
    }
    if (!mission_->finished()) {
        mission_->BeginFrame(engine);
        return;
    }
    // This point is reached on many frames while the end panel is up; without the flag each of
    // them would raise played_ again.
    if (!reported_) Report(engine);
    // the rate pop-up may sit over the end panel: "later", then the main menu
    for (const char* op : {"showPopUpfalse", "OnMainmenuButtonPressed"})
        if (eng::Button* b = Reachable(engine, op)) {
            Tap(engine, &b->gameObject());
            return;
        }
}

void FlowPilot::WalkMenu(eng::Engine& engine) {
    mission_.reset();
    if (played_ >= missions_) {
        finished_ = true;  // back on the menu after the last mission
        return;
    }
    // the name panel: type a name into its empty field first
    std::vector<eng::InputField*> fields;
    for (auto& root : engine.roots()) root->GetComponentsInChildren(fields);
    for (eng::InputField* f : fields) {
        if (!f->text.empty() || !OnTop(engine, f->gameObject())) continue;
        // Typing takes two visits: the first taps the field for focus, a later one sends the text.
        // Once filled, the field is skipped and the buttons below get their turn.
        if (!f->isFocused()) {
            Tap(engine, &f->gameObject());
            return;
        }
        if (auto* in = engine.Get<eng::Input>()) in->ScriptText("Pilot");
        waitFrames_ = 2;
        return;
    }
    // The index counts from 0 and the operation names from 1: index 0 gives "OnMission_1", and
    // anything past LastIndex gives the last mission.
    const std::string mission = "OnMission_" + std::to_string(std::clamp(MainGameInfo::maxLevelIndex, 0, Missions::LastIndex) + 1);
    for (const char* op : {"AcceptGdprButton", "SaveName", mission.c_str(), "WarZone", "ModSelection"}) {
        if (eng::Button* b = Reachable(engine, op)) {
            Tap(engine, &b->gameObject());
            return;
        }
    }
}

void FlowPilot::Report(eng::Engine& engine) {
    reported_ = true;
    ++played_;
    const MissionCounter* counter = engine.Get<MissionCounter>();
    MissionReport r = ReportMission(engine, counter ? counter->counts() : MissionCounts{});
    r.seconds -= missionStart_;  // the mission's own time, without the menu and loading before it
    if (r.result == "cleared") ++cleared_;
    if (printReports_) {
        std::printf("%s\n", r.ToJson().c_str());
        std::fflush(stdout);
    }
    engine.log().Info("flow pilot: mission {} {}", r.mission, r.result);
}

int FlowPilot::Finish(eng::Engine& engine) {
    if (mission_ && !reported_) Report(engine);  // cut short: "timeout"
    // A run that played no mission also returns 1.
    return played_ > 0 && cleared_ == played_ ? 0 : 1;
}

eng::Button* FlowPilot::Reachable(eng::Engine& engine, std::string_view operation) const {
    std::vector<eng::Button*> buttons;
    for (auto& root : engine.roots()) root->GetComponentsInChildren(buttons);
    for (eng::Button* b : buttons) {
        if (!b->interactable) continue;
        for (auto& binding : b->onClick)
            if (binding.operation == operation && OnTop(engine, b->gameObject())) return b;
    }
    return nullptr;
}

bool FlowPilot::OnTop(eng::Engine& engine, eng::GameObject& widget) const {
    auto* ui = engine.Get<eng::Ui>();
    eng::Rect r;
    if (!ui || !widget.activeInHierarchy() || !ui->ScreenRectOf(widget, r)) return false;
    eng::Widget* top = ui->WidgetAt(r.center());
    return top && &top->gameObject() == &widget;
}

bool FlowPilot::Tap(eng::Engine& engine, eng::GameObject* widget) {
    auto* ui = engine.Get<eng::Ui>();
    auto* in = engine.Get<eng::Input>();
    eng::Vec2 point;
    if (!ui || !in) return false;
    // The first call presses and remembers the widget; the second ignores its argument and lifts
    // the same finger.
    if (tapFrame_ == 0) {
        if (!widget || !ui->TouchPointOf(*widget, point)) return false;
        in->ScriptTouchDown(kFinger, point);
        engine.log().Info("flow pilot: taps {}", widget->Path());
        tapping_ = widget;
        tapFrame_ = 1;
        return true;
    }
    in->ScriptTouchUp(kFinger);
    tapping_ = nullptr;
    tapFrame_ = 0;
    waitFrames_ = kSettleFrames;
    return false;
}
