/*
 * Logs a step's first report only, telling steps apart by the name's address, not its text.
 */
#include "enemies/air/BellScout.h"

#include <algorithm>
#include <string>

#include "engine/core/Debug.h"

void NotImplementedSteps::Report(const char* step) {
  if (std::find(reported_.begin(), reported_.end(), step) != reported_.end()) return;
  reported_.push_back(step);
  Debug::LogWarning(std::string(step) + " is not implemented");
}
