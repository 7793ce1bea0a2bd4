// Procedural textures the level data names in MeshRenderer "texture" fields:
//   "camo"    olive, brown and dark green blotches for vehicle armour (tiles seamlessly)
//   "track"   one crawler-track link: dark steel with a raised cleat; repeat it along the band
//             with the material's textureScale (for example [24, 1])
//   "ground"  grass and dry earth for the terrain (tiles seamlessly)
//   "ground_steppe", "ground_sand", "ground_snow", "ground_scorched"  the other grounds of the
//             battlefield's scenery variants: autumn steppe, desert sand with wind ripples,
//             snow with wind-blown drifts, and burnt earth with ash and soot (tile seamlessly)
//   "concrete" grey, lightly stained, for bunkers and walls (tiles seamlessly)
//   "fade_up", "fade_down"  white, opaque at the bottom (fade_up) or top (fade_down) edge and
//             clear at the other, for soft screen-edge tints; tint them with the sprite colour
// Fixed seeds: the same pixels on every run.
#pragma once

#include <memory>

#include "platform/render/texture.h"

namespace content {

std::shared_ptr<eng::Texture> MakeCamouflage();
std::shared_ptr<eng::Texture> MakeTrackLink();
std::shared_ptr<eng::Texture> MakeGround();
std::shared_ptr<eng::Texture> MakeConcrete();
std::shared_ptr<eng::Texture> MakeSteppe();
std::shared_ptr<eng::Texture> MakeSand();
std::shared_ptr<eng::Texture> MakeSnow();
std::shared_ptr<eng::Texture> MakeScorched();
/// `opaqueAtBottom`: "fade_up"; otherwise "fade_down".
std::shared_ptr<eng::Texture> MakeEdgeFade(bool opaqueAtBottom);

}  // namespace content
