/*
 * Finds the renderers that make up a vehicle's paintwork once, on creation, and afterwards changes
 * only their materials. Apply turns saved or chosen numbers into table entries and hands them to
 * SetColor and SetPattern, which go through the list in painted_.
 */
#include "frontend/color_loader.h"

#include "platform/core/engine.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_library.h"
#include "state/saved_keys.h"
#include "state/saved_store.h"

std::vector<eng::Color> ColorLoader::DefaultColors() {
    return {
        {0.49f, 0.54f, 0.31f, 1},  // 0 factory olive
        {0.76f, 0.66f, 0.45f, 1},  // 1 desert sand
        {0.45f, 0.50f, 0.55f, 1},  // 2 arctic grey
        {0.30f, 0.34f, 0.42f, 1},  // 3 navy steel
        {0.62f, 0.20f, 0.16f, 1},  // 4 crimson
        {0.22f, 0.22f, 0.22f, 1},  // 5 night black
        {0.85f, 0.62f, 0.12f, 1},  // 6 tiger gold
        {0.33f, 0.45f, 0.25f, 1},  // 7 jungle green
    };
}

// Saved pattern numbers are positions in this list, so reordering it changes the look of saved
// vehicles; entry 1 is the plain one.
std::vector<std::string> ColorLoader::DefaultPatterns() { return {"camo", "", "camo_digital", "camo_stripes"}; }

void ColorLoader::OnCreate() {
    // The list must be filled first, or Apply would have nothing to paint. Without a store the
    // vehicle keeps its authored look.
    FindPaintwork();
    auto* store = SavedStore(engine());
    if (!store) return;
    int32_t car = store->GetInt(SavedKeys::CarID);
    Apply(store->GetInt(CarColorKey(car)), store->GetInt(CarPatternKey(car)));
}

void ColorLoader::FindPaintwork() {
    painted_.clear();
    std::vector<eng::MeshRenderer*> all;
    gameObject().GetComponentsInChildren(all, true);
    for (eng::MeshRenderer* r : all)
        if (r->textureName == paintTexture) painted_.push_back(r);
}

eng::Material* ColorLoader::mat() { return painted_.empty() ? nullptr : &painted_.front()->material(); }

void ColorLoader::SetColor(eng::Color color) {
    for (eng::MeshRenderer* r : painted_) r->material().color = color;
}

// A null texture means plain paint, so a name that cannot be loaded also ends up plain, with a
// warning.
void ColorLoader::SetPattern(const std::string& texture) {
    std::shared_ptr<eng::Texture> t;
    if (!texture.empty()) {
        auto* library = engine().Get<eng::RenderLibrary>();
        t = library ? library->GetTexture(engine(), texture) : nullptr;
        if (!t && library) log().Warn("{}: no pattern texture \"{}\"", gameObject().Path(), texture);
    }
    for (eng::MeshRenderer* r : painted_) r->material().texture = t;
}

// The two numbers are checked separately, so a caller can pass -1 to leave one of them as it is.
void ColorLoader::Apply(int32_t color, int32_t pattern) {
    if (color >= 0 && color < static_cast<int32_t>(Colors.size())) SetColor(Colors[static_cast<size_t>(color)]);
    if (pattern >= 0 && pattern < static_cast<int32_t>(patterns.size()))
        SetPattern(patterns[static_cast<size_t>(pattern)]);
}
