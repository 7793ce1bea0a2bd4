// Small helpers the enemy components share: coin payouts, turning toward a point a share at a
// time, the player look-ups and the screen placement of bars and reticles in the GUI pass.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/engine.h"
#include "platform/math/math.h"

namespace enemy_support {

/// Adds `amount` to the saved "Coins" (nothing without a preferences module).
void PayCoins(eng::Engine& engine, int32_t amount);

/// Spherical interpolation from `from` to the rotation looking from `eye` at `point`, factor
/// `t` clamped to 0..1; `from` when the point is at the eye.
eng::Quat SlerpToward(eng::Quat from, eng::Vec3 eye, eng::Vec3 point, float t);

/// Dot product of the main camera's forward with the unit vector from the camera to `world`;
/// -2 when there is no main camera.
float ViewCos(eng::Engine& engine, eng::Vec3 world);

/// `world` projected by the main camera, in GUI coordinates (pixels from the top-left).
eng::Vec2 GuiPoint(eng::Engine& engine, eng::Vec3 world);

/// True when a ray from `from` toward the main camera, as long as the distance from `object`
/// to the camera, hits any collider: the bar of `object` is hidden.
bool HiddenFromCamera(eng::Engine& engine, eng::Vec3 from, eng::Vec3 object);

/// Draws the target reticle `texture` (80 × 80 pixels) over `world` when the main camera looks
/// within about 25.8° of it (cosine 0.9 or more), the game is not paused and the missile mode
/// (patriotFlag) is on.
void DrawReticle(eng::Engine& engine, eng::Vec3 world, std::string_view texture);

}  // namespace enemy_support
