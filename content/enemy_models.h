// Content the enemy kinds add to the render library:
//   "reticle"  the target reticle drawn over helicopters and jets in the missile mode: a red ring
//              with four ticks and a clear middle, on a transparent ground (64 × 64)
//   "truck"            the convoy truck in one piece: a bonnet and a cab with a sloped windscreen, a
//                      cargo bed under a canvas cover on hoops, six wheels; 2.5 × 3 × 6.4 m in the unit
//                      box, painted in its vertex colours (give it a white material)
//   "bunker_casemate"  a bunker's concrete body: an earth apron, walls leaning in, a bevelled roof slab,
//                      a firing slit under a brow in the front (+z) wall
//   "gun_mount"        a bunker's gun cupola: sand-painted cast steel, an orange band round its foot, a
//                      periscope hood and a hatch (painted in its vertex colours: a white material)
//   "wreck_truck"      the truck burnt out: a charred cab without glass, bare hoops over the bed, rims
//                      on one side (vertex colours, a white material)
//   "rubble_bunker"    the casemate blown apart: ragged wall stumps, the roof slab fallen in, blocks and
//                      reinforcing rods strewn round; fits where "bunker_casemate" stood
//   "jet"              a fighter's airframe: pointed nose, chin intake, swept wings, tailplanes, raked fin;
//                      9 × 3.1 × 12.2 m in the unit box (canopy, markings and missiles are parts of their own)
//   "helicopter_body"  an attack helicopter without its rotors: glazed nose, cabin, engine hump, boom and
//                      fin, stub wings, skid struts; 3.8 × 3.25 × 10 m in the unit box
//   "rpg_launcher"     a soldier's rocket launcher: flared blast cone, tube with a wooden heat guard, grip and
//                      sight, the warhead in front; along y, true proportions (1.67 m long in the unit box)
// The other parts of the enemies are built from the primitive meshes and the models of
// content/models.h in their templates.
#pragma once

#include <memory>

#include "platform/render/mesh.h"
#include "platform/render/texture.h"

namespace eng {
class RenderLibrary;
}

namespace content {

std::shared_ptr<eng::Texture> MakeReticle();
std::shared_ptr<eng::Mesh> MakeTruck();
std::shared_ptr<eng::Mesh> MakeBunkerCasemate();
std::shared_ptr<eng::Mesh> MakeGunMount();
std::shared_ptr<eng::Mesh> MakeTruckWreck();
std::shared_ptr<eng::Mesh> MakeBunkerRubble();
std::shared_ptr<eng::Mesh> MakeJet();
std::shared_ptr<eng::Mesh> MakeHelicopterBody();
std::shared_ptr<eng::Mesh> MakeRpgLauncher();
/// Adds the textures and meshes above to a render library.
void AddEnemyContent(eng::RenderLibrary& library);

}  // namespace content
