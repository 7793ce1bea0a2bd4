// Camouflage patterns the garage sells, in light greys so the paint colour tints them:
//   "camo_digital"  square pixels in three shades (tiles seamlessly)
//   "camo_stripes"  ragged tiger stripes (tiles seamlessly)
// Fixed seeds: the same pixels on every run.
#pragma once

namespace eng {
class RenderLibrary;
}

namespace content {

void AddCamoPatterns(eng::RenderLibrary& library);

}  // namespace content
