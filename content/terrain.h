// The battlefield's ground height: one pure function of a seed, so the terrain mesh that is
// drawn and the terrain collider that the tanks drive on agree exactly.
//
// Smooth rolling hills from a few octaves of gradient noise. `hilliness` scales the height:
// 0 is flat, 1 gives hills of about ±4 units with a spacing of some 60 units. The same seed
// gives the same ground on every run and machine.
#pragma once

#include <cstdint>

namespace content {

/// Ground height (local y) at local (x, z).
float TerrainHeight(uint32_t seed, float hilliness, float x, float z);

}  // namespace content
