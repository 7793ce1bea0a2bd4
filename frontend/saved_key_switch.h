// SavedKeySwitch: shows `target` only while the saved integer `key` holds `value`, checked every
// frame. The home screen's welcome-gift button uses it, so the gift can be taken only once.
// With `onlyAtStart` it looks once, at first activation, and only ever shows the target: the
// menu opens on the mode selection when the player came from a mission's next button.
//
//   {"type": "SavedKeySwitch", "key": "Welcomegift", "value": 0, "target": "Canvas/MainPanel/GiftButton"}
#pragma once

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

class SavedKeySwitch : public eng::Behaviour {
public:
    ENG_COMPONENT(SavedKeySwitch)
    static void Describe(eng::ClassBuilder<SavedKeySwitch>& c) {
        c.Field("key", &SavedKeySwitch::key);
        c.Field("value", &SavedKeySwitch::value);
        c.Field("target", &SavedKeySwitch::target);
        c.Field("onlyAtStart", &SavedKeySwitch::onlyAtStart);
    }

    std::string key;
    int32_t value = 0;
    eng::Ref<eng::GameObject> target;
    bool onlyAtStart = false;

    void OnStart() override;
    void OnUpdate() override;
};
