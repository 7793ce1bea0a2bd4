// Logs the engine moments it receives, for the engine test scene: the log of a
// headless run then shows the order in which the engine calls a component.
#pragma once

#include <string>

#include "platform/core/behaviour.h"

class MomentLogger : public eng::Behaviour {
public:
    ENG_COMPONENT(MomentLogger)
    static void Describe(eng::ClassBuilder<MomentLogger>& c) {
        c.Field("label", &MomentLogger::label);
        c.Field("framesToLog", &MomentLogger::framesToLog);
        c.Field("spawn", &MomentLogger::spawn);
        c.Receiver("Scheduled", &MomentLogger::Scheduled);
    }

    std::string label = "logger";  ///< name in the log lines
    int32_t framesToLog = 2;       ///< frames whose per-frame moments are logged
    eng::Ref<eng::GameObject> spawn;  ///< a template spawned on first activation, destroyed after 1 s

    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnFixedUpdate() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnGui() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Scheduled();

private:
    bool ShouldLog() const;
    void Line(const char* moment) const;
    eng::Routine Sequence();
    int fixedLogged_ = 0;
};
