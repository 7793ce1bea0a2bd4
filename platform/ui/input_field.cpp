/*
 * Edits a line of UTF-8 text in place, appending and removing at its end only. Focus and EndEdit
 * go through the Ui module, which holds the edited field, and fall back to SetFocused when there
 * is none; SetFocused does the actual switch and raises the end events. Type acts only while
 * focused and handles cancel, backspace, typed text and submit in that order.
 */
#include "platform/ui/input_field.h"

#include "platform/core/engine.h"
#include "platform/ui/ui.h"

namespace eng {

namespace {

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

size_t CountCharacters(std::string_view s) {
    size_t n = 0;
    for (char c : s) n += !IsContinuationByte(c);
    return n;
}

}  // namespace

void InputField::OnStart() {
    const std::string owner = "input field \"" + gameObject().Path() + "\"";
    WarnAboutUnansweredBindings(onEndEdit, log(), owner);
    WarnAboutUnansweredBindings(onSubmit, log(), owner);
}

void InputField::OnDisable() {
    // Comes first so that a field disabled during editing still raises its end event.
    EndEdit();
    Widget::OnDisable();
}

void InputField::Focus() {
    if (!interactable || !isActiveAndEnabled() || focused_) return;
    if (Ui* ui = engine().Get<Ui>()) ui->SetEditedField(this);
    else SetFocused(true);
}

void InputField::EndEdit() {
    if (!focused_) return;
    Ui* ui = engine().Get<Ui>();
    if (ui && ui->editedField() == this) ui->SetEditedField(nullptr);
    else SetFocused(false);
}

void InputField::SetFocused(bool on) {
    if (on == focused_) return;
    // Changed before the handlers run, so an EndEdit called from one of them returns at once.
    focused_ = on;
    if (on) {
        textBeforeEdit_ = text;
        return;
    }
    if (!onEndEdit.empty()) {
        std::string owner = "input field \"" + gameObject().Path() + "\"";
        for (const UiBinding& b : onEndEdit) b.DeliverText(log(), owner, text);
    }
    for (auto& l : listeners_) l(text);
}

void InputField::Type(std::string_view typed, bool backspace, bool submit, bool cancel) {
    if (!focused_) return;
    if (cancel) {
        // Restored before EndEdit, so the handlers receive the old text.
        text = textBeforeEdit_;
        EndEdit();
        return;
    }
    if (backspace && !text.empty()) {
        // Steps back over continuation bytes to the lead byte, so for "né" (3 bytes) the cut is at
        // 1 and both bytes of é go.
        size_t cut = text.size() - 1;
        while (cut > 0 && IsContinuationByte(text[cut])) --cut;
        text.erase(cut);
    }
    for (size_t i = 0; i < typed.size();) {
        size_t len = 1;
        while (i + len < typed.size() && IsContinuationByte(typed[i + len])) ++len;
        unsigned char c = static_cast<unsigned char>(typed[i]);
        bool printable = c >= 0x20 && c != 0x7F;
        // Characters over the limit are dropped, but text already longer is not shortened.
        if (printable && (characterLimit <= 0 || CountCharacters(text) < static_cast<size_t>(characterLimit)))
            text.append(typed.substr(i, len));
        i += len;
    }
    if (!submit) return;
    EndEdit();
    if (onSubmit.empty()) return;
    const std::string owner = "input field \"" + gameObject().Path() + "\"";
    for (const UiBinding& b : onSubmit) b.Deliver(log(), owner);
}

void InputField::Draw(Gui& gui, const Rect& rect, float scale) const {
    gui.DrawRect(rect, drawColor());
    float size = static_cast<float>(fontSize) * scale;
    Rect inner{rect.x + 6 * scale, rect.y, rect.width - 12 * scale, rect.height};
    Color t = textColor;
    t.a *= renderedAlpha();
    std::string_view shown = text;
    if (shown.empty() && !focused_) {
        t.a *= 0.5f;
        shown = placeholder;
    }
    if (!shown.empty()) gui.DrawText(inner, shown, size, t, TextAnchor::MiddleLeft);
    if (focused_) {  // the caret after the text
        // Measured from text, not the placeholder, so an empty field has its caret at the left
        // edge.
        float x = inner.x + gui.MeasureText(text, size).x + 1;
        gui.DrawRect({x, rect.y + rect.height * 0.2f, std::max(1.0f, scale), rect.height * 0.6f}, t);
    }
}

}  // namespace eng
