// Cost of one physics step of a mission-sized world through our layer, beside Bullet alone
// stepping the same shapes, reported as a ratio (goal: our layer adds under 30 %).
//
// The world: a hilly 200 × 200 height-field terrain, the player tank (hull and turret boxes on
// 12 wheels, driving back and forth), 30 enemy tanks (two boxes each, driving in circles on the
// terrain) and 50 shells in flight (spheres swept against tunnelling, velocity set every step,
// as shells do). Bullet alone gets the same bodies and shapes, the same world settings (scenery
// asleep, boxes updated for active objects only), the same velocity settings and,
// for the tank, the same 12 suspension ray casts with a plain spring push per wheel; what it
// lacks is exactly our layer: pose sync with the scene objects, the wheel model, contact
// bookkeeping and events. The two worlds move a little differently (a plain spring is not our
// wheel), so the benchmark also reports, inside our own step, the time spent outside Bullet's
// step against the time inside it ("layer %").
//
// Run: build/default/bench/physics/bench_physics
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <type_traits>
#include <string>
#include <vector>

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <btBulletDynamicsCommon.h>

#include "bench/support/alloc_counter.h"
#include "platform/core/engine.h"
#include "platform/physics/heightfield.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/terrain_collider.h"
#include "platform/physics/wheel_collider.h"

namespace {

using eng::Vec3;

constexpr float kStep = 0.02f;
constexpr int kEnemies = 30, kShells = 50, kWheelsPerSide = 6;
// Both worlds take their ground from these settings: ours copies them field by field into the
// terrain collider, the bare one generates its height field from them. A field left out on one
// side would give different ground.
const eng::HeightFieldSettings kTerrain{{200, 12, 200}, 129, 7, 0.6f, 30};
// A flight lasts 150 * 0.02 = 3 s and covers 60 units at the shells' speed of 20. Starting at z
// from -90 to -74, they are put back before they pass -14, still over the terrain.
constexpr int kResetEvery = 150;  // steps before the shells start their flight again

// Integer division picks the row and the remainder one of six columns: tank 29 stands in column 5,
// row 4, at x = 60, z = 46. The zero height is a filler; callers use the ground height plus 1.
Vec3 EnemyStart(int i) { return {-60.0f + float(i % 6) * 24, 0, -50.0f + float(i / 6) * 24}; }
Vec3 ShellStart(int i) { return {-90.0f + float(i % 10) * 18, 25, -90.0f + float(i / 10) * 4}; }
// Speed stays 3 while the heading turns 0.5 rad/s, which makes a circle of radius 3 / 0.5 = 6.
// Adding `i` gives the tanks different headings. Callers use x and z only and keep the body's own
// vertical speed, so gravity still acts.
Vec3 EnemyVelocity(int i, int step) {
    float a = 0.5f * float(step) * kStep + float(i);
    return {3 * std::cos(a), 0, 3 * std::sin(a)};
}
// Forward for steps 0 to 199, back for 200 to 399, and so on: 4 s each way.
float TankThrottle(int step) { return (step / 200) % 2 == 0 ? 1.0f : -1.0f; }
// The field counts from the terrain's corner at (-100, -100), so world x and z are shifted by 100.
float GroundAt(const eng::HeightField& f, Vec3 p) { return f.HeightAt(p.x + 100, p.z + 100); }

// [SECTION] Through our layer

struct OurWorld {
    eng::Engine engine;
    eng::PhysicsWorld& physics = eng::PhysicsWorld::Of(engine);
    std::vector<eng::Rigidbody*> enemies, shells;
    std::vector<eng::WheelCollider*> wheels;
    int step = 0;

    OurWorld() {
        engine.log().StartCapture();
        auto* ground = engine.CreateObject("Terrain");
        ground->transform().SetPosition({-100, 0, -100});
        auto* t = ground->AddComponent<eng::TerrainCollider>();
        t->size = kTerrain.size;
        t->resolution = kTerrain.resolution;
        t->seed = kTerrain.seed;
        t->hilliness = kTerrain.hilliness;
        t->flatRadius = kTerrain.flatRadius;

        auto* tank = engine.CreateObject("Tank");
        tank->transform().SetPosition({0, 0.15f, 0});
        auto* body = tank->AddComponent<eng::Rigidbody>();
        body->mass = 300;
        body->centerOfMass = {0, 0.45f, 0};
        Box(tank, "Hull", {0, 0.78f, 0}, {2.5f, 0.8f, 3.9f});
        Box(tank, "Turret", {0, 1.58f, -0.4f}, {1.55f, 0.5f, 2});
        for (int side = 0; side < 2; ++side)
            for (int i = 0; i < kWheelsPerSide; ++i) {
                auto* o = engine.CreateObject("Wheel", tank);
                o->transform().SetLocalPosition({side ? 0.95f : -0.95f, 0.3f, 1.5f - 0.6f * float(i)});
                auto* w = o->AddComponent<eng::WheelCollider>();
                w->mass = 1;
                w->radius = 0.2f;
                w->suspensionDistance = 0.3f;
                w->suspensionSpring = {5000, 45, 0.1f};
                wheels.push_back(w);
            }
        auto field = eng::HeightField::Generate(kTerrain);
        for (int i = 0; i < kEnemies; ++i) {
            Vec3 p = EnemyStart(i);
            auto* e = engine.CreateObject("Enemy");
            e->transform().SetPosition({p.x, GroundAt(field, p) + 1.0f, p.z});
            auto* b = e->AddComponent<eng::Rigidbody>();
            b->mass = 500;
            e->AddComponent<eng::BoxCollider>()->size = {2.4f, 1, 3.6f};
            Box(e, "Head", {0, 0.8f, 0}, {1.4f, 0.6f, 1.6f});
            enemies.push_back(b);
        }
        for (int i = 0; i < kShells; ++i) {
            auto* s = engine.CreateObject("Shell");
            s->transform().SetPosition(ShellStart(i));
            auto* b = s->AddComponent<eng::Rigidbody>();
            b->mass = 5;
            b->useGravity = false;
            // A shell moves 20 * 0.02 = 0.4 units a step, more than its 0.3 diameter, so without a
            // sweep it could jump past a thin obstacle.
            b->continuousCollision = true;
            s->AddComponent<eng::SphereCollider>()->radius = 0.15f;
            shells.push_back(b);
        }
        // These 100 steps also advance `step`, which drives throttle, headings and shell resets;
        // BareWorld runs the same number so that both are measured from the same phase.
        for (int i = 0; i < 100; ++i) Step();  // settle
    }
    // Adds a child object that carries only a collider. `size` is the full edge length, where
    // BareWorld::Compound takes half of it: 2.5 here is 1.25 there.
    void Box(eng::GameObject* parent, const char* name, Vec3 at, Vec3 size) {
        auto* o = engine.CreateObject(name, parent);
        o->transform().SetLocalPosition(at);
        o->AddComponent<eng::BoxCollider>()->size = size;
    }
    // Sets the inputs first and steps last, so each step works with its own torque and velocities.
    // Physics is stepped directly instead of through an engine tick, which keeps other frame work
    // out of the timing.
    void Step() {
        for (auto* w : wheels) w->motorTorque = 15 * TankThrottle(step);
        for (int i = 0; i < kEnemies; ++i) {
            Vec3 v = EnemyVelocity(i, step);
            enemies[size_t(i)]->SetVelocity({v.x, enemies[size_t(i)]->velocity().y, v.z});
        }
        const bool reset = step % kResetEvery == 0;
        for (int i = 0; i < kShells; ++i) {
            if (reset) shells[size_t(i)]->transform().SetPosition(ShellStart(i));
            // The speed is written anew every step, so a shell slowed by a hit flies on at 20 in
            // the next step.
            shells[size_t(i)]->SetVelocity({0, 0, 20});
        }
        physics.FixedStep(engine, kStep);
        ++step;
    }
};

// [SECTION] Bullet alone

struct BareWorld {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    // The terrain shape reads these samples in place, so the field has to live as long as the
    // shape; declared above `shapes`, it is destroyed after them.
    eng::HeightField field = eng::HeightField::Generate(kTerrain);
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    btRigidBody* tank = nullptr;
    std::vector<btRigidBody*> enemies, shells;
    int step = 0;

    BareWorld() {
        world.setGravity(btVector3(0, -9.81f, 0));
        world.setForceUpdateAllAabbs(false);  // as our layer sets its world
        auto* terrain = Keep(std::make_unique<btHeightfieldTerrainShape>(
            field.resolution(), field.resolution(), field.samples().data(), field.minHeight() - 1, field.maxHeight() + 1, 1,
            false));
        static_cast<btHeightfieldTerrainShape*>(terrain)->setLocalScaling(btVector3(field.cellSizeX(), 1, field.cellSizeZ()));
        static_cast<btHeightfieldTerrainShape*>(terrain)->buildAccelerator();
        auto ground = std::make_unique<btCollisionObject>();
        ground->setCollisionShape(terrain);
        ground->setWorldTransform(btTransform(btQuaternion::getIdentity(),
                                              btVector3(0, (field.minHeight() + field.maxHeight()) / 2, 0)));
        ground->setActivationState(ISLAND_SLEEPING);  // as our layer keeps scenery
        world.addCollisionObject(ground.get(), btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        objects.push_back(std::move(ground));

        // Bullet measures boxes from the centre of mass, which our tank has at 0.45: 0.78 - 0.45 =
        // 0.33 for the hull and 1.58 - 0.45 = 1.13 for the turret. The start height is likewise
        // 0.15 + 0.45 = 0.6.
        auto* hull = Compound({{btVector3(0, 0.33f, 0), btVector3(1.25f, 0.4f, 1.95f)},
                               {btVector3(0, 1.13f, -0.4f), btVector3(0.78f, 0.25f, 1)}});
        tank = Body(hull, 300, btVector3(0, 0.6f, 0));
        tank->setActivationState(DISABLE_DEACTIVATION);
        auto* enemy = Compound({{btVector3(0, 0, 0), btVector3(1.2f, 0.5f, 1.8f)}, {btVector3(0, 0.8f, 0), btVector3(0.7f, 0.3f, 0.8f)}});
        for (int i = 0; i < kEnemies; ++i) {
            Vec3 p = EnemyStart(i);
            enemies.push_back(Body(enemy, 500, btVector3(p.x, GroundAt(field, p) + 1.0f, p.z)));
        }
        auto* sphere = Keep(std::make_unique<btSphereShape>(0.15f));
        for (int i = 0; i < kShells; ++i) {
            Vec3 p = ShellStart(i);
            btRigidBody* s = Body(sphere, 5, btVector3(p.x, p.y, p.z));
            // Body has already added the shell to the world and so given it gravity, which is why
            // it is zeroed here; the flag keeps a later change of the world's gravity from
            // bringing it back.
            s->setFlags(s->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            s->setGravity(btVector3(0, 0, 0));
            // Sweeping starts once a step's motion exceeds 0.075, which 0.4 per step does; the
            // swept sphere has half the shell's radius.
            s->setCcdMotionThreshold(0.075f);
            s->setCcdSweptSphereRadius(0.075f);
            shells.push_back(s);
        }
        for (int i = 0; i < 100; ++i) Step();
    }
    // Takes the objects out while they still exist: `objects` is destroyed before `world`, whose
    // destructor visits whatever it still holds. Counting down keeps the remaining indices valid.
    ~BareWorld() {
        for (int i = world.getNumCollisionObjects() - 1; i >= 0; --i) world.removeCollisionObject(world.getCollisionObjectArray()[i]);
    }
    btCollisionShape* Keep(std::unique_ptr<btCollisionShape> s) {
        shapes.push_back(std::move(s));
        return shapes.back().get();
    }
    // Takes pairs of centre and half extents. The child boxes go through Keep too, because a
    // compound does not own its children.
    btCollisionShape* Compound(std::initializer_list<std::pair<btVector3, btVector3>> boxes) {
        auto c = std::make_unique<btCompoundShape>();
        for (auto& [at, half] : boxes) c->addChildShape(btTransform(btQuaternion::getIdentity(), at), Keep(std::make_unique<btBoxShape>(half)));
        return Keep(std::move(c));
    }
    // `mass` must be above zero for a moving body. The pose is set before addRigidBody, which
    // computes the broadphase box from it.
    btRigidBody* Body(btCollisionShape* shape, float mass, btVector3 at) {
        btVector3 inertia;
        shape->calculateLocalInertia(mass, inertia);
        auto b = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, shape, inertia));
        b->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        btRigidBody* raw = b.get();
        world.addRigidBody(raw);
        objects.push_back(std::move(b));
        return raw;
    }
    void Step() {
        // The tank's 12 suspension rays, each with a plain spring push and a drive push.
        const btTransform& t = tank->getWorldTransform();
        for (int side = 0; side < 2; ++side)
            for (int i = 0; i < kWheelsPerSide; ++i) {
                // The ray starts at -0.3, below the hull's underside at 0.33 - 0.4 = -0.07, so
                // pointing down it cannot hit the tank itself and needs no check for that.
                btVector3 origin = t * btVector3(side ? 0.95f : -0.95f, -0.3f, 1.5f - 0.6f * float(i));
                btVector3 down = t.getBasis() * btVector3(0, -0.5f, 0);
                btCollisionWorld::ClosestRayResultCallback ray(origin, origin + down);
                world.rayTest(origin, origin + down, ray);
                if (!ray.hasHit()) continue;
                float compression = 0.5f * (1 - ray.m_closestHitFraction);
                btVector3 rel = ray.m_hitPointWorld - tank->getCenterOfMassPosition();
                tank->applyImpulse(ray.m_hitNormalWorld * (5000 * compression * kStep), rel);
                // 75 is our wheels' torque over their radius, 15 / 0.2. Wheels off the ground were
                // skipped above, so they do not drive.
                tank->applyImpulse(t.getBasis() * btVector3(0, 0, 75 * TankThrottle(step) * kStep), rel);
            }
        for (int i = 0; i < kEnemies; ++i) {
            Vec3 v = EnemyVelocity(i, step);
            btRigidBody* e = enemies[size_t(i)];
            e->setLinearVelocity(btVector3(v.x, e->getLinearVelocity().y(), v.z));
            // Setting a velocity does not wake a sleeping Bullet body, so it is woken explicitly.
            e->activate();
        }
        const bool reset = step % kResetEvery == 0;
        for (int i = 0; i < kShells; ++i) {
            btRigidBody* s = shells[size_t(i)];
            if (reset) {
                Vec3 p = ShellStart(i);
                s->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
            }
            s->setLinearVelocity(btVector3(0, 0, 20));
            s->activate();
        }
        world.stepSimulation(kStep, 0, kStep);
        ++step;
    }
};

// Times one world alone. Building it, settling steps included, happens before the loop and before
// the allocation count is read, so neither shows in the results.
template <class World>
void Measure(benchmark::State& state) {
    World w;
    uint64_t before = bench::AllocationCount();
    double total = 0, simulation = 0;
    for (auto _ : state) {
        w.Step();
        if constexpr (std::is_same_v<World, OurWorld>) {
            total += w.physics.lastStep().totalSeconds;
            simulation += w.physics.lastStep().simulationSeconds;
        }
    }
    state.counters["allocs/step"] =
        benchmark::Counter(double(bench::AllocationCount() - before) / double(state.iterations()));
    // 130 us in total with 100 us inside Bullet gives 30. For BareWorld the sum stays 0, so the
    // counter is left out and nothing is divided by zero.
    if (simulation > 0) state.counters["layer %"] = benchmark::Counter(100 * (total - simulation) / simulation);
}

void BM_OurLayerStep(benchmark::State& state) { Measure<OurWorld>(state); }
void BM_BulletAloneStep(benchmark::State& state) { Measure<BareWorld>(state); }
/// Both worlds stepped in turn, so a busy machine slows both alike; the ratio comes from here.
void BM_SideBySide(benchmark::State& state) {
    OurWorld ours;
    BareWorld bare;
    using Clock = std::chrono::steady_clock;
    double oursSeconds = 0, bareSeconds = 0;
    for (auto _ : state) {
        auto a = Clock::now();
        ours.Step();
        auto b = Clock::now();
        bare.Step();
        auto c = Clock::now();
        oursSeconds += std::chrono::duration<double>(b - a).count();
        bareSeconds += std::chrono::duration<double>(c - b).count();
    }
    state.counters["ratio"] = benchmark::Counter(oursSeconds / bareSeconds);
}

BENCHMARK(BM_OurLayerStep)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_BulletAloneStep)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_SideBySide)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

/// Prints the runs as usual and keeps the side-by-side ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Stays 0 when the side-by-side benchmark did not run, which main uses to skip the summary.
    double ratio = 0;
    double oursMicroseconds = 0, bareMicroseconds = 0;  // per step
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (auto it = r.counters.find("ratio"); it != r.counters.end()) ratio = it->second;
            const std::string name = r.benchmark_name();
            // A prefix test, because the library appends settings such as the minimum time to the
            // name. The time is in the unit the benchmark was registered with, so the field holds
            // microseconds only while that is kMicrosecond.
            if (name.rfind("BM_OurLayerStep", 0) == 0) oursMicroseconds = r.GetAdjustedCPUTime();
            if (name.rfind("BM_BulletAloneStep", 0) == 0) bareMicroseconds = r.GetAdjustedCPUTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (reporter.ratio > 0) {
        std::printf("our step / Bullet alone stepping the same shapes: %.2f (%+.0f %%; goal: under +30 %%)\n",
                    reporter.ratio, (reporter.ratio - 1) * 100);
        std::printf("(\"layer %%\": inside our step, the time outside Bullet's own step against the time inside it)\n");
        // A single-world benchmark left out by a filter prints 0.0 here.
        std::printf("physics_step_ours: %.1f us\nphysics_step_bullet_alone: %.1f us\nphysics_step_ours_over_bullet: %.2f x\n",
                    reporter.oursMicroseconds, reporter.bareMicroseconds, reporter.ratio);
    }
    benchmark::Shutdown();
    return 0;
}
