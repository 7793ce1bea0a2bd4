/*
 * Runs a countdown that steps through three cameras and then destroys its own object. `counter`
 * picks the step in OnUpdate: 0 and 1 swap cameras, 2 ends the scene. Missing cameras are skipped
 * without changing the timing.
 */
#include "mission/cut_scene_animation.h"

#include "platform/core/engine.h"
#include "platform/ui/widget.h"

void CutSceneAnimation::OnStart() {
    counter = 0;
    if (Cams.size() < 3)
        log().Error("CutSceneAnimation on {}: needs three Cams, has {}; the missing ones are skipped",
                    gameObject().Path(), Cams.size());
    SetCamActive(0, true);
    SetCamActive(1, false);
    SetCamActive(2, false);
}

void CutSceneAnimation::SetCamActive(size_t index, bool on) {
    if (index < Cams.size() && Cams[index]) Cams[index]->SetActive(on);
}

void CutSceneAnimation::OnUpdate() {
    StartTime -= time().deltaTime;
    if (StartTime > 0) return;
    const int32_t c = counter;
    FadeFromBlack();
    // With StartTime 3 the swaps come at about 3 s and 5 s, and this branch ends the scene at
    // about 7 s.
    if (c > 1) {
        if (blackScreen) engine().Destroy(blackScreen.get());
        engine().Destroy(&gameObject());
        return;
    }
    const size_t i = static_cast<size_t>(c);
    if (i < Cams.size() && Cams[i]) engine().Destroy(Cams[i].get());
    SetCamActive(i + 1, true);
    StartTime = kShotLength;
    counter = c + 1;
}

eng::Widget* CutSceneAnimation::BlackImage() const {
    return blackScreen ? blackScreen->GetComponent<eng::Widget>() : nullptr;
}

void CutSceneAnimation::FadeFromBlack() {
    if (eng::Widget* image = BlackImage()) {
        image->color = eng::Color{0, 0, 0, 1};
        // The previous fade left the rendered alpha at 0, so without this reset the next one would
        // run from 0 to 0 and show nothing.
        image->SetRenderedAlpha(1);
        image->CrossFadeAlpha(0, kFadeLength);
    }
}

void CutSceneAnimation::FadeToBlack() {
    if (eng::Widget* image = BlackImage()) {
        image->color = eng::Color{0, 0, 0, 1};
        image->SetRenderedAlpha(0);
        image->CrossFadeAlpha(1, kFadeLength);
    }
}
