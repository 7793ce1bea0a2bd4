// TweenAlpha: moves the alpha of every widget on its object and below from one value to another
// over game time (it stands still while the time scale is 0), then switches itself off.
// Removing the component stops it where it is.
//
//   eng::TweenAlpha::Begin(*label, 5, 0);   // fade out over 5 s from the current alpha
#pragma once

#include <vector>

#include "platform/core/behaviour.h"

namespace eng {

class Widget;

class TweenAlpha : public Behaviour {
public:
    ENG_COMPONENT(TweenAlpha)
    static void Describe(ClassBuilder<TweenAlpha>& c) {
        c.Field("from", &TweenAlpha::from);
        c.Field("to", &TweenAlpha::to);
        c.Field("duration", &TweenAlpha::duration);
        c.Field("ignoreTimeScale", &TweenAlpha::ignoreTimeScale);
    }

    float from = 1;
    float to = 0;
    float duration = 1;            ///< seconds
    bool ignoreTimeScale = false;  ///< true: real time

    /// Starts (or restarts) a tween on the object from its first widget's alpha to `alpha`,
    /// adding the component when it has none.
    static TweenAlpha* Begin(GameObject& object, float duration, float alpha);
    /// As Begin, with an explicit start value that applies at once.
    static TweenAlpha* Begin(GameObject& object, float duration, float fromAlpha, float toAlpha);

    /// Starts over from `from`.
    void Restart();
    float elapsed() const { return elapsed_; }
    bool finished() const { return elapsed_ >= duration; }

    void OnEnable() override;
    void OnUpdate() override;

private:
    void Apply(float alpha);
    float elapsed_ = 0;
    std::vector<Widget*> widgets_;  // kept to save an allocation every frame
};

}  // namespace eng
