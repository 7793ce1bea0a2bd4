/*
 * Takes the reachability from the settings when one is set there, and otherwise reads the link
 * state the kernel publishes for each network interface.
 */
#include "platform/services/reachability.h"

#include <fstream>
#include <string>

#include "platform/core/engine.h"
#include "platform/services/service_settings.h"

namespace eng {

NetworkReachability SystemReachability(const std::filesystem::path& netFolder) {
    std::error_code ec;
    // With the error code a folder that cannot be opened gives an empty loop, and so NotReachable,
    // instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(netFolder, ec)) {
        if (entry.path().filename() == "lo") continue;
        std::ifstream in(entry.path() / "operstate");
        std::string state;
        if (in >> state && state == "up") return NetworkReachability::ReachableViaLocalAreaNetwork;
    }
    return NetworkReachability::NotReachable;
}

NetworkReachability InternetReachability(const Engine& engine) {
    const ServiceSettings& s = ServiceSettingsOf(engine);
    return s.reachability ? *s.reachability : SystemReachability();
}

const ServiceSettings& ServiceSettingsOf(const Engine& engine) {
    // Static, so the returned reference stays valid after the call.
    static const ServiceSettings defaults;
    const ServiceSettings* s = engine.Get<ServiceSettings>();
    return s ? *s : defaults;
}

}  // namespace eng
