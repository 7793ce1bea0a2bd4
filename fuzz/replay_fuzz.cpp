// Fuzzes the replay file: any bytes either read as a recording or are refused with a line
// number; a recording writes out to a text that reads back the same, and its events can be
// played into the input module.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/input/input_recording.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    eng::InputRecording recording;
    std::string error;
    if (!eng::InputRecording::Parse(text, recording, error)) {
        if (error.rfind("line ", 0) != 0) std::abort();
        return 0;
    }
    eng::InputRecording back;
    if (!eng::InputRecording::Parse(recording.Format(), back, error)) std::abort();
    if (back.events != recording.events || back.seed != recording.seed || back.frames != recording.frames ||
        back.preferences != recording.preferences || back.scene != recording.scene)
        std::abort();

    eng::Engine engine;
    engine.log().SetEchoToStderr(false);
    auto* input = engine.AddSubsystem(std::make_unique<eng::Input>(engine.log()));
    size_t next = 0;
    for (int frame = 0; frame < 64 && next < recording.events.size(); ++frame) {
        while (next < recording.events.size() && recording.events[next].frame <= frame) input->Apply(recording.events[next++]);
        engine.Tick(recording.dt);
    }
    return 0;
}
