#pragma once
// What the weapon parts screen's upgrade panel offers for the selected part, decided from the
// configuration and the player's weapon record: the next upgrade needs other parts first; the
// part is in the unlock wait of its last upgrade (a finish-now price in gold and a video that
// shortens the wait); an upgrade is offered for gold and cash (a cash rate below 100 % goes
// through the upgrade popup); the part has no further upgrade; or the whole weapon's full upgrade
// for one gold price.
#include <cstdint>
#include <optional>

#include "base/Base.h"
#include "config/gen/arsenal.h"

namespace part_panel {
namespace CM = ::Korvane::ConfigData::Models;
namespace CE = ::Korvane::ConfigData::Enums;

// The slot of the weapon's own unlock wait in the per-part lists.
constexpr int32_t kWeaponSlot = 11;

enum class Outcome { RequirementLocked, UnlockWait, UpgradeOffer, NoFurtherUpgrade, FullUpgrade };

struct View {
  Outcome outcome = Outcome::NoFurtherUpgrade;
  // The next level's entry (kept from the previous selection for Undefined).
  Ref<CM::UpgradeInfo> upgradeInfo;
  // A requirement not met: the part and the level it must reach first.
  CE::AccessoryType requiredPart{};
  int32_t requiredLevel = 0;
  // The offer, or the finish-now and full-upgrade gold prices; 0 hides that currency's button.
  int32_t goldPrice = 0, cashPrice = 0;
  int32_t oldGoldPrice = 0, oldCashPrice = 0;
  // The cash button is hidden on a gold-only level; below a sure rate it opens the upgrade popup.
  bool cashShown = false, cashViaPopup = false;
  // The wait: the videos its finish-now price counts and the seconds left (0 once run out while
  // the ad counter still holds it).
  int32_t videos = 0;
  double secondsLeft = 0;
};

// The part's level as the panel prices it: a part (1-8) at its stored level with entry L, an
// ammunition kind (9-12) at L+1 with entry L+1.
struct PartLevel {
  int32_t level = 0, count = 0;
  Ref<CM::UpgradeInfo> next;
};
PartLevel LevelOf(const Ref<CM::Weapon>& weapon, const Ref<CM::WeaponInfo>& record, int32_t part);

// Whether the unlock wait of the part's current level still runs at `now` (server clock); for
// Undefined (0) the weapon's own. Any missing record or index means no wait.
bool CheckItemUnlockUpgrade(const Ref<CM::Weapon>& weapon, const Ref<CM::WeaponInfo>& record, int32_t part,
                            DateTime now);
// Whether a cash upgrade at (level, count) is certain: its base rate plus the bought rate reaches
// 100 %.
bool IsMaxRate(const Ref<CM::WeaponInfo>& record, int32_t part, int32_t level, int32_t count);
// The videos a finish-now price counts: at least videoMin; while time is left, the videos that
// bring the wait down to timeR seconds.
int32_t UnlockVideos(int32_t videoMin, double secondsLeft, float reduceTimePercent, float timeR);
// The gold of the levels already bought, every part counted.
int32_t GetPurchasedCost(const Ref<CM::Weapon>& weapon, const Ref<CM::WeaponInfo>& record);

// The panel of part `part` at `now` (server clock); `kept` is the entry of the last selection.
View ViewUpdate(const Ref<CM::Weapon>& weapon, const Ref<CM::WeaponInfo>& record, int32_t part,
                const Ref<CM::UpgradeInfo>& kept, DateTime now);
// The unlock wait of the part (Undefined: the weapon's own), for a wait CheckItemUnlockUpgrade
// finds running: its finish-now price and videos, and the seconds left.
View WaitView(const Ref<CM::Weapon>& weapon, const Ref<CM::WeaponInfo>& record, int32_t part, DateTime now);
// The full upgrade: one gold price for every remaining level; none for a locked weapon, and the
// panel closes (NoFurtherUpgrade) once nothing is left to buy.
std::optional<View> ViewUpdateFull(const Ref<CM::Weapon>& weapon, const Ref<CM::WeaponInfo>& record);

}  // namespace part_panel
