// A foot soldier's parts, low in triangles as there are many soldiers; each fills its unit box
// and is scaled in the template like the box it replaces:
//   "soldier_leg"     a trouser leg from the hip (top) to the ankle, fuller at the thigh, a knee
//                     and a calf; open at both ends (the body and the boot close them)
//   "soldier_boot"    a laced boot, the toe to +z, a heel and a thick sole (painted dark)
//   "soldier_arm"     a sleeve from a round shoulder (top) to a gloved hand (painted dark)
//   "soldier_torso"   a jacket: hips, a waist, a full chest and sloping shoulders to the collar
//   "soldier_head"    a head, a little longer than wide, with a nose to +z
//   "soldier_helmet"  a steel helmet: a dome over a flared brim
#pragma once

#include <memory>

#include "platform/render/mesh.h"

namespace eng {
class RenderLibrary;
}

namespace content {

void AddSoldierModels(eng::RenderLibrary& library);

}  // namespace content
