// Orbit camera: one finger drags it around a target, a pinch or the scroll wheel changes its
// distance. In a mission it orbits the object tagged "Player" (found kStartDelay seconds after
// start); with `isGarage` it keeps the target given in the level data.
//
// Only the pitch is limited (yMinLimit..yMaxLimit degrees); the yaw turns freely. A drag turns
// xSpeed × kDragFactor (yaw) and ySpeed × kDragFactor (pitch) degrees per pixel, counted over the
// whole path of the finger, the frame it is lifted included; a finger that stays within
// `dragSlop` pixels is a tap and turns nothing. With the default limits (minDistance..maxDistance) the first frame
// pulls the default `distance` in to maxDistance.
//
// On a narrow screen (a phone held upright) the target would fill the view: with
// `minHorizontalFov` set, the camera keeps at least that much of the scene across, first by
// widening its vertical field of view (up to `maxFieldOfView`), then by backing off along its
// line of sight (the orbit distance grows; `yOffset` does not, or the camera would climb and a
// near target would need a steeper look down than the pitch limits allow). Screens wide enough
// already keep the level data's field of view and distance.
#pragma once

#include <cstdint>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"

class CameraMove : public eng::Behaviour {
public:
    ENG_COMPONENT(CameraMove)
    static void Describe(eng::ClassBuilder<CameraMove>& c) {
        c.Field("target", &CameraMove::target);
        c.Field("distance", &CameraMove::distance);
        c.Field("cameraSpeed", &CameraMove::cameraSpeed);
        c.Field("xSpeed", &CameraMove::xSpeed);
        c.Field("ySpeed", &CameraMove::ySpeed);
        c.Field("pinchSpeed", &CameraMove::pinchSpeed);
        c.Field("lastDist", &CameraMove::lastDist);
        c.Field("curDist", &CameraMove::curDist);
        c.Field("yMinLimit", &CameraMove::yMinLimit);
        c.Field("yMaxLimit", &CameraMove::yMaxLimit);
        c.Field("minDistance", &CameraMove::minDistance);
        c.Field("maxDistance", &CameraMove::maxDistance);
        c.Field("x", &CameraMove::x);
        c.Field("y", &CameraMove::y);
        c.Field("canDrag", &CameraMove::canDrag);
        c.Field("isGarage", &CameraMove::isGarage);
        c.Field("newXValue", &CameraMove::newXValue);
        c.Field("yOffset", &CameraMove::yOffset);
        c.Field("dragSlop", &CameraMove::dragSlop);
        c.Field("minHorizontalFov", &CameraMove::minHorizontalFov);
        c.Field("maxFieldOfView", &CameraMove::maxFieldOfView);
    }

    // [SECTION] Fields (angles in degrees)
    eng::Ref<eng::GameObject> target;  ///< orbit centre
    float distance = 7.5f;             ///< orbit radius
    int32_t cameraSpeed = 5;           ///< interpolation factor toward the orbit position, clamped to 0..1
    float xSpeed = 175;                ///< drag sensitivity of the yaw
    float ySpeed = 75;                 ///< drag sensitivity of the pitch
    float pinchSpeed = 0;              ///< pinch zoom sensitivity
    float lastDist = 0;                ///< finger spacing in the previous frame of a pinch, pixels
    float curDist = 0;                 ///< finger spacing in this frame of a pinch, pixels
    int32_t yMinLimit = 10;            ///< pitch limits
    int32_t yMaxLimit = 80;
    float minDistance = 0.5f;          ///< limits of `distance`
    float maxDistance = 1.5f;
    float x = 0;                       ///< current yaw
    float y = 0;                       ///< current pitch
    bool canDrag = false;              ///< the camera does nothing while false
    bool isGarage = false;             ///< keep the level data's target instead of looking up "Player"
    float newXValue = -15;             ///< yaw given when the start routine ends
    float yOffset = 0;                 ///< height added to the target position
    float dragSlop = 0;                ///< pixels a finger must travel before it turns the camera (a tap, not a drag)
    float minHorizontalFov = 0;        ///< least view across on narrow screens, degrees (0: no fit)
    float maxFieldOfView = 75;         ///< widest vertical field of view the fit may use, degrees

    static constexpr float kDragFactor = 0.02f;
    static constexpr float kPinchDivisor = 10;
    static constexpr double kStartDelay = 0.3;

    // [SECTION] Moments
    void OnStart() override;
    void OnLateUpdate() override;

    /// Wraps once (below −360 add 360, then above 360 subtract 360) and clamps to [min, max].
    static float ClampAngle(float angle, float min, float max);

    /// Pixels of a touch's movement that turn the camera this frame: nothing while it is within
    /// `dragSlop` of a tap, all of its way so far in the frame it leaves that, then each move.
    eng::Vec2 DragOf(const eng::Touch& touch) const;
    /// Turns by a drag of `pixels` (xSpeed and ySpeed × kDragFactor degrees per pixel; up looks up).
    void Turn(eng::Vec2 pixels);
    /// Sets both drag sensitivities to the same degrees per pixel.
    void SetDegreesPerPixel(float degrees);

    struct NarrowFit {
        float fieldOfView;  ///< vertical, degrees
        float pull;         ///< factor on the orbit distance, 1 or more
    };
    /// The field of view and pull-back for a screen of `aspect` (width / height), starting from
    /// the level data's vertical field of view `baseFov`.
    NarrowFit FitNarrowScreen(float aspect, float baseFov) const;

private:
    eng::Routine StartUp();
    float baseFov_ = -1;  ///< the camera's field of view before the first fit
};
