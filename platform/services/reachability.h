// Internet reachability: whether a network is there, without sending anything.
//
//   if (eng::InternetReachability(engine()) == eng::NetworkReachability::NotReachable) ...
//
// The answer comes from the operating system's network interfaces: one that is up and is not
// the loopback counts as a local network (a desktop has no carrier network). Nothing is sent
// and no server is contacted. Tests (and the --offline style of run) set the answer through
// ServiceSettings (service_settings.h).
//
// Dependencies: /sys/class/net (Linux).
#pragma once

#include <filesystem>

namespace eng {

class Engine;

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

/// The reachability the engine's ServiceSettings give, or else the system's.
NetworkReachability InternetReachability(const Engine& engine);

/// Looks at the interfaces under `netFolder` (normally /sys/class/net): any but "lo" whose
/// "operstate" reads "up" makes a local network.
NetworkReachability SystemReachability(const std::filesystem::path& netFolder = "/sys/class/net");

}  // namespace eng
