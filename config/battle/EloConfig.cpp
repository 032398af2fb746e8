#include <algorithm>
#include <mutex>

#include "config/gen/battle_tuning.h"

namespace Korvane::ConfigData::Models {

namespace {
// The tier list belongs to the shared, loaded configuration and the lookup sorts it in place, so
// lookups from several threads take turns.
std::mutex& TierLock() {
  static std::mutex lock;
  return lock;
}
}  // namespace

EloK EloConfig::GetTierOfElo(int32_t myElo) {
  std::lock_guard<std::mutex> guard(TierLock());
  if (!KConfig || KConfig->empty()) return EloK();
  // Ordered by RankPoint as CompareTo orders it, compared directly so that extreme ratings cannot
  // wrap the difference and hand the sort an inconsistent order.
  auto byRankPoint = [](const EloK& a, const EloK& b) { return a.RankPoint < b.RankPoint; };
  // Once sorted the list is left alone, so later lookups write nothing.
  if (!std::is_sorted(KConfig->begin(), KConfig->end(), byRankPoint)) {
    std::sort(KConfig->begin(), KConfig->end(), byRankPoint);
  }
  EloK x = KConfig->front();
  for (size_t i = 1; i < KConfig->size(); ++i) {
    const EloK& y = (*KConfig)[i];
    if (x.RankPoint <= myElo && y.RankPoint <= myElo) {
      x = y;
    } else if (x.RankPoint >= myElo && y.RankPoint >= myElo) {
      // keep x
    } else if (x.RankPoint <= myElo && y.RankPoint > myElo) {
      // keep x
    } else {
      x = y;
    }
  }
  return x;
}

}  // namespace Korvane::ConfigData::Models
