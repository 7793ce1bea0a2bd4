#include "mission/training_target.h"

#include "platform/core/engine.h"
#include "state/main_game_info.h"

void TrainingTarget::OnDamage(float amount) {
    if (destroyed_) return;  // several shells can land in the frame it goes
    hitPoints -= amount;
    if (hitPoints >= 0) return;
    destroyed_ = true;
    GlobalInfo::MainGameInfo::enemyProgress -= 1;
    engine().Destroy(&gameObject());
    engine().ReleaseUnusedAssets();
}
