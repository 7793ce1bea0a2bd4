/*
 * Registers a light with the render module while it is enabled; without that module nothing
 * happens.
 */
#include "platform/render/light.h"

#include "platform/core/engine.h"
#include "platform/render/render_module.h"

namespace eng {

void Light::OnEnable() {
    if (auto* m = engine().Get<RenderModule>()) m->Register(this);
}

void Light::OnDisable() {
    if (auto* m = engine().Get<RenderModule>()) m->Unregister(this);
}

}  // namespace eng
