/*
 * Holds the reachability in one atomic, so readers on other threads need no lock while it is being
 * set.
 */
#include "engine/io/Network.h"

#include <atomic>

namespace {
std::atomic<NetworkReachability> g_reachability{NetworkReachability::ViaLocalNetwork};
}  // namespace

NetworkReachability Network::InternetReachability() { return g_reachability.load(std::memory_order_acquire); }

void Network::SetInternetReachability(NetworkReachability reachability) {
  g_reachability.store(reachability, std::memory_order_release);
}
