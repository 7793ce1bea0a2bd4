// The look of a scene's surroundings: sky colours, ambient light, fog and the reach of the
// sun's shadows. One per scene; the first enabled one counts. Without it the renderer uses
// these defaults.
#pragma once

#include "platform/core/behaviour.h"

namespace eng {

enum class FogMode { Linear, Exponential, ExponentialSquared };
ENG_ENUM_NAMES(FogMode, "Linear", "Exponential", "ExponentialSquared")

struct SceneLook {
    Color skyTopColor{0.28f, 0.48f, 0.78f, 1};
    Color skyHorizonColor{0.72f, 0.80f, 0.88f, 1};
    Color groundColor{0.36f, 0.34f, 0.30f, 1};  ///< below the horizon, and the ambient light from below
    float ambientIntensity = 1;                 ///< scales the sky's and the ground's ambient light
    bool fog = true;
    Color fogColor{0.70f, 0.76f, 0.82f, 1};
    FogMode fogMode = FogMode::ExponentialSquared;
    float fogDensity = 0.006f;                  ///< exponential modes, per scene unit
    float fogStartDistance = 20;                ///< linear mode
    float fogEndDistance = 300;                 ///< linear mode
    float shadowDistance = 60;                  ///< shadows are drawn up to this far from the camera
    float cloudCover = 0;                       ///< share of the sky under clouds, 0..1
};

class RenderSettings : public Behaviour {
public:
    ENG_COMPONENT(RenderSettings)
    static void Describe(ClassBuilder<RenderSettings>& c) {
        c.Field("skyTopColor", &RenderSettings::skyTopColor);
        c.Field("skyHorizonColor", &RenderSettings::skyHorizonColor);
        c.Field("groundColor", &RenderSettings::groundColor);
        c.Field("ambientIntensity", &RenderSettings::ambientIntensity);
        c.Field("fog", &RenderSettings::fog);
        c.Field("fogColor", &RenderSettings::fogColor);
        c.Field("fogMode", &RenderSettings::fogMode);
        c.Field("fogDensity", &RenderSettings::fogDensity);
        c.Field("fogStartDistance", &RenderSettings::fogStartDistance);
        c.Field("fogEndDistance", &RenderSettings::fogEndDistance);
        c.Field("shadowDistance", &RenderSettings::shadowDistance);
        c.Field("cloudCover", &RenderSettings::cloudCover);
    }

    Color skyTopColor = SceneLook{}.skyTopColor;
    Color skyHorizonColor = SceneLook{}.skyHorizonColor;
    Color groundColor = SceneLook{}.groundColor;
    float ambientIntensity = SceneLook{}.ambientIntensity;
    bool fog = SceneLook{}.fog;
    Color fogColor = SceneLook{}.fogColor;
    FogMode fogMode = SceneLook{}.fogMode;
    float fogDensity = SceneLook{}.fogDensity;
    float fogStartDistance = SceneLook{}.fogStartDistance;
    float fogEndDistance = SceneLook{}.fogEndDistance;
    float shadowDistance = SceneLook{}.shadowDistance;
    float cloudCover = SceneLook{}.cloudCover;

    SceneLook look() const {
        return {skyTopColor, skyHorizonColor, groundColor, ambientIntensity, fog, fogColor,
                fogMode,     fogDensity,      fogStartDistance, fogEndDistance, shadowDistance, cloudCover};
    }

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace eng
