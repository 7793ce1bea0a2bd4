// truckselfblast: the self-blasting truck. Its first contact with an object tagged
// "playerpoint" (anything else is ignored) destroys the truck and that object, leaves the
// explosions `exp` and `exp2` and the wreck `dead` (removed kDeadLifetime later) at the truck's
// place and plays `attackSound` there at volume kVolume (heard in full within kMinDistance).
#pragma once

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

class truckselfblast : public eng::Behaviour {
public:
    ENG_COMPONENT(truckselfblast)
    static void Describe(eng::ClassBuilder<truckselfblast>& c) {
        c.Field("attackSound", &truckselfblast::attackSound);
        c.Field("exp", &truckselfblast::exp);
        c.Field("exp2", &truckselfblast::exp2);
        c.Field("dead", &truckselfblast::dead);
    }

    static constexpr float kDeadLifetime = 2;  ///< seconds
    static constexpr float kVolume = 2;
    static constexpr float kMinDistance = 20;  ///< units

    std::string attackSound;                ///< clip of the blast
    eng::Ref<eng::GameObject> exp;          ///< first explosion
    eng::Ref<eng::GameObject> exp2;         ///< second explosion
    eng::Ref<eng::GameObject> dead;         ///< wreck, removed after 2 s

    void OnContactBegin(const eng::ContactInfo& contact) override;

    /// A new "One shot audio" object at `position` playing `clip` once, removed when it is over.
    void PlayAudioClip(const std::string& clip, eng::Vec3 position, float volume);

private:
    bool blown_ = false;
};
