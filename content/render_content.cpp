/*
 * Pairs the names level data uses for meshes and textures with functions that build them in code,
 * and registers the content components. The two functions are independent: one fills a render
 * library, the other a component registry, and neither keeps state here.
 */
#include "content/render_content.h"

#include "content/enemy_models.h"
#include "content/ground_look.h"
#include "content/meshes.h"
#include "content/models.h"
#include "content/pennant_wave.h"
#include "content/prop_scatter.h"
#include "content/tread_scroll.h"
#include "content/terrain_mesh.h"
#include "content/textures.h"
#include "platform/core/registry.h"
#include "platform/render/render_library.h"

namespace content {

void AddRenderContent(eng::RenderLibrary& library) {
    library.AddMesh("box", [] { return MakeBox(); });
    library.AddMesh("cylinder", [] { return MakeCylinder(); });
    library.AddMesh("cone", [] { return MakeCone(); });
    library.AddMesh("sphere", [] { return MakeSphere(); });
    library.AddMesh("capsule", [] { return MakeCapsule(); });
    library.AddMesh("plane", [] { return MakePlane(); });
    AddModels(library);
    library.AddTexture("camo", [] { return MakeCamouflage(); });
    library.AddTexture("track", [] { return MakeTrackLink(); });
    library.AddTexture("ground", [] { return MakeGround(); });
    library.AddTexture("concrete", [] { return MakeConcrete(); });
    // These four share one generator, MakeGroundOf, and differ only in the palette passed to it;
    // "ground" has its own maker.
    library.AddTexture("ground_steppe", [] { return MakeSteppe(); });
    library.AddTexture("ground_sand", [] { return MakeSand(); });
    library.AddTexture("ground_snow", [] { return MakeSnow(); });
    library.AddTexture("ground_scorched", [] { return MakeScorched(); });
    // True makes row 0 opaque and fades by a square: row 21 of 64 gets (1 - 21/63)², about 0.44
    // alpha. False mirrors the rows.
    library.AddTexture("fade_up", [] { return MakeEdgeFade(true); });
    library.AddTexture("fade_down", [] { return MakeEdgeFade(false); });
    AddEnemyContent(library);
}

// TerrainMesh is one of five component types added here.
void RegisterContentComponents(eng::Registry& registry) {
    registry.Register<TerrainMesh>();
    registry.Register<PropScatter>();
    registry.Register<GroundLook>();
    registry.Register<TreadScroll>();
    registry.Register<PennantWave>();
}

}  // namespace content
