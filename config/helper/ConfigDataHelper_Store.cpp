// Store items and product lookups: boosters, tickets, materials, store and real-money products.
#include "config/gen/arsenal.h"
#include "config/gen/economy.h"
#include "config/gen/root.h"
#include "config/helper/ConfigDataHelper.h"

namespace M = Korvane::ConfigData::Models;
namespace E = Korvane::ConfigData::Enums;

namespace {

// The first element of a list that satisfies pred, or null; a null list gives null.
template <class T, class Pred>
Ref<T> FirstOf(const List<Ref<T>>& list, Pred pred) {
  if (!list) return nullptr;
  // The list order decides between duplicates: the earliest match wins. Null entries are skipped
  // before pred runs, so the predicates may take their argument by reference without a test.
  for (const Ref<T>& item : *list)
    if (item && pred(*item)) return item;
  return nullptr;
}

// Null covers a missing configuration, a missing section and a missing list alike. FirstOf accepts
// null, so the lookups below pass the result on untested.
List<Ref<M::StoreProduct>> StoreProducts() {
  // The local reference makes the tests and the final read use one configuration, even if data is
  // replaced in between.
  const Ref<Korvane::ConfigData::GameConfig> config = ConfigDataHelper::data;
  if (!config || !config->StoreProductConfig) return nullptr;
  return config->StoreProductConfig->ProductIDByPlatform;
}

List<Ref<M::IAPProduct>> IapProducts() {
  const Ref<Korvane::ConfigData::GameConfig> config = ConfigDataHelper::data;
  if (!config || !config->IAPProductConfig) return nullptr;
  return config->IAPProductConfig->Config;
}

// Collects the types in the order of the booster list. Duplicates are kept: two boosters of one
// type with the same show type put that type in the result twice.
List<E::BoosterType> BoosterTypesShownIn(E::BoosterShowType show) {
  try {
    const Ref<Korvane::ConfigData::GameConfig> config = ConfigDataHelper::data;
    if (!config || !config->Boosters) return nullptr;
    List<E::BoosterType> types = NewList<E::BoosterType>();
    for (const Ref<M::Booster>& booster : *config->Boosters)
      if (booster->BoosterShowType == show) types->push_back(booster->BoosterType);
    // An empty list means that boosters are configured but none has this show type. Null is kept
    // for missing configuration or a failure, so callers have to handle both.
    return types;
  } catch (const ShoreholdError&) {
    // A failure midway discards the types gathered so far; no partial list is returned.
    return nullptr;
  }
}

}  // namespace

Ref<M::Booster> ConfigDataHelper::GetBoosterById(int32_t boosterID) {
  const Ref<Korvane::ConfigData::GameConfig> config = ConfigDataHelper::data;
  if (!config) return nullptr;
  return FirstOf(config->Boosters, [&](const M::Booster& b) { return b.Id == boosterID; });
}

// The type need not be unique in the list; the booster listed first represents it.
Ref<M::Booster> ConfigDataHelper::GetBoosterByType(E::BoosterType boosterType) {
  const Ref<Korvane::ConfigData::GameConfig> config = ConfigDataHelper::data;
  if (!config) return nullptr;
  return FirstOf(config->Boosters, [&](const M::Booster& b) { return b.BoosterType == boosterType; });
}

Ref<M::Ticket> ConfigDataHelper::GetTicketById(int32_t ticketID) {
  const Ref<Korvane::ConfigData::GameConfig> config = ConfigDataHelper::data;
  if (!config) return nullptr;
  return FirstOf(config->Tickets, [&](const M::Ticket& t) { return t.Id == ticketID; });
}

// The argument is compared with the Id of the materials, despite its name; tickets are not
// consulted.
Ref<M::Material> ConfigDataHelper::GetMaterialById(int32_t ticketID) {
  const Ref<Korvane::ConfigData::GameConfig> config = ConfigDataHelper::data;
  if (!config) return nullptr;
  return FirstOf(config->Materials, [&](const M::Material& m) { return m.Id == ticketID; });
}

Ref<M::StoreProduct> ConfigDataHelper::GetStoreProductById(int32_t itemId) {
  return FirstOf(StoreProducts(), [&](const M::StoreProduct& p) { return p.ID == itemId; });
}

Ref<M::StoreProduct> ConfigDataHelper::GetStoreProductByIndipendentID(const Str& IndipendentID) {
  return FirstOf(StoreProducts(), [&](const M::StoreProduct& p) { return p.IndipendentID == IndipendentID; });
}

// Translates an AndroidID into the product's IndipendentID.
Str ConfigDataHelper::GetIndipendentIDById(const Str& itemId) {
  const Ref<Korvane::ConfigData::GameConfig> config = ConfigDataHelper::data;
  if (!config || !config->StoreProductConfig) return "";
  auto product = FirstOf(StoreProducts(), [&](const M::StoreProduct& p) { return p.AndroidID == itemId; });
  // An id that matches no product comes back unchanged, so the result alone does not tell a
  // translated id from an unknown one.
  return product ? product->IndipendentID : itemId;
}

Ref<M::IAPProduct> ConfigDataHelper::GetAPProductById(int32_t ItemID) {
  return FirstOf(IapProducts(), [&](const M::IAPProduct& p) { return p.ID == ItemID; });
}

Ref<M::IAPProduct> ConfigDataHelper::GetIAPProductByID(int32_t id) {
  return FirstOf(IapProducts(), [&](const M::IAPProduct& p) { return p.ID == id; });
}

// An unknown id gives a default Str rather than an error.
Str ConfigDataHelper::GetIAPProductIDByID(int32_t id) {
  auto product = GetIAPProductByID(id);
  return product ? product->ProductID : Str();
}

List<Ref<M::IAPProduct>> ConfigDataHelper::GetSubcription() {
  List<Ref<M::IAPProduct>> products = IapProducts();
  // Null means there are no products at all. If products exist but none is a subscription pack,
  // the result is an empty list instead.
  if (!products || products->empty()) return nullptr;
  List<Ref<M::IAPProduct>> packs = NewList<Ref<M::IAPProduct>>();
  for (const Ref<M::IAPProduct>& p : *products)
    if (p && p->ProductType == E::IAPProductType::SubscriptionPack) packs->push_back(p);
  return packs;
}

List<E::BoosterType> ConfigDataHelper::GetBoosterSniper() { return BoosterTypesShownIn(E::BoosterShowType::Normal); }

List<E::BoosterType> ConfigDataHelper::GetBoosterHunting() { return BoosterTypesShownIn(E::BoosterShowType::Hunting); }

// A null booster counts as not hunting; the type alone decides the rest.
bool ConfigDataHelper::IsHuntingBooster(const Ref<M::Booster>& booster) {
  return booster && IsHuntingBooster(booster->BoosterType);
}

// Membership is an inclusive range test on the numeric values, so it rests on the order of the
// enumerators: one inserted between HBandage and Anesthetic becomes a hunting booster, one added
// outside does not. GetBoosterHunting goes by the configured show type instead, so the two can
// differ.
bool ConfigDataHelper::IsHuntingBooster(E::BoosterType boosterType) {
  auto v = static_cast<int>(boosterType);
  return v >= static_cast<int>(E::BoosterType::HBandage) && v <= static_cast<int>(E::BoosterType::Anesthetic);
}
