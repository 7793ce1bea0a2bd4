// InputField: a one-line text box. A touch on it starts editing; typed text is appended
// (up to characterLimit characters), Backspace removes the last character; Return, a touch
// elsewhere or Escape ends editing (Escape first puts the text back as it was). Every end of
// editing raises the end-of-editing event: the onEndEdit bindings get the text as a text
// argument, then the listeners added in code run. Return also raises the submit event after
// it (onSubmit, no argument), as a form's confirm button would be pressed.
//
//   {"type": "InputField", "placeholder": "Your name", "characterLimit": 16,
//    "onEndEdit": [{"target": "Consent", "operation": "SetPlayerNameFromInputField"}],
//    "onSubmit": [{"target": "NameEntry", "operation": "SaveName"}]}
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/binding.h"
#include "platform/ui/widget.h"

namespace eng {

class InputField : public Widget {
public:
    ENG_COMPONENT(InputField)
    static void Describe(ClassBuilder<InputField>& c) {
        Widget::Describe(c);
        c.Field("text", &InputField::text);
        c.Field("placeholder", &InputField::placeholder);
        c.Field("characterLimit", &InputField::characterLimit);
        c.Field("fontSize", &InputField::fontSize);
        c.Field("textColor", &InputField::textColor);
        c.Field("interactable", &InputField::interactable);
        c.Field("onEndEdit", &InputField::onEndEdit);
        c.Field("onSubmit", &InputField::onSubmit);
    }

    std::string text;
    std::string placeholder;        ///< shown greyed while the text is empty
    int32_t characterLimit = 0;     ///< characters (not bytes); 0: no limit
    int32_t fontSize = 16;          ///< reference pixels
    Color textColor{0.1f, 0.1f, 0.1f, 1};
    bool interactable = true;
    std::vector<UiBinding> onEndEdit;
    std::vector<UiBinding> onSubmit;  ///< Return only, after the end of editing

    using EndEditListener = std::function<void(std::string_view text)>;
    void AddEndEditListener(EndEditListener l) { listeners_.push_back(std::move(l)); }

    bool isFocused() const { return focused_; }
    /// Starts editing (as a touch on it does).
    void Focus();
    /// Ends editing and raises the end-of-editing event; nothing when not editing.
    void EndEdit();

    /// Applies this frame's typing (the UI module calls it while editing).
    void Type(std::string_view typed, bool backspace, bool submit, bool cancel);

    void OnStart() override;
    void OnDisable() override;
    void Draw(Gui& gui, const Rect& rect, float scale) const override;

private:
    friend class Ui;
    void SetFocused(bool on);  // the UI module's side of Focus/EndEdit

    std::vector<EndEditListener> listeners_;
    std::string textBeforeEdit_;
    bool focused_ = false;
};

}  // namespace eng
