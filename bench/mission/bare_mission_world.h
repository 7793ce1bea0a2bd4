// Bullet alone, stepping the physics world of a loaded scene: the same static shapes (the
// terrain, props), the same bodies with the same compound shapes and masses, and for every
// wheel collider a plain suspension ray with a spring push, as a game on Bullet without our
// layer would have. What it lacks is exactly our layer: pose sync with the scene objects, the
// wheel model, contact bookkeeping and events, and the game's components.
#pragma once

#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

namespace eng {
class Engine;
}

class BareMissionWorld {
public:
    /// Copies the enabled colliders, bodies and wheels of the engine's scene.
    explicit BareMissionWorld(eng::Engine& engine);
    ~BareMissionWorld();
    BareMissionWorld(const BareMissionWorld&) = delete;
    BareMissionWorld& operator=(const BareMissionWorld&) = delete;

    /// One fixed step of dt seconds.
    void Step(float dt);
    int bodyCount() const { return int(bodies_.size()); }
    int staticCount() const { return statics_; }

private:
    struct Wheel {
        btRigidBody* body;
        btVector3 origin;  // in the body's frame
        float length;      // suspension travel + radius
        float spring;      // N per unit
    };
    btCollisionShape* Keep(std::unique_ptr<btCollisionShape> shape);

    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_{&config_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btTriangleIndexVertexArray>> meshes_;
    std::vector<std::unique_ptr<btCollisionObject>> objects_;
    std::vector<btRigidBody*> bodies_;
    std::vector<Wheel> wheels_;
    int statics_ = 0;
};
