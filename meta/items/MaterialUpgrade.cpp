/*
 * Matches a step's material entries with the backpack's amounts, then works out what is short and
 * which of that the shop sells. Rows keeps one row per entry for display, Missing merges those
 * rows by id, and ForSale filters the merged amounts; each returns a new result and leaves its
 * input unchanged.
 */
#include "meta/items/MaterialUpgrade.h"

#include <map>

#include "config/helper/ConfigDataHelper.h"

namespace CM = ::Korvane::ConfigData::Models;
namespace CE = ::Korvane::ConfigData::Enums;

std::vector<MaterialRow> MaterialUpgrade::Rows(const List<Ref<CM::RewardItem>>& needs,
                                               const List<Ref<CM::MaterialInfo>>& owned, size_t maxRows) {
  std::vector<MaterialRow> rows;
  if (!needs) return rows;
  for (const Ref<CM::RewardItem>& item : *needs) {
    if (!item || item->RewardType != CE::RewardType::Material) continue;
    // Tested after the type filter, so entries of other reward types do not use up the limit.
    if (maxRows != 0 && rows.size() == maxRows) break;
    MaterialRow row;
    row.id = item->ItemId;
    row.needed = item->Quantity;
    if (owned) {
      for (const Ref<CM::MaterialInfo>& m : *owned) {
        if (m && m->Id == item->ItemId) {
          row.owned = m->Amount;
          break;
        }
      }
    }
    rows.push_back(row);
  }
  return rows;
}

Map<int32_t, int32_t> MaterialUpgrade::Missing(const std::vector<MaterialRow>& rows) {
  std::map<int32_t, std::pair<int64_t, int64_t>> byId;  // id -> (needed, owned)
  for (const MaterialRow& r : rows) {
    auto& [needed, owned] = byId[r.id];
    needed += r.needed;
    // Assigned, not added, because rows of one id repeat the same stack: entries of 6 and 6 with
    // 10 owned give 12 - 10 = 2 missing.
    owned = r.owned;
  }
  Map<int32_t, int32_t> missing = NewMap<int32_t, int32_t>();
  for (const auto& [id, amounts] : byId)
    if (amounts.first > amounts.second) missing->Add(id, static_cast<int32_t>(amounts.first - amounts.second));
  return missing;
}

Map<int32_t, int32_t> MaterialUpgrade::ForSale(const Map<int32_t, int32_t>& missing, int32_t level) {
  Map<int32_t, int32_t> sold = NewMap<int32_t, int32_t>();
  if (!missing) return sold;
  for (const auto& [id, count] : *missing) {
    Ref<::Korvane::ConfigData::Models::Material> material = ConfigDataHelper::GetMaterialById(id);
    if (material && material->GetGoldUpgradeItemWithLevel(level) >= 1) sold->Add(id, count);
  }
  return sold;
}
