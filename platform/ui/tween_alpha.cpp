/*
 * Runs a linear alpha fade: Begin sets the values and shows the start alpha at once, then OnUpdate
 * moves it on and disables the component at the end.
 */
#include "platform/ui/tween_alpha.h"

#include "platform/core/game_object.h"
#include "platform/ui/widget.h"

namespace eng {

TweenAlpha* TweenAlpha::Begin(GameObject& object, float duration, float alpha) {
    auto* first = object.GetComponentInChildren<Widget>(true);
    return Begin(object, duration, first ? first->alpha() : 1.0f, alpha);
}

TweenAlpha* TweenAlpha::Begin(GameObject& object, float duration, float fromAlpha, float toAlpha) {
    auto* t = object.GetComponent<TweenAlpha>();
    if (!t) t = object.AddComponent<TweenAlpha>();
    t->from = fromAlpha;
    t->to = toAlpha;
    t->duration = duration;
    t->Restart();
    t->SetEnabled(true);
    return t;
}

void TweenAlpha::Restart() {
    elapsed_ = 0;
    Apply(from);
}

void TweenAlpha::OnEnable() {
    // A tween that ran out starts over when enabled again; one disabled midway keeps its elapsed
    // time.
    if (finished()) Restart();
}

void TweenAlpha::OnUpdate() {
    elapsed_ += ignoreTimeScale ? time().unscaledDeltaTime : time().deltaTime;
    // From 1 to 0 over 5 s, 2 s in: t 0.4, alpha 0.6. A duration of 0 ends on the first update.
    float t = duration > 0 ? Clamp01(elapsed_ / duration) : 1.0f;
    Apply(from + (to - from) * t);
    if (t >= 1) SetEnabled(false);
}

void TweenAlpha::Apply(float alpha) {
    widgets_.clear();
    gameObject().GetComponentsInChildren<Widget>(widgets_, true);
    for (Widget* w : widgets_) w->SetAlpha(alpha);
}

}  // namespace eng
