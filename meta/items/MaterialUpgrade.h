#pragma once
// The material rows of an upgrade step: one row per material entry the step needs, with the
// amount it needs and the amount the backpack holds (a backpack keeps one stack per material, read
// as the server reads it), and the missing amounts a refused step offers to buy before it is asked
// again. A material named in two entries is needed in both amounts together, so what is missing
// is counted per material over all its entries: buying less would leave the repeated step short.
#include <cstdint>
#include <vector>

#include "base/Base.h"
#include "config/gen/Records.h"

struct MaterialRow {
  int32_t id = 0;
  int32_t needed = 0;
  int32_t owned = 0;
  bool Short() const { return owned < needed; }
  bool operator==(const MaterialRow&) const = default;
};

struct MaterialUpgrade {
  // The step's material entries in their order, at most `maxRows` of them (0: all).
  static std::vector<MaterialRow> Rows(const List<Ref<::Korvane::ConfigData::Models::RewardItem>>& needs,
                                       const List<Ref<::Korvane::ConfigData::Models::MaterialInfo>>& owned,
                                       size_t maxRows = 0);
  // Material id -> the amount short over all its entries, for the materials that are short.
  static Map<int32_t, int32_t> Missing(const std::vector<MaterialRow>& rows);
  static bool Enough(const std::vector<MaterialRow>& rows) { return Missing(rows)->Count() == 0; }
  // Of the missing amounts, those of the materials the shop sells for gold at account `level`
  // (a material without a gold price there cannot be bought, and a purchase naming it is refused).
  static Map<int32_t, int32_t> ForSale(const Map<int32_t, int32_t>& missing, int32_t level);
};
