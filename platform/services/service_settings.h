// How the stand-ins of the outside services answer: the ad SDKs, the game services and the
// share sheet. The program installs one ServiceSettings module; tests install their own to make
// every call succeed, fail, or answer late, and to fix the network reachability.
//
//   auto* s = engine.AddSubsystem(std::make_unique<eng::ServiceSettings>());
//   s->answer = eng::ServiceAnswer::Fail;      // every load and sign-in fails
//   s->answer = eng::ServiceAnswer::Late;      // they succeed after lateSeconds of real time
//
// Without the module every call succeeds on the next frame.
#pragma once

#include <optional>
#include <string>

#include "platform/core/subsystem.h"
#include "platform/services/reachability.h"

namespace eng {

class Engine;

enum class ServiceAnswer { Succeed, Fail, Late };

class ServiceSettings : public Subsystem {
public:
    ServiceAnswer answer = ServiceAnswer::Succeed;
    float lateSeconds = 3;        ///< real seconds a Late answer takes
    float videoSeconds = 5;       ///< real seconds a video ad runs before it counts as watched
    std::optional<NetworkReachability> reachability;  ///< unset: ask the system
    std::string dataFolder;       ///< where the game services keep their records; empty: nowhere
    std::string cacheFolder;      ///< the temporary cache folder (shared images); empty: the system's
};

/// The engine's settings, or the defaults when it has none.
const ServiceSettings& ServiceSettingsOf(const Engine& engine);

}  // namespace eng
