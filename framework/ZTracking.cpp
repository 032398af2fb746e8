#include "framework/ZTracking.h"

void ZTracking::LogFunctionSession(const Ref<Function>& functionProcess) noexcept {
  if (!isTrackRealtime) return;
  try {
    std::lock_guard lock(m_);
    pending_.push_back(functionProcess);
  } catch (...) {
    // Telemetry never fails its caller.
  }
}

std::vector<Ref<ZTracking::Function>> ZTracking::TakePending() {
  std::lock_guard lock(m_);
  return std::exchange(pending_, {});
}

void ZTracking::Record(const Ref<Function>& entry) noexcept {
  Ref<ZTracking> tracking = Instance;
  if (!tracking || !tracking->isTrackRealtime) return;
  try {
    if (tracking->SessionTrack && tracking->SessionTrack->functionProcess)
      tracking->SessionTrack->functionProcess->push_back(entry);
  } catch (...) {
  }
  tracking->LogFunctionSession(entry);
}

void ZTracking::LogApiSession(const Ref<API>& apiProcess) noexcept {
  if (!isTrackRealtime) return;
  try {
    std::lock_guard lock(m_);
    pendingApis_.push_back(apiProcess);
  } catch (...) {
  }
}

std::vector<Ref<ZTracking::API>> ZTracking::TakePendingApis() {
  std::lock_guard lock(m_);
  return std::exchange(pendingApis_, {});
}

void ZTracking::RecordApi(const Ref<API>& entry) noexcept {
  Ref<ZTracking> tracking = Instance;
  if (!tracking || !tracking->isTrackRealtime) return;
  try {
    std::lock_guard lock(tracking->m_);
    if (tracking->SessionTrack && tracking->SessionTrack->apiProcess)
      tracking->SessionTrack->apiProcess->push_back(entry);
  } catch (...) {
  }
  tracking->LogApiSession(entry);
}
