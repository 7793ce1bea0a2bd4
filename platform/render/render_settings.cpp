/*
 * Keeps the component in the render module's settings list while it is enabled; without that
 * module both calls do nothing.
 */
#include "platform/render/render_settings.h"

#include "platform/core/engine.h"
#include "platform/render/render_module.h"

namespace eng {

void RenderSettings::OnEnable() {
    if (auto* m = engine().Get<RenderModule>()) m->Register(this);
}

void RenderSettings::OnDisable() {
    if (auto* m = engine().Get<RenderModule>()) m->Unregister(this);
}

}  // namespace eng
