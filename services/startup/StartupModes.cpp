/*
 * Writes a battle's choice into the shared player record, and separately collects device facts as
 * text from uname, SystemInfo and the process's own memory figures.
 */
#include "services/startup/StartupModes.h"

#include <sys/resource.h>
#include <sys/utsname.h>

#include <fstream>
#include <stdexcept>

#include "config/gen/api.h"
#include "config/helper/Config.h"
#include "engine/io/SystemInfo.h"

void StartupModes::EnterBattle(ModeType mode, int32_t modeIndex, const Str& mapName,
                               const Ref<services_detail::RS::GetAccountResponseData>& account) {
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  if (!player) throw std::runtime_error("no player record");
  // Compared before the overwrite below, which would make the two modes equal.
  bool modeChanged = player->ModeType != mode;
  player->ModeType = mode;
  player->ModeIndex = modeIndex;
  player->MapName = mapName;
  // Published after mode, index and map are all set, but before Convert applies the account.
  // MapChanged goes out even for the same map.
  if (modeChanged) player->ModeChanged.Publish();
  player->MapChanged.Publish();
  player->Convert(account);
}

StartupModes::DeviceDescription StartupModes::Device() {
  DeviceDescription d;
  struct utsname name {};
  if (uname(&name) == 0) {
    d.model = Str(std::string(name.machine));
    d.os = Str(std::string(name.sysname) + " " + name.release);
  } else {
    d.model = d.os = Str("unknown");
  }
  d.graphicsApi = Str("Null");
  d.ramMb = Str(std::to_string(SystemInfo::SystemMemorySize()));
  // Resident and peak resident memory of this process, in units of 1,048,576 bytes.
  long residentKb = 0;
  std::ifstream status("/proc/self/status");
  // For "VmRSS: 204800 kB", stol skips the blanks and stops at the unit, giving 204800, reported
  // as 200. An unreadable file leaves 0.
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) residentKb = std::stol(line.substr(6));
  struct rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
  d.memTotalMb = Str(std::to_string(usage.ru_maxrss / 1024));
  d.memAllocMb = Str(std::to_string(residentKb / 1024));
  return d;
}
