#pragma once
// A player's energy refills between sessions. A test that plays more battles on one data folder
// than one full energy pays for gives the folder's offline account the energy a wait would bring
// back, through the offline database's own energy record (the program reads it at its start).
// The data folder is the running engine's, so an engine stands for the refill.
#include <cstdint>
#include <filesystem>
#include <mutex>

#include "config/gen/server.h"
#include "engine/core/Application.h"
#include "engine/loop/Engine.h"
#include "services/offline/C_LocalDatabaseManager.h"

inline void RefillEnergy(const std::filesystem::path& data, int32_t amount) {
  Engine engine;
  Application::SetPersistentDataPath(data.string());
  C_LocalDatabaseManager::ResetState();
  C_LocalDatabaseManager::SetPaths();
  {
    std::lock_guard lock(C_LocalDatabaseManager::StoreLock());
    if (auto energy = C_LocalDatabaseManager::NeedEnergy()) {
      energy->Amount = amount;
      C_LocalDatabaseManager::SaveEnergyData(energy, false);
    }
  }
  C_LocalDatabaseManager::ResetState();
}
