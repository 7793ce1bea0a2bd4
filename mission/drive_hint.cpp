/*
 * Settles `touch_` from the input seen, then has Show write the matching text, both on enabling
 * and in each update.
 */
#include "mission/drive_hint.h"

#include "platform/core/engine.h"
#include "platform/input/input.h"

void DriveHint::OnEnable() {
    if (const eng::Input* in = engine().Get<eng::Input>()) touch_ = touch_ || in->fingerPresent();
    Show();
}

void DriveHint::OnUpdate() {
    const eng::Input* in = engine().Get<eng::Input>();
    if (!in) return Show();
    if (in->anyKeyDown() || in->GetMouseButtonDown(0) || in->GetMouseButtonDown(1)) touch_ = false;
    for (int i = 0; i < in->touchCount(); ++i) {
        const eng::Touch& t = in->GetTouch(i);
        // Touches flagged `mouse` are skipped, or a click would undo the reset above and bring up
        // the touch wording.
        if (t.phase == eng::TouchPhase::Began && !t.mouse) touch_ = true;
    }
    Show();
}

void DriveHint::Show() {
    const std::string& wanted = touch_ ? touchText : keyboardText;
    if (eng::Label* l = label.get(); l && l->text != wanted) l->text = wanted;
}
