// OpeningCeasefire: the enemies of the selected mission hold their fire through the briefing
// and for `graceSeconds` of play after START, so the player can look over the field first.
// Until then it keeps at zero every "shotTimeCounter" (the seconds since an enemy's last shot,
// which tank turrets, bunkers and soldiers have) in the container; each then still waits its
// own reload period before its first shot. The field is written by name, through the class
// description, since the enemies are not this folder's classes. Aircraft have no such clock:
// the level data starts them far enough out.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/behaviour.h"

class EventHandler;

namespace eng {
struct FieldInfo;
}

class OpeningCeasefire : public eng::Behaviour {
public:
    ENG_COMPONENT(OpeningCeasefire)
    static void Describe(eng::ClassBuilder<OpeningCeasefire>& c) {
        c.Field("graceSeconds", &OpeningCeasefire::graceSeconds);
    }

    float graceSeconds = 3;  ///< seconds of play, after START, before the reload clocks run

    void OnUpdate() override;

    bool holding() const { return !over_; }

private:
    struct ShotClock {
        eng::Behaviour* owner;
        const eng::FieldInfo* field;
    };
    /// The shot clocks of the container's tree, found again only when the tree changes.
    const std::vector<ShotClock>& ShotClocks(eng::GameObject& enemies);

    eng::Ref<EventHandler> mission_;
    std::vector<ShotClock> clocks_;
    const eng::GameObject* clocksOf_ = nullptr;
    uint64_t clocksStamp_ = 0;
    float played_ = 0;  // seconds of play since START
    bool over_ = false;
};
