// FadeLight: fades the object's light out and then removes the object's parent.
// On first activation it takes the light's intensity and works out the fade rate: the whole
// intensity over |fadeTime| seconds, or within 1 s when fadeTime is 0. After `delay` seconds it
// lowers the intensity at that rate; once the light is out, the parent object is destroyed
// kRemoveAfter later. Without a light it removes itself.
//
// FlashLightT: lowers the object's light intensity by `LightMult` a second (without end).
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"

namespace eng {
class Light;
}

class FadeLight : public eng::Behaviour {
public:
    ENG_COMPONENT(FadeLight)
    static void Describe(eng::ClassBuilder<FadeLight>& c) {
        c.Field("delay", &FadeLight::delay);
        c.Field("fadeTime", &FadeLight::fadeTime);
    }

    static constexpr float kRemoveAfter = 5;  ///< seconds from the light going out to the parent's removal

    float delay = 0;      ///< seconds before the fade starts
    float fadeTime = 0;   ///< seconds the fade takes; its sign is dropped
    float fadeSpeed = 0;  ///< intensity lost per second
    float intensity = 0;  ///< current intensity

    void OnStart() override;
    void OnUpdate() override;

private:
    bool removalScheduled_ = false;
};

class FlashLightT : public eng::Behaviour {
public:
    ENG_COMPONENT(FlashLightT)
    static void Describe(eng::ClassBuilder<FlashLightT>& c) { c.Field("LightMult", &FlashLightT::LightMult); }

    float LightMult = 2;  ///< intensity lost per second

    void OnUpdate() override;

private:
    eng::Ref<eng::Light> light_;  ///< the object's light, looked up again only once it is gone
};
