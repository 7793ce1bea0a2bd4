/*
 * Both kinds of hit end in Fell, which turns a tank position into a level fall direction.
 */
#include "world/tree_hitter.h"

#include "platform/core/engine.h"
#include "state/protocol.h"
#include "world/stumble_tree.h"

void TreeHitter::OnContactBegin(const eng::ContactInfo& contact) {
    if (contact.other && contact.other->CompareTag(Tags::Player)) Fell(contact.other->transform().position());
}

void TreeHitter::OnDamage() {
    // OnDamage receives no position, so the main player's is used; without that object the hit
    // does nothing.
    if (eng::GameObject* player = engine().Find(ObjectNames::MainPlayer)) Fell(player->transform().position());
}

void TreeHitter::Fell(eng::Vec3 from) {
    eng::Vec3 away = transform().position() - from;
    away.y = 0;
    // With the tank directly above or below there is no direction to normalise, so the object's
    // own forward is used.
    if (eng::Length(away) < 1e-4f) away = transform().forward();
    if (auto* tree = gameObject().GetComponentInParent<stumbleTree>()) tree->RotationTree(eng::Normalized(away));
}
