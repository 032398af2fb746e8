#pragma once
// What the player's running subscriptions add to the game: the kill-cash and experience
// multipliers, the bonus to the energy cap and unlimited energy. Counted from an account's
// subscription statuses against the store products and their rewards, so that the screens
// (through the live player data) and the device's database (through its own account) read one
// bonus, and the energy cap is one figure everywhere: the configured maximum plus that bonus.
#include <cstdint>

#include "base/Base.h"
#include "base/DateTime.h"
#include "services/ServiceTypes.h"

struct SubscriptionBonus {
  float cashKillScale = 1;
  float expScale = 1;
  int32_t moreEnergy = 0;
  bool unlimitedEnergy = false;

  // The bonus of the subscriptions of `info` still running at `now` (none without an account,
  // without subscriptions, or without the store's configuration).
  static SubscriptionBonus Of(const Ref<services_detail::CM::AccountInfo>& info, DateTime now);
};

// The energy cap: the configured maximum plus the bonus to it (0 without a configuration).
int64_t EnergyCap(const Ref<services_detail::CM::EnergyConfig>& config, int32_t moreEnergy);
// The same for the player of `account`, whose running subscriptions give the bonus.
int64_t EnergyCap(const Ref<services_detail::CM::EnergyConfig>& config,
                  const Ref<services_detail::RS::GetAccountResponseData>& account);
