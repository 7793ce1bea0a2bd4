#include "tank/shell_tracer.h"

#include "platform/core/engine.h"
#include "platform/render/render_module.h"

void ShellTracer::OnCreate() {
    origin_ = transform().position();
    const eng::RenderModule* render = engine().Get<eng::RenderModule>();
    presentation_ = !render || render->hasGpu();
    if (!presentation_ && streak) streak->SetActive(false);
}

void ShellTracer::OnLateUpdate() {
    eng::GameObject* s = streak.get();
    if (!presentation_ || !s) return;
    const float l = StreakLength(eng::Distance(transform().position(), origin_));
    // The box is one unit long around its middle: half the streak behind the shell's centre.
    s->transform().SetLocalPosition({0, 0, -0.5f * l});
    s->transform().SetLocalScale({width, width, l > 1e-3f ? l : 1e-3f});
}
