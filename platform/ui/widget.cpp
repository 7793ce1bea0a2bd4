/*
 * Steps a linear cross-fade of the rendered alpha on each update; a positive fadeDuration_ is the
 * one sign that a fade is running.
 */
#include "platform/ui/widget.h"

#include "platform/core/engine.h"
#include "platform/ui/ui.h"

namespace eng {

void Widget::SetRenderedAlpha(float a) {
    renderedAlpha_ = Clamp01(a);
    fadeDuration_ = 0;
}

void Widget::CrossFadeAlpha(float target, float duration, bool ignoreTimeScale) {
    if (duration <= 0) {
        SetRenderedAlpha(target);
        return;
    }
    // Starting from the present value lets a new fade take over a running one without a jump:
    // interrupted at 0.4, it continues from 0.4.
    fadeFrom_ = renderedAlpha_;
    fadeTo_ = Clamp01(target);
    fadeDuration_ = duration;
    fadeElapsed_ = 0;
    fadeIgnoresTimeScale_ = ignoreTimeScale;
}

void Widget::OnUpdate() {
    if (fadeDuration_ <= 0) return;
    fadeElapsed_ += fadeIgnoresTimeScale_ ? time().unscaledDeltaTime : time().deltaTime;
    float t = Clamp01(fadeElapsed_ / fadeDuration_);
    renderedAlpha_ = fadeFrom_ + (fadeTo_ - fadeFrom_) * t;
    if (t >= 1) fadeDuration_ = 0;
}

void Widget::OnDisable() {
    if (Ui* ui = engine().Get<Ui>()) ui->Forget(this);
}

}  // namespace eng
