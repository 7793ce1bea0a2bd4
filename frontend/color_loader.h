// ColorLoader: the vehicle's paint. It sits on a tank's root and paints every renderer below
// it that draws with `paintTexture` (the armour plates): on creation it applies the colour and
// the camouflage pattern saved for the vehicle ("CarColor<CarID>", "CarPattern<CarID>"), and
// the garage's ColorPicker repaints it live.
//
//   {"type": "ColorLoader"}   with the default colour table (index 0: the factory olive)
#pragma once

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/render/material.h"

namespace eng {
class MeshRenderer;
}

class ColorLoader : public eng::Behaviour {
public:
    ENG_COMPONENT(ColorLoader)
    static void Describe(eng::ClassBuilder<ColorLoader>& c) {
        c.Field("paintTexture", &ColorLoader::paintTexture);
        c.Field("Colors", &ColorLoader::Colors);
        c.Field("patterns", &ColorLoader::patterns);
    }

    std::string paintTexture = "camo";  ///< renderers drawing with this texture are the paintwork
    std::vector<eng::Color> Colors = DefaultColors();  ///< by colour number
    std::vector<std::string> patterns = DefaultPatterns();  ///< by pattern number; "" is plain paint

    static std::vector<eng::Color> DefaultColors();
    static std::vector<std::string> DefaultPatterns();

    void OnCreate() override;

    /// The paint's material (of the first painted renderer); null before creation or without paintwork.
    eng::Material* mat();
    void SetColor(eng::Color color);
    /// A pattern texture of the render library; "" paints plain.
    void SetPattern(const std::string& texture);
    /// Applies entry `color` of Colors and `pattern` of patterns; numbers outside the tables are skipped.
    void Apply(int32_t color, int32_t pattern);

private:
    void FindPaintwork();

    std::vector<eng::MeshRenderer*> painted_;  // below this object; they live as long as it does
};
