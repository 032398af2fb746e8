/*
 * Finds the first configured product with this id and a positive Android price, and writes the
 * price with two decimals, so 4.5 reads "$4.50" in every language.
 */
#include "ui/shell/StorePrices.h"

#include "config/gen/economy.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/text/Culture.h"

Str StorePrices::TextOf(const Str& productId) {
  List<Ref<Korvane::ConfigData::Models::StoreProduct>> store = ConfigDataHelper::GetStoreProduct();
  if (!store || productId.IsNullOrEmpty()) return Str("");
  for (const auto& p : *store)
    if (p && p->IndipendentID == productId && p->AndroidPrice > 0)
      return Str("$" + NumberFormat::Format(static_cast<double>(p->AndroidPrice), "F2", CultureInfo::Invariant()));
  return Str("");
}
