#pragma once
// A framework component that fetches a small JSON version file from a content server and hands
// the decoded record to a finish action, or calls an error action. Nothing in the game starts it
// (the game version comes from the game server); it completes the framework.
#include <array>
#include <functional>
#include <string>

#include "base/Base.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

struct VMF_VersionData {
  Str AndroidVersion;
  Str IOSVersion;
  Str Meta;
  int32_t Data = 0;
  bool isUsingTracking = false;
  bool isTrackRealtime = false;
  float logInterval = 0;
  // InvalidDataError for text that is not such an object; absent members keep their defaults.
  static VMF_VersionData FromJson(const std::string& text);
};

class VMF_VersionChecker : public Component {
 public:
  // Host labels of the first six content regions (configuration); any other index is "DO".
  static inline std::array<std::string, 6> RegionLabels{};
  // The size probe's time-out in milliseconds.
  static inline long ProbeTimeoutMs = 3000;

  bool useDebug = false;
  std::function<void(const VMF_VersionData&)> finishAction;
  std::function<void()> errorAction;

  Routine DownloadVersionDataAsync(std::string url);
  // The same fetch on a worker thread; the outcome is handled on the main loop.
  void DownloadStringAsync(std::string url);
  Routine GetFileSize(std::string url, int id, std::function<void(double, double, int)> response);
  void DoErrorCheckData();
  static std::string GetNameById(int urlId);

 private:
  void Decode(const std::string& text, const char* entryName);
};
