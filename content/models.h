// Procedural models of the battlefield, named in MeshRenderer "mesh" fields. Flat-shaded
// plates with chamfered edges and a little shading baked into the vertex colours (darker
// low down, where less sky reaches). Each fits the unit box (−0.5 .. 0.5 on every axis, the
// base at y = −0.5) unless said otherwise; the object's scale gives the size.
//
//   "bevel_box"      a box with chamfered edges (mantlets, bustles, crates, buildings)
//   "hull_sloped"    a tank hull: sloped upper and lower glacis, sloped rear, sponsons over the tracks
//   "turret_cast"    a rounded turret, wider at the back (the player's tank)
//   "turret_welded"  a flat-sided turret, wedge front and a rear bustle (the enemy tanks)
//   "muzzle_brake"   a barrel end with two ports, axis along y
//   "road_wheel"     a road wheel: a dark tyre, sloped faces and a hub on each side, axis along y
//   "pennant"        a waving triangular flag, hoist at z = +0.5, seen from both sides
//   "pennant_wave_<k>" the same in the frames of its flapping, k = 0 .. PennantWave::kFrames − 1
//   "tree_pine"      trunk and three tiers of needles (1 wide, 1 tall)
//   "tree_broad"     trunk and a lumpy crown
//   "rock"           a flat-faced boulder
//   "grass_tuft"     a clump of blades, seen from both sides
//   "sandbags"       two courses of bags, a short wall along x
//   "fence"          two posts and three rails along x
//   "roof"           a gable roof: a triangular prism along z, ridge at y = 0.5
//   "building_block" the walls of a two-storey block: windows on every side (surrounds, glazing bars,
//                    sills; dark, sky-lit, lit and boarded ones), a door on the front (+z), made for a
//                    7 × 8 × 6 building
//   "hangar"         an arched hangar along z: low side walls, ribs over the arch, wide doors in both ends
//   "wall_panels"  a precast wall along x: footing, faces sloping to a narrow coping, five panels
//   "wooden_crate"   a crate of planks with a batten frame and a brace on every face
//   "wreck_hull"     a burnt-out hull, torn and sagging, charred and rusted, its engine deck burnt
//                    open and the turret ring a black hole (vertex colours: a pale grey material)
//   "wreck_turret"   the welded turret burnt out, its hatch blown open; the body fills the lower
//                    three quarters of the box
//   "wreck_barrel"   the gun burnt out and bent down a third of the way along, axis along y (breech
//                    at −0.5), true proportions: a uniform scale gives its length
//   "wreck_running_gear" the road wheels of both sides of a burnt-out hull, tyres burnt off, one torn
//                    away and one askew (vertex colours: a white material; 2.84 x 0.6 x 3.64 m)
//   "wreck_hulk"     an old burnt-out tank in one piece for scattering: hull, turret askew, gun bent
//                    down over the front (vertex colours, a pale grey material; 2.8 x 1.9 x 6.4 m)
//   "scorch_splat"   a blast's burn: a ragged splat, black in the middle, lighter to its jagged rim; a
//                    very low cone (rim at −0.5, middle at +0.5): give it a scale of a few centimetres in y
//   "track_band"     a crawler track round its wheels, along z; the texture's v runs once round the
//                    loop (see TreadScroll)
#pragma once

#include <memory>

#include "platform/render/mesh.h"

namespace eng {
class RenderLibrary;
}

namespace content {

void AddModels(eng::RenderLibrary& library);

std::shared_ptr<eng::Mesh> MakeBevelBox();
std::shared_ptr<eng::Mesh> MakeSlopedHull();

}  // namespace content
