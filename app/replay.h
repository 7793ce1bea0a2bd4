// --record and --replay: a run's scripted input, written down and played back.
//
// The recorder keeps every scripted input call (the pilot's keys, axes and taps) with its
// frame, and the orbit camera's angles where a script turned them (the pilot aims that way);
// the player makes the same calls at the same frames. With the recording's seed, frame time,
// start scene and saved progress the replayed run gives the same report, byte for byte.
// Both sit where the pilot sits in the frame: after the input module, before the components.
#pragma once

#include <cstdint>
#include <cstring>

#include "platform/core/subsystem.h"
#include "platform/input/input_recording.h"

class ReplayRecorder : public eng::Subsystem {
public:
    /// Starts recording the input module's scripted calls; `header` holds seed, dt, mission,
    /// scene and saved progress.
    ReplayRecorder(eng::Engine& engine, eng::InputRecording header);

    void BeginFrame(eng::Engine& engine) override;  ///< after the pilot: did it turn the camera?
    void EndFrame(eng::Engine& engine) override;    ///< the camera's angles after the game's own turning

    /// The recording so far, with the frame count of the engine.
    const eng::InputRecording& Finish(eng::Engine& engine);

private:
    eng::Engine& engine_;
    eng::InputRecording recording_;
    float cameraX_ = 0, cameraY_ = 0;
    bool haveCamera_ = false;
};

class ReplayPlayer : public eng::Subsystem {
public:
    explicit ReplayPlayer(eng::InputRecording recording) : recording_(std::move(recording)) {}
    void BeginFrame(eng::Engine& engine) override;
    /// The run has reached the recording's last frame.
    bool finished(const eng::Engine& engine) const;
    const eng::InputRecording& recording() const { return recording_; }

private:
    eng::InputRecording recording_;
    size_t next_ = 0;
};
