/*
 * Simulates a pool of billboard particles on the CPU and works out their places and colours for
 * drawing. OnCreate seeds the generator and settles in presentation_ how much has to be simulated.
 * In the late tick OnLateUpdate passes the frame time to Simulate, which measures the emitter's
 * velocity, ages and moves the living particles, then adds new ones through Emit and Spawn. The
 * random values come from rng_, so the number and order of draws decide how a run turns out.
 */
#include "platform/render/particle_emitter.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/core/engine.h"
#include "platform/render/render_library.h"
#include "platform/render/render_module.h"

namespace eng {

void ParticleEmitter::OnCreate() {
    // Each emitter draws from its own stream, seeded by its place in the scene, so effects
    // never disturb the game's seeded random numbers and a run repeats exactly.
    rng_.seed(static_cast<std::minstd_rand::result_type>(std::hash<std::string>{}(gameObject().Path()) | 1u));
    const RenderModule* render = engine().Get<RenderModule>();
    // With no render module at all the emitter simulates in full; only a module that reports no
    // GPU cuts the work down.
    presentation_ = !render || render->hasGpu();
    particles_.reserve(static_cast<size_t>(std::max(0, maxParticles)));
    if (!texture.empty()) {
        RenderLibrary* library = engine().Get<RenderLibrary>();
        texture_ = library ? library->GetTexture(engine(), texture) : nullptr;
        if (!texture_)
            log().Error("ParticleEmitter on {}: no texture named \"{}\"", gameObject().Path(), texture);
    }
}

void ParticleEmitter::OnEnable() {
    hasLastPosition_ = false;
    lastEmit_ = false;  // a one-shot emitter bursts again on every activation
    if (auto* m = engine().Get<RenderModule>()) m->Register(this);
}

void ParticleEmitter::OnStart() {
    if (!KeepsParticles()) engine().SkipMoment(*this, Moment::LateUpdate);
}

// Only leaves the module's list: particles_ is not cleared here or in OnEnable.
void ParticleEmitter::OnDisable() {
    if (auto* m = engine().Get<RenderModule>()) m->Unregister(this);
}

void ParticleEmitter::OnLateUpdate() { Simulate(time().deltaTime); }

// Takes exactly one draw, even when lo equals hi; u runs from 0 to 1 with both ends included.
float ParticleEmitter::Random(float lo, float hi) {
    float u = static_cast<float>(rng_() - std::minstd_rand::min()) /
              static_cast<float>(std::minstd_rand::max() - std::minstd_rand::min());
    return lo + (hi - lo) * u;
}

void ParticleEmitter::Emit() { Emit(static_cast<int>(std::lround(Random(minEmission, maxEmission)))); }

void ParticleEmitter::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn();
}

void ParticleEmitter::Spawn() {
    // A particle over the limit is dropped before any draw, so it does not advance rng_.
    if (static_cast<int>(particles_.size()) >= maxParticles || !KeepsParticles()) return;
    if (!presentation_) {
        // The same draws as below, so each particle lives as long as it would with a GPU.
        for (int i = 0; i < 6; ++i) rng_();
        Particle p;
        // The size takes the seventh draw, which leaves the eighth for the energy, as in the full
        // path below.
        p.size = Random(minSize, maxSize);
        p.startEnergy = p.energy = std::max(1e-3f, Random(minEnergy, maxEnergy));
        particles_.push_back(p);
        emittedAny_ = true;
        return;
    }
    const Transform& t = transform();
    Quat rot = t.rotation();
    Vec3 offset(Random(-1, 1) * ellipsoid.x, Random(-1, 1) * ellipsoid.y, Random(-1, 1) * ellipsoid.z);
    Vec3 random(Random(-1, 1) * rndVelocity.x, Random(-1, 1) * rndVelocity.y, Random(-1, 1) * rndVelocity.z);
    // emitterVelocity_ is what the latest Simulate measured. At the default scale of 0.05 an
    // emitter moving at 10 units per second passes on 0.5.
    Vec3 worldVel = worldVelocity + rot * localVelocity + random + emitterVelocity_ * emitterVelocityScale;

    Particle p;
    if (useWorldSpace) {
        p.position = t.position() + rot * offset;
        p.velocity = worldVel;
    } else {
        p.position = offset;
        p.velocity = glm::inverse(rot) * worldVel;
    }
    p.size = Random(minSize, maxSize);
    // The floor of 1e-3 keeps startEnergy above zero, because ColorOf divides by it.
    p.startEnergy = p.energy = std::max(1e-3f, Random(minEnergy, maxEnergy));
    particles_.push_back(p);
    emittedAny_ = true;
}

void ParticleEmitter::Simulate(float dt) {
    // A zero step must stop here: the velocity below is divided by dt. Emission state stays
    // untouched as well, so a burst due while time stands still comes with the next real step.
    if (dt <= 0 || !KeepsParticles()) return;
    if (presentation_) {
        Vec3 here = transform().position();
        // The first step after enabling has no earlier position, so the velocity is zero instead
        // of a jump from where the emitter was switched off.
        emitterVelocity_ = hasLastPosition_ ? (here - lastPosition_) / dt : Vec3(0);
        lastPosition_ = here;
        hasLastPosition_ = true;
    }

    // Age and move; dead particles are replaced by the last one (order does not matter for billboards).
    if (presentation_) {
        Vec3 accel = useWorldSpace ? force : glm::inverse(transform().rotation()) * force;
        // Raising to the power dt makes the loss independent of the frame rate: with damping 0.5,
        // two steps of half a second keep 0.5 together, as one step of a second does.
        float keep = damping >= 1 ? 1.0f : std::pow(std::max(0.0f, damping), dt);
        float grow = 1 + sizeGrow * dt;
        for (size_t i = 0; i < particles_.size();) {
            Particle& p = particles_[i];
            p.energy -= dt;
            if (p.energy <= 0) {
                // The particle moved in here has not been aged yet, so i stays where it is and the
                // slot is handled again.
                p = particles_.back();
                particles_.pop_back();
                continue;
            }
            p.velocity = (p.velocity + accel * dt) * keep;
            p.position += p.velocity * dt;
            p.size = std::max(0.0f, p.size * grow);
            ++i;
        }
    } else {  // nothing draws them: only their lives count
        for (size_t i = 0; i < particles_.size();) {
            Particle& p = particles_[i];
            p.energy -= dt;
            if (p.energy > 0) {
                ++i;
                continue;
            }
            p = particles_.back();
            particles_.pop_back();
        }
    }

    if (emit) {
        if (oneShot) {
            if (!lastEmit_) Emit();
        } else {
            // Fractions carry over between frames: at 50 per second and a step of 0.016 the debt
            // is 0.8 and nothing is emitted, then 1.6, which emits one and leaves 0.6. The debt is
            // paid even when Spawn refuses at the limit, so no backlog builds up.
            emitDebt_ += Random(minEmission, maxEmission) * dt;
            int n = static_cast<int>(emitDebt_);
            emitDebt_ -= static_cast<float>(n);
            Emit(n);
        }
    } else {
        emitDebt_ = 0;
    }
    lastEmit_ = emit;

    // emittedAny_ spares an emitter that has not emitted yet, and a continuous one must be
    // switched off first, since its pool can be empty between two particles.
    if (autodestruct && emittedAny_ && particles_.empty() && (oneShot || !emit) && !gameObject().destroyRequested())
        engine().Destroy(&gameObject());
}

Vec3 ParticleEmitter::WorldPosition(const Particle& p) const {
    return useWorldSpace ? p.position : transform().TransformPoint(p.position);
}

Color ParticleEmitter::ColorOf(const Particle& p) const {
    if (colorAnimation.empty()) return {};
    if (colorAnimation.size() == 1) return colorAnimation[0];
    float age = 1 - std::clamp(p.energy / p.startEnergy, 0.0f, 1.0f);
    float f = age * static_cast<float>(colorAnimation.size() - 1);
    // With three colours and a quarter of the life left, f is 1.5: i is 1 and k 0.5, halfway
    // between the second and third. At the very end f is 2, and the limit holds i at 1 so that i +
    // 1 stays inside the list.
    size_t i = std::min(static_cast<size_t>(f), colorAnimation.size() - 2);
    float k = f - static_cast<float>(i);
    const Color& a = colorAnimation[i];
    const Color& b = colorAnimation[i + 1];
    return {a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k, a.a + (b.a - a.a) * k};
}

}  // namespace eng
