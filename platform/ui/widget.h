// Base of the widgets: a colour, whether touches stop at it, and the rendered alpha that
// cross-fades move over game time. A `modal` widget (a pop-up's card) lies over a backdrop of
// `backdropColor` that covers the whole screen and catches every touch that misses the card
// and what is drawn over it, so nothing below a pop-up can be tapped. An `onTop` widget is drawn
// in the GUI's top layer, over the marks components draw on the world (enemy health bars).
#pragma once

#include "platform/core/behaviour.h"
#include "platform/ui/gui.h"
#include "platform/ui/rect.h"

namespace eng {

class Widget : public Behaviour {
public:
    ENG_COMPONENT(Widget)
    template <class C>
    static void Describe(C& c) {
        c.Field("color", &Widget::color);
        c.Field("raycastTarget", &Widget::raycastTarget);
        c.Field("modal", &Widget::modal);
        c.Field("backdropColor", &Widget::backdropColor);
        c.Field("onTop", &Widget::onTop);
    }

    Color color;                ///< tint; its alpha is what alpha tweens move
    bool raycastTarget = true;  ///< touches on it stop here (and do not reach widgets below)
    bool modal = false;         ///< a backdrop over the whole screen lies under it and catches touches
    Color backdropColor{0, 0, 0, 0.6f};  ///< the modal backdrop: dims what lies below
    bool onTop = false;         ///< drawn over the world marks of components' OnGui

    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = Clamp01(a); }

    /// A second alpha that multiplies the colour's when drawn; cross-fades move it.
    float renderedAlpha() const { return renderedAlpha_; }
    /// Sets it at once and stops a running cross-fade.
    void SetRenderedAlpha(float a);
    /// Moves the rendered alpha to `target` over `duration` seconds of game time (real time with
    /// ignoreTimeScale). A duration of 0 or less sets it at once.
    void CrossFadeAlpha(float target, float duration, bool ignoreTimeScale = false);
    bool crossFading() const { return fadeDuration_ > 0; }

    void OnUpdate() override;
    /// Leaves the UI module's layout of this frame, so nothing there points at a widget that is
    /// switched off or being destroyed (a scene load, a closed panel).
    void OnDisable() override;

    /// Draws into `rect` (screen pixels); `scale` turns reference units into pixels.
    virtual void Draw(Gui& gui, const Rect& rect, float scale) const = 0;
    /// Called by the UI module for a touch that began on this widget and ended, inside or not.
    virtual void OnTouchReleased(bool inside) { (void)inside; }
    /// Whether a touch on it is pressing it now (for drawing a pressed look).
    bool pressed() const { return pressed_; }
    /// Whether the mouse pointer is over it (the topmost widget there) this frame.
    bool hovered() const { return hovered_; }

protected:
    /// color × rendered alpha, ready to draw.
    Color drawColor() const { return {color.r, color.g, color.b, color.a * renderedAlpha_}; }

private:
    friend class Ui;
    float renderedAlpha_ = 1;
    float fadeFrom_ = 1, fadeTo_ = 1;
    float fadeDuration_ = 0, fadeElapsed_ = 0;
    bool fadeIgnoresTimeScale_ = false;
    bool pressed_ = false;
    bool hovered_ = false;
};

/// Multiplies colours channel by channel.
inline Color Tint(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace eng
