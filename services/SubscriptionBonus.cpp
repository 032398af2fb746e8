/*
 * Adds up what an account's running subscriptions are worth and derives the energy cap from it.
 * Each key of the status map is matched to a store product, that product to its purchase entry,
 * and the entry's rewards go into one bonus; a gap anywhere in that chain skips the status. The
 * second EnergyCap repeats the whole count at the current UTC time and passes the energy part to
 * the first.
 */
#include "services/SubscriptionBonus.h"

#include "config/gen/api.h"
#include "config/gen/economy.h"
#include "config/gen/server.h"
#include "config/helper/ConfigDataHelper.h"

using namespace services_detail;

SubscriptionBonus SubscriptionBonus::Of(const Ref<CM::AccountInfo>& info, DateTime now) {
  SubscriptionBonus bonus;
  if (!info || !info->SubAmount) return bonus;
  List<Ref<CM::StoreProduct>> products = ConfigDataHelper::GetStoreProduct();
  List<Ref<CM::IAPProduct>> rewards = ConfigDataHelper::GetListIAPProduct();
  if (!products || !rewards) return bonus;
  // Subscription ends are kept in milliseconds since the Unix epoch.
  const int64_t nowMs = (now.Ticks() - DateTime::UnixEpochTicks) / TimeSpan::TicksPerMillisecond;
  for (const auto& [key, statuses] : *info->SubAmount) {
    if (!statuses) continue;
    for (const Ref<CM::SubscriptionStatus>& status : *statuses) {
      // A status whose end equals nowMs has already run out.
      if (!status || status->Time <= nowMs) continue;
      Ref<CM::StoreProduct> product;
      for (const Ref<CM::StoreProduct>& p : *products)
        if (p && p->IndipendentID == key) {
          product = p;
          break;
        }
      if (!product) continue;
      Ref<CM::IAPProduct> reward;
      for (const Ref<CM::IAPProduct>& r : *rewards)
        if (r && r->ItemID == product->ID) {
          reward = r;
          break;
        }
      if (!reward || !reward->Rewards) continue;
      for (const Ref<CM::RewardItem>& r : *reward->Rewards) {
        if (!r) continue;
        // Percentages add up and do not multiply: two rewards of 50 for item 5 give 1 + 0.5 + 0.5
        // = 2. Item 7 adds whole points.
        if (r->RewardType == CE::RewardType::Scale) {
          if (r->ItemId == 5) bonus.cashKillScale += r->QuantityMin / 100.0f;
          if (r->ItemId == 6) bonus.expScale += r->QuantityMin / 100.0f;
          if (r->ItemId == 7) bonus.moreEnergy += r->QuantityMin;
        } else if (r->RewardType == CE::RewardType::Energy && r->ItemId == -1) {
          bonus.unlimitedEnergy = true;
        }
      }
    }
  }
  return bonus;
}

int64_t EnergyCap(const Ref<CM::EnergyConfig>& config, int32_t moreEnergy) {
  // Widened before the addition, so a large Max plus the bonus cannot overflow 32 bits.
  return config ? int64_t{config->Max} + moreEnergy : 0;
}

int64_t EnergyCap(const Ref<CM::EnergyConfig>& config, const Ref<RS::GetAccountResponseData>& account) {
  const Ref<CM::AccountInfo> info = account ? account->AccountInfo : nullptr;
  return EnergyCap(config, SubscriptionBonus::Of(info, DateTime::UtcNow()).moreEnergy);
}
