// Cameras: perspective views of the scene and the conversions between screen and world.
//
// Screen points are in pixels with the origin at the bottom-left corner of the screen
// (GUI rectangles count from the top-left; flip with screen height − y). A camera looks
// along its object's forward axis (+z), with x to the right and y up.
//
// The main camera is the enabled camera on an object tagged "MainCamera"; failing that, the
// enabled camera with the highest depth. Every camera clears the whole screen, so of several
// enabled cameras the one with the highest depth is what shows (a cut-scene camera needs a
// higher depth than the player's).
#pragma once

#include "platform/core/behaviour.h"
#include "platform/math/math.h"

namespace eng {

class Camera : public Behaviour {
public:
    ENG_COMPONENT(Camera)
    static void Describe(ClassBuilder<Camera>& c) {
        c.Field("fieldOfView", &Camera::fieldOfView);
        c.Field("nearClipPlane", &Camera::nearClipPlane);
        c.Field("farClipPlane", &Camera::farClipPlane);
        c.Field("depth", &Camera::depth);
        c.Field("clearWithSky", &Camera::clearWithSky);
        c.Field("backgroundColor", &Camera::backgroundColor);
    }

    float fieldOfView = 60;      ///< vertical, degrees
    float nearClipPlane = 0.3f;  ///< scene units
    float farClipPlane = 1000;   ///< scene units
    float depth = 0;             ///< among enabled cameras the highest depth is the one shown
    bool clearWithSky = true;    ///< false: clear to backgroundColor
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};

    void OnEnable() override;
    void OnDisable() override;

    /// Screen size in pixels (from the render module; 1280 × 720 without one).
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

    Mat4 viewMatrix() const;
    Mat4 projectionMatrix() const;

    /// The ray from the camera through a screen point (z is ignored); it starts on the near plane.
    Ray ScreenPointToRay(Vec3 screenPoint) const;
    /// Pixels from the bottom-left; z is the distance in front of the camera (negative behind it).
    Vec3 WorldToScreenPoint(Vec3 worldPoint) const;
    /// The world point at distance z in front of the camera under a screen point.
    Vec3 ScreenToWorldPoint(Vec3 screenPoint) const;
    /// As WorldToScreenPoint, with x and y from 0 to 1 across the screen.
    Vec3 WorldToViewportPoint(Vec3 worldPoint) const;

    /// The main camera of an engine's scene, or null.
    static Camera* main(Engine& engine);
};

}  // namespace eng
