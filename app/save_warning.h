// Tells the player once, on screen, that progress cannot be saved (the preferences store
// failed to write its file: a read-only folder or a full disk). The game goes on; the
// store keeps trying at every flush, and the log has said why.
#pragma once

#include "platform/core/subsystem.h"

class SaveWarning : public eng::Subsystem {
public:
    static constexpr const char* kText = "Progress cannot be saved";
    static constexpr float kShowSeconds = 8;  ///< real seconds on screen

    void BeforeGui(eng::Engine& engine) override;
    bool shown() const { return state_ != State::Waiting; }

private:
    enum class State { Waiting, Showing, Done };
    State state_ = State::Waiting;
    float left_ = kShowSeconds;
};
