/*
 * Moves a loading bar, first by elapsed time and then by the real progress of a scene load. Both
 * routines keep a reference to their owner across every wait, so they must not outlive it, while
 * the widgets are resolved again each frame because they can vanish in between.
 */
#include "frontend/loading_routines.h"

#include <fmt/format.h>

#include "frontend/front_end.h"
#include "platform/core/engine.h"

namespace frontend {

std::string PercentText(const eng::Sprite& bar) {
    // The cast cuts the fraction off: a fill of 0.379 gives 37%.
    return fmt::format("{}%", static_cast<int>(bar.fillAmount() * 100.0f));
}

eng::Routine ProgressRoutine(eng::Behaviour& owner, eng::Ref<eng::Sprite> bar, eng::Ref<eng::Label> percent,
                             float duration) {
    float t = 0;
    while (t < duration) {
        t += owner.time().deltaTime;
        eng::Sprite* b = bar.get();
        eng::Label* l = percent.get();
        if (!b || !l) {
            owner.log().Error("{}: the loading bar and its percent label must both be set", owner.gameObject().Path());
            co_return;
        }
        // The last step usually overshoots: 4.01 / 4 is 1.0025, which still prints as 100%.
        b->SetFillAmount(duration > 0 ? t / duration : 1.0f);
        l->SetText(PercentText(*b));
        co_await eng::NextFrame();
    }
}

eng::Routine SceneRoutine(eng::Behaviour& owner, eng::Ref<eng::Sprite> bar, float wait, SceneTarget target) {
    co_await eng::WaitSeconds(3);
    WithAds([](AdManager& ads) { ads.ShowAdmobBannerRectangle(); });
    co_await eng::WaitSeconds(wait);
    // An index of 0 or more wins and the name is then ignored.
    auto load = target.index >= 0 ? owner.engine().LoadSceneAsync(target.index)
                                  : owner.engine().LoadSceneAsync(target.name);
    while (!load->isDone) {
        if (eng::Sprite* b = bar.get()) b->SetFillAmount(load->progress);
        co_await eng::NextFrame();
    }
}

}  // namespace frontend
