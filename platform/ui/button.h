// Button: a touchable rectangle with an optional caption. A touch that begins and ends on an
// interactable button clicks it: the UI module's click feedback runs (a sound), every onClick
// binding is delivered in order, then the listeners added in code run. Its states look apart:
// under the mouse pointer it is brighter (hoverTint) with a thin amber frame (a light one on a
// bright button, where amber would not show); pressed, darker
// (pressedTint), a pixel lower and with a dark inner frame; `selected` (the choice in force in
// a row of options) has a thick frame of selectedFrame whatever the pointer does; not
// interactable, faded, with a padlock in its corner then if lockWhenDisabled is set. A
// `submit` button (a panel's main choice) is also clicked by Return or the gamepad's A while
// it is shown, no pop-up lies over it and no text field is being edited.
//
//   {"type": "Button", "text": "Start", "onClick": [{"target": "GameManager", "operation": "strtbtn"}]}
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/binding.h"
#include "platform/ui/widget.h"

namespace eng {

class Button : public Widget {
public:
    ENG_COMPONENT(Button)
    static void Describe(ClassBuilder<Button>& c) {
        Widget::Describe(c);
        c.Field("interactable", &Button::interactable);
        c.Field("onClick", &Button::onClick);
        c.Field("texture", &Button::texture);
        c.Field("text", &Button::text);
        c.Field("fontSize", &Button::fontSize);
        c.Field("textColor", &Button::textColor);
        c.Field("pressedTint", &Button::pressedTint);
        c.Field("hoverTint", &Button::hoverTint);
        c.Field("disabledTint", &Button::disabledTint);
        c.Field("disabledTextColor", &Button::disabledTextColor);
        c.Field("lockWhenDisabled", &Button::lockWhenDisabled);
        c.Field("selected", &Button::selected);
        c.Field("hoverFrame", &Button::hoverFrame);
        c.Field("selectedFrame", &Button::selectedFrame);
        c.Field("hoverFrameOnBright", &Button::hoverFrameOnBright);
        c.Field("submit", &Button::submit);
    }

    bool interactable = true;           ///< false: touches stop here but do not click
    std::vector<UiBinding> onClick;
    std::string texture;                ///< background; empty: plain colour
    std::string text;                   ///< caption
    int32_t fontSize = 16;              ///< reference pixels
    Color textColor{0.1f, 0.1f, 0.1f, 1};
    Color pressedTint{0.78f, 0.78f, 0.78f, 1};
    Color hoverTint{1.15f, 1.15f, 1.15f, 1};  ///< under the mouse pointer (brighter)
    Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f};
    Color disabledTextColor{0, 0, 0, 0};  ///< the caption while not interactable; clear: textColor faded
    bool lockWhenDisabled = false;      ///< a padlock shows while not interactable
    bool selected = false;              ///< the option in force: drawn with a thick frame
    Color hoverFrame{1, 0.77f, 0.23f, 0.95f};  ///< amber: apart from the light frame of the selected one
    Color selectedFrame{1, 0.98f, 0.9f, 1};
    Color hoverFrameOnBright{1, 0.99f, 0.94f, 1};  ///< the hover frame on a bright (amber, sand) button
    bool submit = false;                ///< Return and the gamepad's A click it

    void OnStart() override;
    void OnUpdate() override;

    /// Clicks it as a touch would: nothing when not interactable or not active and enabled.
    void Click();
    void AddClickListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    /// Runs for a tap on the button while it is not interactable (to say why it is locked).
    void AddLockedTapListener(std::function<void()> listener) { lockedListeners_.push_back(std::move(listener)); }
    void SetInteractable(bool on) { interactable = on; }

    void Draw(Gui& gui, const Rect& rect, float scale) const override;
    void OnTouchReleased(bool inside) override;

private:
    std::vector<std::function<void()>> listeners_;
    std::vector<std::function<void()>> lockedListeners_;
};

}  // namespace eng
