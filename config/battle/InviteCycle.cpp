// Field constructor of InviteCycle.
#include <utility>

#include "config/gen/battle_maps.h"
#include "config/gen/economy.h"

namespace Korvane::ConfigData::Models {

// Three integers lead the list, so passing id, totalInvites, amount compiles and exchanges the two
// counts; only rewards has a type of its own.
InviteCycle::InviteCycle(int32_t id, int32_t amount, int32_t totalInvites,
                         List<Ref<::Korvane::ConfigData::Models::RewardItem>> rewards) {
  this->Id = id;
  this->Amount = amount;
  this->TotalInvites = totalInvites;
  this->Rewards = std::move(rewards);
}

}  // namespace Korvane::ConfigData::Models
