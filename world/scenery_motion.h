// Small animators of scenery and screens:
//   WaterFloat      keeps its object from sinking below world height `WaterHeight`.
//   Rotator         turns `target` (its own object by default) by the Euler angles
//                   dir × speed degrees a second about its own axes.
//   RotateTanks     turns its object about the world vertical at `speed` degrees a second.
//   Parallax        scrolls the texture of the object's image: offset.x = start + clock × speed
//                   (the image is the object's MeshRenderer material).
//   DisableRenderer switches the object's renderer off on first activation.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

class WaterFloat : public eng::Behaviour {
public:
    ENG_COMPONENT(WaterFloat)
    static void Describe(eng::ClassBuilder<WaterFloat>& c) { c.Field("WaterHeight", &WaterFloat::WaterHeight); }
    float WaterHeight = 15.5f;  ///< lowest allowed world y
    void OnUpdate() override;
};

class Rotator : public eng::Behaviour {
public:
    ENG_COMPONENT(Rotator)
    static void Describe(eng::ClassBuilder<Rotator>& c) {
        c.Field("target", &Rotator::target);
        c.Field("dir", &Rotator::dir);
        c.Field("speed", &Rotator::speed);
    }
    eng::Ref<eng::GameObject> target;  ///< what is spun (its own object, set on first activation)
    eng::Vec3 dir{0};                  ///< weights of the three axes
    float speed = 100;                 ///< degrees per second per unit of dir
    void OnStart() override;
    void OnUpdate() override;
};

class RotateTanks : public eng::Behaviour {
public:
    ENG_COMPONENT(RotateTanks)
    static void Describe(eng::ClassBuilder<RotateTanks>& c) { c.Field("speed", &RotateTanks::speed); }
    float speed = 0;  ///< degrees per second about the world vertical
    void OnUpdate() override;
};

class Parallax : public eng::Behaviour {
public:
    ENG_COMPONENT(Parallax)
    static void Describe(eng::ClassBuilder<Parallax>& c) {
        c.Field("speed", &Parallax::speed);
        c.Field("start", &Parallax::start);
        c.Field("offset", &Parallax::offset);
    }
    float speed = 0.5f;      ///< texture offset gained per second
    float start = 0;         ///< offset at game clock 0
    eng::Vec2 offset{0, 0};  ///< current offset; y stays as set
    void OnUpdate() override;
};

class DisableRenderer : public eng::Behaviour {
public:
    ENG_COMPONENT(DisableRenderer)
    void OnStart() override;
};
