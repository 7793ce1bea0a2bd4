// Lights: the sun (a directional light, the only one that casts shadows) and point lights.
//
// The renderer takes the first enabled directional light as the sun and up to eight point
// lights nearest to the camera. Intensity scales the colour; 0 switches a light off in effect.
//   {"type": "Light", "lightType": "Directional", "color": "#fff2dc", "intensity": 1.1}
#pragma once

#include "platform/core/behaviour.h"

namespace eng {

enum class LightType { Directional, Point };
ENG_ENUM_NAMES(LightType, "Directional", "Point")

class Light : public Behaviour {
public:
    ENG_COMPONENT(Light)
    static void Describe(ClassBuilder<Light>& c) {
        c.Field("lightType", &Light::type);  // "type" names the component class in level data
        c.Field("color", &Light::color);
        c.Field("intensity", &Light::intensity);
        c.Field("range", &Light::range);
        c.Field("shadows", &Light::shadows);
    }

    LightType type = LightType::Point;
    Color color;            ///< white
    float intensity = 1;    ///< multiplies the colour
    float range = 10;       ///< point lights: scene units to where the light has faded out
    bool shadows = true;    ///< the sun: casts shadows

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace eng
