// Small helpers the enemy components share: coin payouts, turning toward a point a share at a
// time, the player look-ups and the screen placement of bars and reticles in the GUI pass.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/engine.h"
#include "platform/math/math.h"
#include "platform/ui/rect.h"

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

/// Pixels per bar pixel: one up to 1280 × 720, more on larger screens (three at 4K), so a
/// health bar keeps its share of the screen, as the ad banners' dp do.
float BarScale(eng::Engine& engine);

/// An enemy's health bar at `at` (GUI pixels from the top-left): `width` × `height` bar pixels at
/// full health, its left end `left` and its top `above` bar pixels from that point, scaled by BarScale.
eng::Rect BarRect(eng::Engine& engine, eng::Vec2 at, float left, float above, float width, float height, float share);

/// Whether a bar over `point`, on the enemy `self`, is in the main camera's sight: false when
/// terrain, a building or anything else lies on the line between them, save the enemy's own
/// colliders, trigger volumes and the player's tank (which the camera looks over). One ray,
/// cast only while the GUI draws anything: headless the answer is true without one.
bool BarInSight(eng::Engine& engine, eng::Vec3 point, eng::Transform& self);

inline constexpr float kReticleSize = 80;      ///< pixels, square
inline constexpr float kReticleViewCos = 0.9f;  ///< least ViewCos for the reticle (about 25.8° off the view axis)
/// Draws the target reticle `texture` (kReticleSize) over `world` when the main camera looks
/// within kReticleViewCos of it, the game is not paused and the missile mode (patriotFlag) is on.
void DrawReticle(eng::Engine& engine, eng::Vec3 world, std::string_view texture);

}  // namespace enemy_support
