#pragma once
// How the device reaches the network. The platform (or a test) sets it; any thread may read it.
#include <cstdint>

enum class NetworkReachability : uint8_t {
  NotReachable = 0,
  // Through mobile data.
  ViaCarrierData = 1,
  // Through a local (wireless or wired) network.
  ViaLocalNetwork = 2,
};

struct Network {
  // ViaLocalNetwork until set.
  static NetworkReachability InternetReachability();
  static void SetInternetReachability(NetworkReachability reachability);
};
