// The two timed routines every loading screen runs: a progress bar that fills over a fixed
// time, and a scene load that starts after a wait (with the rectangle banner shown 3 s in).
#pragma once

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"

namespace frontend {

/// A scene by build number (when `index` >= 0) or by name.
struct SceneTarget {
    int index = -1;
    std::string name;
};

/// Fills `bar` from 0 to 1 over `duration` seconds of game time and writes its percentage
/// ("37%") into `percent` once per frame; the last text is "100%". Needs both widgets.
eng::Routine ProgressRoutine(eng::Behaviour& owner, eng::Ref<eng::Sprite> bar, eng::Ref<eng::Label> percent,
                             float duration);

/// Waits 3 s, shows the rectangle banner, waits `wait` s, then loads `target` in the background
/// while the bar (when there is one) follows the load's progress.
eng::Routine SceneRoutine(eng::Behaviour& owner, eng::Ref<eng::Sprite> bar, float wait, SceneTarget target);

/// The percentage text of a bar: the integer part of fill x 100, then "%".
std::string PercentText(const eng::Sprite& bar);

}  // namespace frontend
