#pragma once
// Time passes between a player's sessions: the energy refills and an upgrade's time runs out. A
// test that plays more battles on one data folder than one full energy pays for gives the folder's
// offline account the energy a wait would bring back, and one that upgrades an item ends the wait
// its upgrade asks, through the offline database's own records (the program reads them at its
// start). The data folder is the running engine's, so an engine stands for each.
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

// The turrets' level upgrades that still run are done, as a wait of their whole time leaves them.
inline void FinishTurretUpgrades(const std::filesystem::path& data) {
  Engine engine;
  Application::SetPersistentDataPath(data.string());
  C_LocalDatabaseManager::ResetState();
  C_LocalDatabaseManager::SetPaths();
  {
    std::lock_guard lock(C_LocalDatabaseManager::StoreLock());
    auto account = C_LocalDatabaseManager::NeedAccount();
    const DateTime now = DateTime::UtcNow();
    if (account && account->TurretInfos) {
      for (const auto& turret : *account->TurretInfos)
        if (turret && turret->UpgradeTime.Ticks() > now.Ticks()) turret->UpgradeTime = now;
      C_LocalDatabaseManager::SaveUserData(account, false);
    }
  }
  C_LocalDatabaseManager::ResetState();
}
