// The material rows of an upgrade step: needed against owned per entry, and what is missing per
// material over all its entries.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "meta/items/MaterialUpgrade.h"

namespace meta_test {
namespace {

namespace CM = Korvane::ConfigData::Models;
namespace CE = Korvane::ConfigData::Enums;

// All three amounts get the same quantity, so the expected rows do not depend on which of them is
// read.
Ref<CM::RewardItem> Needs(int32_t id, int32_t quantity, CE::RewardType type = CE::RewardType::Material) {
  return New<CM::RewardItem>(type, id, quantity, quantity, quantity);
}

// Copies into an ordered map that compares by content. The map is dereferenced unchecked, so
// Missing must return one even when nothing is missing.
std::map<int32_t, int32_t> AsMap(const Map<int32_t, int32_t>& m) {
  std::map<int32_t, int32_t> out;
  for (const auto& [k, v] : *m) out[k] = v;
  return out;
}

TEST(MaterialUpgrade, RowsAndWhatIsMissing) {
  const auto owned = NewList<Ref<CM::MaterialInfo>>({New<CM::MaterialInfo>(2, 1), New<CM::MaterialInfo>(4, 5)});
  // A row reads as material, needed, owned, and the missing map holds the shortfall by material.
  // Needing 3 of material 2 with 1 owned leaves 2 missing.
  struct Case {
    const char* name;
    List<Ref<CM::RewardItem>> needs;
    size_t maxRows;
    std::vector<MaterialRow> rows;
    // In the case with two entries, the owned piece counts once: 3 + 2 - 1 = 4. Adding up the
    // shortfall of each row would give only 3.
    std::map<int32_t, int32_t> missing;
  } cases[] = {
      {"one short, one held",
       NewList<Ref<CM::RewardItem>>({Needs(2, 3), Needs(4, 5)}),
       4,
       {{2, 3, 1}, {4, 5, 5}},
       {{2, 2}}},
      {"a material in two entries is needed in both amounts",
       NewList<Ref<CM::RewardItem>>({Needs(2, 3), Needs(2, 2)}),
       4,
       {{2, 3, 1}, {2, 2, 1}},
       {{2, 4}}},
      {"none held, other rewards skipped",
       NewList<Ref<CM::RewardItem>>({Needs(7, 1), Needs(1, 50, CE::RewardType::Currency)}),
       4,
       {{7, 1, 0}},
       {{7, 1}}},
      {"at most four slots",
       NewList<Ref<CM::RewardItem>>({Needs(1, 1), Needs(2, 1), Needs(3, 1), Needs(4, 1), Needs(5, 1)}),
       4,
       {{1, 1, 0}, {2, 1, 1}, {3, 1, 0}, {4, 1, 5}},
       {{1, 1}, {3, 1}}},
      {"no requirements", nullptr, 4, {}, {}},
  };
  for (const Case& c : cases) {
    const std::vector<MaterialRow> rows = MaterialUpgrade::Rows(c.needs, owned, c.maxRows);
    EXPECT_EQ(rows, c.rows) << c.name;
    // Missing sees only the rows, so a fifth material cut off by maxRows is not reported either.
    EXPECT_EQ(AsMap(MaterialUpgrade::Missing(rows)), c.missing) << c.name;
    // A null list of needs gives no rows, and no rows count as enough.
    EXPECT_EQ(MaterialUpgrade::Enough(rows), c.missing.empty()) << c.name;
  }
}

}  // namespace
}  // namespace meta_test
