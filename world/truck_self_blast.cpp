/*
 * The first matching contact swaps the truck for its effects and wreck; the sound gets an object
 * of its own so that it can outlast the truck.
 */
#include "world/truck_self_blast.h"

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "state/protocol.h"

void truckselfblast::OnContactBegin(const eng::ContactInfo& contact) {
    // blown_ keeps a further contact from setting off a second blast.
    if (blown_ || !contact.other || !contact.other->CompareTag(Tags::PlayerPoint)) return;
    blown_ = true;
    // The transform is still read below, so this relies on Destroy deferring the removal.
    engine().Destroy(&gameObject());
    engine().Destroy(contact.other);
    const eng::Vec3 p = transform().position();
    const eng::Quat q = transform().rotation();
    if (exp) engine().Instantiate(exp.get(), p, q);
    if (exp2) engine().Instantiate(exp2.get(), p, q);
    if (dead)
        if (eng::GameObject* wreck = engine().Instantiate(dead.get(), p, q)) engine().Destroy(wreck, kDeadLifetime);
    PlayAudioClip(attackSound, p, kVolume);
}

void truckselfblast::PlayAudioClip(const std::string& clip, eng::Vec3 position, float volume) {
    eng::GameObject* one = engine().CreateObject("One shot audio");
    one->transform().SetPosition(position);
    auto* source = one->AddComponent<eng::AudioSource>();
    source->clip = clip;
    source->volume = volume;
    source->minDistance = kMinDistance;
    source->Play();
    float length = source->clipLength();
    // A clip reporting no length still has its object removed, after 0.1 s.
    engine().Destroy(one, length > 0 ? length : 0.1f);
}
