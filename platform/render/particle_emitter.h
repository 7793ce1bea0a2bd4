// Billboard particles with the classic emitter fields: sizes, lifetimes ("energy") and
// emission rates drawn between a minimum and a maximum, start velocities, and a simple
// animation over each particle's life (colours, growth, force, damping).
//
//   {"type": "ParticleEmitter", "minSize": 0.5, "maxSize": 1.2, "minEnergy": 1, "maxEnergy": 2,
//    "minEmission": 20, "maxEmission": 30, "localVelocity": [0, 1, 0], "rndVelocity": [0.3, 0.3, 0.3],
//    "colorAnimation": ["#ffd080", "#ff6020", "#40404000"], "blend": "Additive"}
//
// Game code turns `emit` on and off and changes minSize/maxSize while running; particles
// already alive keep their size. The simulation runs in the late frame tick in game time,
// so it stands still at time scale 0, and it allocates nothing once the emitter exists:
// at most maxParticles live at once. Beside a render module without a GPU (headless) nothing
// draws the particles, so only an autodestructing emitter keeps them, and only their lives
// (their count, and when the object goes, come out the same); positions, velocities and growth
// stand still. Any other emitter (autodestruct off at its start) keeps no particles there:
// nothing would ever read them.
#pragma once

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"

namespace eng {

class Texture;

enum class ParticleBlend { Additive, Alpha };
ENG_ENUM_NAMES(ParticleBlend, "Additive", "Alpha")

struct Particle {
    Vec3 position{0};   ///< world space, or the emitter's local space when it does not use world space
    Vec3 velocity{0};   ///< units per second, same space
    float size = 0;     ///< width of the billboard in scene units
    float energy = 0;   ///< seconds left
    float startEnergy = 0;
};

class ParticleEmitter : public Behaviour {
public:
    ENG_COMPONENT(ParticleEmitter)
    static void Describe(ClassBuilder<ParticleEmitter>& c) {
        c.Field("emit", &ParticleEmitter::emit);
        c.Field("minSize", &ParticleEmitter::minSize);
        c.Field("maxSize", &ParticleEmitter::maxSize);
        c.Field("minEnergy", &ParticleEmitter::minEnergy);
        c.Field("maxEnergy", &ParticleEmitter::maxEnergy);
        c.Field("minEmission", &ParticleEmitter::minEmission);
        c.Field("maxEmission", &ParticleEmitter::maxEmission);
        c.Field("worldVelocity", &ParticleEmitter::worldVelocity);
        c.Field("localVelocity", &ParticleEmitter::localVelocity);
        c.Field("rndVelocity", &ParticleEmitter::rndVelocity);
        c.Field("emitterVelocityScale", &ParticleEmitter::emitterVelocityScale);
        c.Field("ellipsoid", &ParticleEmitter::ellipsoid);
        c.Field("useWorldSpace", &ParticleEmitter::useWorldSpace);
        c.Field("oneShot", &ParticleEmitter::oneShot);
        c.Field("colorAnimation", &ParticleEmitter::colorAnimation);
        c.Field("sizeGrow", &ParticleEmitter::sizeGrow);
        c.Field("force", &ParticleEmitter::force);
        c.Field("damping", &ParticleEmitter::damping);
        c.Field("autodestruct", &ParticleEmitter::autodestruct);
        c.Field("texture", &ParticleEmitter::texture);
        c.Field("blend", &ParticleEmitter::blend);
        c.Field("maxParticles", &ParticleEmitter::maxParticles);
        c.Receiver("Emit", static_cast<void (ParticleEmitter::*)()>(&ParticleEmitter::Emit));
        c.Receiver("ClearParticles", &ParticleEmitter::ClearParticles);
    }

    // [SECTION] Emitter
    bool emit = true;                  ///< emitting new particles
    float minSize = 0.1f;              ///< scene units
    float maxSize = 0.1f;
    float minEnergy = 3;               ///< seconds a particle lives
    float maxEnergy = 3;
    float minEmission = 50;            ///< particles per second (per burst when oneShot)
    float maxEmission = 50;
    Vec3 worldVelocity{0};             ///< start velocity in world axes, units per second
    Vec3 localVelocity{0};             ///< start velocity in the emitter's axes
    Vec3 rndVelocity{0};               ///< random extra velocity, up to ± this per axis
    float emitterVelocityScale = 0.05f;///< share of the emitter's own velocity a particle inherits
    Vec3 ellipsoid{0};                 ///< half extents of the spawn volume in the emitter's axes
    bool useWorldSpace = true;         ///< false: particles move with the emitter
    bool oneShot = false;              ///< emit one burst whenever emission is switched on
    // [SECTION] Animation over a particle's life
    std::vector<Color> colorAnimation; ///< colours from birth to death, evenly spaced; empty: white
    float sizeGrow = 0;                ///< growth per second as a share of the size
    Vec3 force{0};                     ///< acceleration in world axes
    float damping = 1;                 ///< velocity kept per second (1: no slowing)
    bool autodestruct = false;         ///< destroy the object once all emitted particles are gone
    // [SECTION] Drawing
    std::string texture;               ///< a render-library texture; empty: a soft round dot
    ParticleBlend blend = ParticleBlend::Additive;
    int32_t maxParticles = 200;

    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;  // an emitter that keeps no particles leaves the late frame tick
    void OnDisable() override;
    void OnLateUpdate() override;

    /// Emits a burst of between minEmission and maxEmission particles now.
    void Emit();
    void Emit(int count);
    void ClearParticles() { particles_.clear(); }
    /// Advances the particles by `dt` seconds (the late frame tick calls this with the frame time).
    void Simulate(float dt);

    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    Vec3 WorldPosition(const Particle& p) const;
    Color ColorOf(const Particle& p) const;
    const std::shared_ptr<Texture>& textureAsset() const { return texture_; }

private:
    float Random(float lo, float hi);
    void Spawn();
    bool KeepsParticles() const { return presentation_ || autodestruct; }

    std::vector<Particle> particles_;
    std::shared_ptr<Texture> texture_;
    std::minstd_rand rng_;
    Vec3 lastPosition_{0};
    Vec3 emitterVelocity_{0};
    float emitDebt_ = 0;       // particles owed by the continuous rate
    bool lastEmit_ = false;
    bool hasLastPosition_ = false;
    bool emittedAny_ = false;
    bool presentation_ = true;  // false beside a render module that draws nothing
};

}  // namespace eng
