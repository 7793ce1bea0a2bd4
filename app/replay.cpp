/*
 * Gathers scripted input and camera turns into one event list, and plays such a list back by frame
 * number. Input events arrive through the observer set in the constructor. Camera events come from
 * comparing the angles EndFrame stored with those the next BeginFrame finds, so only turns made
 * between the two are written down. The player walks the list once with next_, applying a frame's
 * events in their recorded order.
 */
#include "app/replay.h"

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "tank/camera_move.h"

namespace {

CameraMove* OrbitCamera(eng::Engine& engine) {
    eng::Camera* camera = eng::Camera::main(engine);
    return camera ? camera->gameObject().GetComponent<CameraMove>() : nullptr;
}

// Unlike ==, this tells 0 from -0 and finds a NaN equal to itself, so the comparison is exact to
// the bit.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

ReplayRecorder::ReplayRecorder(eng::Engine& engine, eng::InputRecording header)
    : engine_(engine), recording_(std::move(header)) {
    // The callback holds this, so the recorder must stay alive and in place while the input module
    // can call it.
    if (auto* in = engine.Get<eng::Input>())
        in->SetScriptObserver([this](const eng::InputEvent& e) {
            recording_.events.push_back(e);
            recording_.events.back().frame = engine_.time().frameCount;
        });
}

void ReplayRecorder::BeginFrame(eng::Engine& engine) {
    CameraMove* orbit = OrbitCamera(engine);
    if (!orbit) {
        haveCamera_ = false;
        return;
    }
    // Without angles from the previous frame there is nothing to compare with, so a camera that
    // has just appeared is recorded as it stands.
    if (!haveCamera_ || !SameBits(orbit->x, cameraX_) || !SameBits(orbit->y, cameraY_)) {
        eng::InputEvent e;
        e.frame = engine.time().frameCount;
        e.kind = eng::InputEvent::Kind::Camera;
        e.x = orbit->x;
        e.y = orbit->y;
        recording_.events.push_back(e);
    }
}

void ReplayRecorder::EndFrame(eng::Engine& engine) {
    CameraMove* orbit = OrbitCamera(engine);
    haveCamera_ = orbit != nullptr;
    if (orbit) {
        cameraX_ = orbit->x;
        cameraY_ = orbit->y;
    }
}

const eng::InputRecording& ReplayRecorder::Finish(eng::Engine& engine) {
    recording_.frames = engine.time().frameCount;
    return recording_;
}

void ReplayPlayer::BeginFrame(eng::Engine& engine) {
    auto* in = engine.Get<eng::Input>();
    const int64_t frame = engine.time().frameCount;
    while (next_ < recording_.events.size() && recording_.events[next_].frame <= frame) {
        const eng::InputEvent& e = recording_.events[next_++];
        if (e.frame < frame) continue;  // cannot happen with a parsed file: frames never go down
        if (e.kind == eng::InputEvent::Kind::Camera) {
            if (CameraMove* orbit = OrbitCamera(engine)) {
                orbit->x = e.x;
                orbit->y = e.y;
            }
        } else if (in) {
            in->Apply(e);
        }
    }
}

bool ReplayPlayer::finished(const eng::Engine& engine) const { return engine.time().frameCount >= recording_.frames; }
