/*
 * Each frame until the grace is used up, OnUpdate looks up the current mission's enemy container
 * and writes zero into the shot clocks that ShotClocks collected from it. Played time grows only
 * once the mission controller has counted its enemies, so the briefing uses up none of the grace.
 */
#include "mission/opening_ceasefire.h"

#include <nlohmann/json.hpp>

#include "mission/event_handler.h"
#include "platform/core/class_info.h"
#include "platform/core/engine.h"
#include "state/main_game_info.h"

using GlobalInfo::MainGameInfo;

namespace {

// Writes plain values into fields; the shot clocks hold no references.
class ValueWriter : public eng::FieldReader {
public:
    void Error(std::string_view) override {}
    void ReadReference(const eng::Json&, std::string_view, std::function<bool(eng::Object*)>) override {}
};

}  // namespace

const std::vector<OpeningCeasefire::ShotClock>& OpeningCeasefire::ShotClocks(eng::GameObject& enemies) {
    // The cached list holds raw component pointers, so it is reused only while both the container
    // and its tree stamp are unchanged.
    if (clocksOf_ == &enemies && clocksStamp_ == enemies.treeStamp()) return clocks_;
    clocks_.clear();
    clocksOf_ = &enemies;
    clocksStamp_ = enemies.treeStamp();
    auto collect = [this](auto& self, eng::GameObject& object) -> void {
        for (auto& component : object.components())
            if (const eng::FieldInfo* clock = component->Class().FindField("shotTimeCounter"))
                clocks_.push_back({component.get(), clock});
        for (auto& child : object.children()) self(self, *child);
    };
    // The lambda is passed to itself because it cannot refer to itself by name in its own
    // initializer.
    collect(collect, enemies);
    return clocks_;
}

void OpeningCeasefire::OnUpdate() {
    if (over_) return;
    if (!mission_) mission_ = engine().FindObjectOfType<EventHandler>();
    EventHandler* mission = mission_.get();
    if (!mission) return;
    const int32_t index = MainGameInfo::currentMission;
    if (index < 0 || static_cast<size_t>(index) >= mission->mission_Levels.size()) return;
    eng::GameObject* enemies = mission->mission_Levels[static_cast<size_t>(index)].get();
    if (!enemies) return;

    // the start routine counts the enemies: from then on the player is in control
    if (mission->originEnemyCount() > 0) played_ += time().deltaTime;
    // Tested before the write, so the frame that reaches the grace already leaves the clocks
    // running.
    if (played_ >= graceSeconds) {
        over_ = true;
        return;
    }
    static const eng::Json kZero = 0;
    ValueWriter writer;
    for (const ShotClock& clock : ShotClocks(*enemies)) clock.field->read(*clock.owner, writer, kZero);
}
