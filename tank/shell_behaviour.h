// ShellBehaviour: a tank shell, the player's or an enemy's.
//
// Every physics step (unless the game is paused) its velocity is set to forward × step
// length × `speed`, so it flies straight. At its first contact it deals blast damage
// round the first contact point P with OnDamage, one message per collider:
//   - a player shell (SetFlag(true)): 10 to every collider within 10 of P whose object is
//     not tagged "Player", "Terrain" or "Border"; then, unless the object it struck is
//     tagged "Border", the `detonator_base` effect appears at P; when the blast reached an
//     enemy tank, the `armourHitSound` clip rings out at P as well;
//   - an enemy shell (SetFlag(false), or never flagged): 5 to every collider within 3 of P
//     whose object is tagged "Player"; then the `detonator_crazySparks` effect at P. When it
//     reached the player, "GameManager" gets OnHitFrom with the bearing from P back to where
//     the shell was fired (for the HUD's hit-direction mark).
// The shell then removes itself and asks the engine to release unreferenced assets.
#pragma once

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

namespace eng {
class Rigidbody;
}

class ShellBehaviour : public eng::Behaviour {
public:
    ENG_COMPONENT(ShellBehaviour)
    static void Describe(eng::ClassBuilder<ShellBehaviour>& c) {
        c.Field("isPlayerShell", &ShellBehaviour::isPlayerShell);
        c.Field("speed", &ShellBehaviour::speed);
        c.Field("detonator_base", &ShellBehaviour::detonator_base);
        c.Field("detonator_crazySparks", &ShellBehaviour::detonator_crazySparks);
        c.Field("armourHitSound", &ShellBehaviour::armourHitSound);
        c.Receiver("SetFlag", &ShellBehaviour::SetFlag);
    }

    bool isPlayerShell = false;                     ///< set by SetFlag; false: an enemy shell
    float speed = 1000;                             ///< flight speed is speed × step length per second
    eng::Ref<eng::GameObject> detonator_base;         ///< impact effect of a player shell (template)
    eng::Ref<eng::GameObject> detonator_crazySparks;  ///< impact effect of an enemy shell (template)
    std::string armourHitSound;  ///< clip of a player shell striking an enemy tank; empty: none

    void OnCreate() override;
    void OnFixedUpdate() override;
    void OnContactBegin(const eng::ContactInfo& contact) override;

    void SetFlag(bool value) { isPlayerShell = value; }

private:
    eng::Ref<eng::Rigidbody> body_;
    eng::Vec3 origin_{0};  // where it was fired from
};
