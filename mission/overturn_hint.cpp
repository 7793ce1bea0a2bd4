/*
 * Runs one tilt timer that drives the box; a pause freezes both as they are.
 */
#include "mission/overturn_hint.h"

#include "platform/core/engine.h"
#include "state/main_game_info.h"
#include "state/protocol.h"

void OverturnHint::OnStart() {
    tank_ = engine().FindWithTag(Tags::Player);
    if (warningBox) warningBox->SetActive(false);
}

void OverturnHint::OnUpdate() {
    if (GlobalInfo::MainGameInfo::pauseFlag) return;
    eng::GameObject* tank = tank_.get();
    const bool tilted = tank && eng::AngleBetween(tank->transform().up(), eng::kVecUp) > tiltDegrees;
    // One upright frame restarts the count: 0.8 s tilted, level, then 0.5 s tilted stays below the
    // default 1 s.
    tilted_ = tilted ? tilted_ + time().deltaTime : 0;
    eng::GameObject* box = warningBox.get();
    if (box && box->activeSelf() != overturned()) box->SetActive(overturned());
}
