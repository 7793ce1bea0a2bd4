// CutSceneAnimation: an opening cut scene of three camera set-ups, each entered with a fade
// from black, after which it removes itself.
//
// `Cams`[0] is shown for the editor-set `StartTime`, then `Cams`[1] and `Cams`[2] for kShotLength each;
// each switch destroys the camera just left (not the third), activates the next, and fades
// `blackScreen` from opaque to clear over kFadeLength. After the third the black image's object and
// the cut scene's own object are destroyed. A long frame advances one camera only: the time
// left over is not carried to the next camera.
//
// CamChange: a receiver of camera-switch events from level data; its operations do nothing.
#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

namespace eng {
class Widget;
}

class CutSceneAnimation : public eng::Behaviour {
public:
    ENG_COMPONENT(CutSceneAnimation)
    static void Describe(eng::ClassBuilder<CutSceneAnimation>& c) {
        c.Field("Cams", &CutSceneAnimation::Cams);
        c.Field("StartTime", &CutSceneAnimation::StartTime);
        c.Field("blackScreen", &CutSceneAnimation::blackScreen);
        c.Receiver("FadeToBlack", &CutSceneAnimation::FadeToBlack);
    }

    static constexpr float kShotLength = 2;    ///< seconds on the second and third camera
    static constexpr float kFadeLength = 0.5f;  ///< seconds

    std::vector<eng::Ref<eng::GameObject>> Cams;  ///< the set-ups in order; the first three are shown
    float StartTime = 0;                          ///< seconds left on the current camera
    eng::Ref<eng::GameObject> blackScreen;        ///< full-screen image (a widget) for the fades
    int32_t counter = 0;                          ///< index of the camera shown

    void OnStart() override;
    void OnUpdate() override;

    void FadeFromBlack();
    void FadeToBlack();

private:
    eng::Widget* BlackImage() const;
    void SetCamActive(size_t index, bool on);
};

class CamChange : public eng::Behaviour {
public:
    ENG_COMPONENT(CamChange)
    static void Describe(eng::ClassBuilder<CamChange>& c) {
        c.Receiver("Play", &CamChange::Play);
        c.Receiver("DisableNoise", &CamChange::DisableNoise);
        c.Receiver("EnableNoise", &CamChange::EnableNoise);
    }
    void Play() {}
    void DisableNoise() {}
    void EnableNoise() {}
};
