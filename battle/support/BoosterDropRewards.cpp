// The rewards enemies carry: rolled from their tables, then dropped as a pickup, credited at once
// or booked into the battle's boss-kill totals.
#include "battle/flow/BattleRandom.h"
#include "battle/flow/BattleTrace.h"
#include "battle/player/CameraManager.h"
#include "battle/support/BoosterDropManager.h"
#include "config/gen/Records.h"
#include "config/helper/Config.h"
#include "framework/RandomExtensions.h"

namespace M = Korvane::ConfigData::Models;
namespace E = Korvane::ConfigData::Enums;

namespace {

// Reward puts this id on Exp rewards as well as Currency ones, so the id alone does not tell cash
// from experience.
constexpr int32_t kCashId = 2;

Ref<ExtendedPlayerData> Player() { return Config::PlayerData; }
bool MatchOver() {
  Ref<ExtendedPlayerData> p = Player();
  return p && p->PvPWin;
}
bool IsRocketAmmo(int32_t id) { return id == 22 || id == 25 || id == 28; }
// Missing player data counts as nothing left here, while MatchOver takes it as a match still
// running. Without that data, DropItem therefore refuses drops that are not auto pickup and lets
// the others through.
bool NoFarmCashLeft() {
  Ref<ExtendedPlayerData> p = Player();
  return !p || (p->IsPVEMode() ? p->FarmCashRemainPVE : p->FarmCashRemain) < 1;
}
// The weighted pick over [rate, 1 - rate] lands on 0.
bool RollRate(float rate) { return RandomExtensions::Random(NewArray<float>({rate, 1 - rate})) == 0; }
// All three quantities get the same amount, so a later draw between QuantityMin and QuantityMax
// has just one value to land on.
Ref<M::RewardItem> Reward(E::RewardType type, int32_t amount) {
  return New<M::RewardItem>(type, kCashId, amount, amount, amount);
}
void TraceReward(const Ref<M::RewardItem>& item, int32_t amount, const char* how) {
  if (!BattleTrace::On() || !item) return;
  BattleTrace::Emit(BattleTrace::Line("reward")
                        .Int("type", static_cast<int64_t>(item->RewardType))
                        .Int("item", item->ItemId)
                        .Int("amount", amount)
                        .Text("how", how));
}

}  // namespace

// The bullet camera stops the battle's time while it follows a shot: a reward handed out meanwhile
// would land in a frozen scene, out of the player's sight.
bool BoosterDropManager::SpecialCameraOn() {
  // Without a camera manager the answer is false, so a sequence waiting on this goes on if the
  // manager disappears meanwhile.
  Ref<CameraManager> camera = CameraManager::Instance();
  return camera && camera->Enabled();
}

// ---- entries

void BoosterDropManager::CalculateReawrd(const Ref<HitRewardTypeRecord>& hitRewardType, Vector3 position,
                                         bool autoPickup, float damage, BossType bossType) {
  if (MatchOver() || !hitRewardType) return;
  // The sequence takes its arguments by value: it can run on after this call has returned, when a
  // reference to the caller's table handle could dangle.
  StartCoroutine(HitRewardAfter(hitRewardType, position, autoPickup, damage, bossType));
}

void BoosterDropManager::CalculateReawrd(const Ref<RandomRewardTypeRecord>& randomRewardType, Vector3 position,
                                         bool autoPickup, float scale, BossType bossType) {
  if (MatchOver() || !randomRewardType) return;
  StartCoroutine(RandomRewardAfter(randomRewardType, position, autoPickup, scale, bossType));
}

void BoosterDropManager::DropItem(const Ref<EnemyStats>& enemyStats, Vector3 position, bool autoPickup,
                                  BossType bossType, float scale) {
  if (MatchOver() || !enemyStats) return;
  // The farm cash limit holds back only drops that are not picked up automatically.
  if (!autoPickup && NoFarmCashLeft()) return;
  StartCoroutine(StatsDropAfter(enemyStats, position, autoPickup, bossType, scale));
}

void BoosterDropManager::DropItem(float ItemDropRate, int32_t ItemDrop, Vector3 position, bool autoPickup,
                                  BossType bossType, float scale, RewardType rewardType) {
  if (MatchOver()) return;
  if (ItemDropRate == 0 || ItemDrop < 1 || (!autoPickup && NoFarmCashLeft())) return;
  // Rolled before the sequence starts, so a failed roll costs no wait and counts no kill.
  if (!RollRate(ItemDropRate)) return;
  // Scale is applied once, here, and cut toward zero: ItemDrop 5 at scale 1.5 is 7.5 and becomes
  // 7.
  Ref<M::RewardItem> reward = Reward(rewardType, TruncToInt32(scale * static_cast<float>(ItemDrop)));
  StartCoroutine(RateDropAfter(reward, position, autoPickup, bossType, scale));
}

// ---- the timed sequences

Routine BoosterDropManager::HitRewardAfter(Ref<HitRewardTypeRecord> table, Vector3 position, bool autoPickup,
                                           float damage, BossType bossType) {
  if (SpecialCameraOn()) co_await WaitWhile(SpecialCameraOn);
  if (table->Damages && !table->Damages->empty()) {
    // The damage picks one row of RandomRewards by its index in Damages; a negative index means no
    // row and no reward.
    int32_t index = RandomExtensions::Random(table->Damages, damage);
    if (index >= 0) RandomRewardType(table->RandomRewards, position, index, autoPickup, 1, bossType);
    co_return;
  }
  // Without damage steps every row is handed out, whatever the damage was. Nothing in this
  // sequence raises the boss's kill count, which is left to the sequences that wait two seconds.
  if (table->RandomRewards)
    for (int32_t i = 0; i < static_cast<int32_t>(table->RandomRewards->size()); ++i)
      RandomRewardType(table->RandomRewards, position, i, autoPickup, 1, bossType);
}

Routine BoosterDropManager::RandomRewardAfter(Ref<RandomRewardTypeRecord> table, Vector3 position, bool autoPickup,
                                              float scale, BossType bossType) {
  if (SpecialCameraOn()) co_await WaitWhile(SpecialCameraOn);
  co_await WaitForSeconds(2);
  if (table->Probabilities && !table->Probabilities->empty()) {
    RandomRewardType(table->RandomRewards, position, RandomExtensions::Random(table->Probabilities), autoPickup, scale,
                     bossType);
  } else if (table->RandomRewards) {
    for (int32_t i = 0; i < static_cast<int32_t>(table->RandomRewards->size()); ++i)
      RandomRewardType(table->RandomRewards, position, i, autoPickup, scale, bossType);
  }
  // This comes after the rewards because HandleBossItems may only just have created the entry: it
  // starts with Amount 0 and becomes 1 here. If nothing was booked and no entry exists, the kill
  // is not counted.
  if (Ref<KillBossInfo>* entry = bossItems->Find(bossType)) (*entry)->Amount += 1;
}

Routine BoosterDropManager::StatsDropAfter(Ref<EnemyStats> stats, Vector3 position, bool autoPickup, BossType bossType,
                                           float scale) {
  if (SpecialCameraOn()) co_await WaitWhile(SpecialCameraOn);
  co_await WaitForSeconds(2);
  auto rewards = NewList<Ref<M::RewardItem>>();
  // The two rolls are independent, so an enemy can give cash, experience, both or neither. With
  // neither, the sequence ends below without counting the kill.
  if (RollRate(stats->CashDropRate))
    rewards->push_back(Reward(E::RewardType::Currency, TruncToInt32(scale * static_cast<float>(stats->CashDrop))));
  if (RollRate(stats->ExpDropRate))
    rewards->push_back(Reward(E::RewardType::Exp, TruncToInt32(scale * static_cast<float>(stats->ExpDrop))));
  if (rewards->empty()) co_return;
  // A missing entry is created already holding this kill, so HandleBossItems below finds it and
  // only adds rewards.
  if (Ref<KillBossInfo>* entry = bossItems->Find(bossType))
    (*entry)->Amount += 1;
  else
    bossItems->Set(bossType, New<KillBossInfo>(1, NewList<Ref<M::RewardItem>>()));
  if (!autoPickup) co_return;
  KillBossReward.Publish(position, rewards, scale);
  // The amounts were scaled when the list was built, so QuantityMin is booked as it stands.
  for (const Ref<M::RewardItem>& r : *rewards) HandleBossItems(bossType, r, r->QuantityMin);
}

Routine BoosterDropManager::RateDropAfter(Ref<RewardItemRecord> reward, Vector3 position, bool autoPickup,
                                          BossType bossType, float scale) {
  if (SpecialCameraOn()) co_await WaitWhile(SpecialCameraOn);
  co_await WaitForSeconds(2);
  // Scale is 1 because DropItem has already scaled the reward: ItemDrop 10 at scale 1.5 arrives as
  // 15, and a second scaling would make it 22.
  DropByItemReward(position, reward, autoPickup, 1, bossType);
  if (Ref<KillBossInfo>* entry = bossItems->Find(bossType)) (*entry)->Amount += 1;
  if (autoPickup) KillBossReward.Publish(position, NewList<Ref<M::RewardItem>>({reward}), scale);
}

// ---- handing out

void BoosterDropManager::RandomRewardType(const List<Ref<RandomRewardRecord>>& list, Vector3 position, int32_t i,
                                          bool autoPickup, float scale, BossType bossType) {
  // The index may come straight from a weighted pick, so a table with more weights than rows, or
  // with an empty row, ends here without a reward.
  if (!list || i < 0 || i >= static_cast<int32_t>(list->size()) || !(*list)[static_cast<size_t>(i)]) return;
  const Ref<RandomRewardRecord>& entry = (*list)[static_cast<size_t>(i)];
  // With weights, one item of the row is picked. Without them the row's items are all tried, and
  // those that gave something are reported together in one message.
  if (entry->Probabilities && !entry->Probabilities->empty()) {
    int32_t j = RandomExtensions::Random(entry->Probabilities);
    Ref<M::RewardItem> given = RewardItem(list, position, i, j, autoPickup, scale, bossType, false);
    if (bossType != BossType::None && autoPickup && given)
      KillBossReward.Publish(position, NewList<Ref<M::RewardItem>>({given}), scale);
    return;
  }
  if (!entry->RewardItems) return;
  auto collected = NewList<Ref<M::RewardItem>>();
  for (int32_t j = 0; j < static_cast<int32_t>(entry->RewardItems->size()); ++j)
    if (Ref<M::RewardItem> given = RewardItem(list, position, i, j, autoPickup, scale, bossType, true))
      collected->push_back(given);
  if (bossType != BossType::None && autoPickup) KillBossReward.Publish(position, collected, scale);
}

Ref<M::RewardItem> BoosterDropManager::RewardItem(const List<Ref<RandomRewardRecord>>& list, Vector3 position,
                                                  int32_t i, int32_t j, bool autoPickup, float scale, BossType bossType,
                                                  bool multipleItem) {
  if (!list || i < 0 || i >= static_cast<int32_t>(list->size())) return nullptr;
  const Ref<RandomRewardRecord>& entry = (*list)[static_cast<size_t>(i)];
  if (!entry || !entry->RewardItems || j < 0 || j >= static_cast<int32_t>(entry->RewardItems->size())) return nullptr;
  const Ref<M::RewardItem>& item = (*entry->RewardItems)[static_cast<size_t>(j)];
  if (!item) return nullptr;
  if (multipleItem) {
    // Several items of one reward must not land on one spot.
    ::Random::Vec2 offset = BattleRandom::Source().InsideUnitCircle();
    // The offset stays within 3 units of the given spot and leaves the height alone. The position
    // is this method's own copy, so each item is scattered around the same centre, not around the
    // previous item.
    position = Vector3(position.x + offset.x * 3, position.y, position.z + offset.y * 3);
  }
  int32_t amount = DropByItemReward(position, item, autoPickup, scale, bossType);
  if (amount == 0) return nullptr;
  // A copy, because item belongs to the reward table: a 10 to 20 entry that rolled 14 is returned
  // with 14 in all three quantities, while the table keeps 10 and 20 for the next roll.
  auto given = New<M::RewardItem>(*item);
  given->QuantityMin = given->QuantityMax = given->Quantity = amount;
  return given;
}

int32_t BoosterDropManager::DropByItemReward(Vector3 position, const Ref<RewardItemRecord>& itemReward, bool autoPickup,
                                             float scale, BossType bossType) {
  if (!itemReward) return 0;
  // Both ends are scaled and cut toward zero before the draw: 3 to 5 at scale 0.5 becomes 1 to 2.
  // An entry of 1 to 1 at that scale becomes 0 to 0 and yields nothing.
  const int32_t low = TruncToInt32(static_cast<float>(itemReward->QuantityMin) * scale);
  const int32_t high = TruncToInt32(static_cast<float>(itemReward->QuantityMax) * scale);
  // A reward whose scaled ends are the wrong way round gives nothing.
  if (high < low) return 0;
  const int32_t amount = RandomExtensions::Random(low, high);
  if (amount == 0) return 0;
  const RewardType type = itemReward->RewardType;
  // A boss reward under auto pickup places no object in the scene. It is booked into the totals,
  // and tickets, ammo and boosters are also published; currency and experience are only booked
  // here.
  if (bossType != BossType::None && autoPickup) {
    HandleBossItems(bossType, itemReward, amount);
    if (type == RewardType::Ticket) PickupTicket.Publish(itemReward->ItemId, amount);
    if (type == RewardType::Ammo) PickupAmmo.Publish(itemReward->ItemId, amount);
    if (type == RewardType::Booster) PickupBooster.Publish(itemReward->ItemId, amount);
    TraceReward(itemReward, amount, "boss");
    return amount;
  }
  // Tickets never become a pickup here: they are credited through the message even without auto
  // pickup.
  if (type == RewardType::Ticket) {
    PickupTicket.Publish(itemReward->ItemId, amount);
    TraceReward(itemReward, amount, "credit");
    return amount;
  }
  Ref<GameObject> prefab;
  // The three rocket ids share one template. A reward that matches neither this test nor the next
  // leaves prefab empty, places nothing and is traced as "none".
  if (type == RewardType::Ammo && IsRocketAmmo(itemReward->ItemId)) prefab = RocketPrefab;
  if (type == RewardType::Currency && itemReward->ItemId == kCashId) prefab = CashPrefab;
  if (prefab) {
    auto pack = New<FarmItemPackConfig>(0, amount, 30.0f, 20.0f, 5.0f, 5.0f);
    DropBonusTemp(position, pack, 100, prefab, true, bossType, autoPickup);
  }
  TraceReward(itemReward, amount, prefab ? "pickup" : "none");
  return amount;
}

void BoosterDropManager::HandleBossItems(BossType bossType, const Ref<RewardItemRecord>& rewardItem, int32_t amount) {
  if (bossType == BossType::None || !rewardItem) return;
  // A new record is built for the totals, so adding to it later does not change the quantities in
  // the reward table.
  auto make = [&] { return New<M::RewardItem>(rewardItem->RewardType, rewardItem->ItemId, amount, amount, amount); };
  Ref<KillBossInfo>* entry = bossItems->Find(bossType);
  if (!entry) {
    // The entry starts with 0 kills because this method only books rewards; the sequences do the
    // counting.
    bossItems->Set(bossType, New<KillBossInfo>(0, NewList<Ref<M::RewardItem>>({make()})));
    return;
  }
  if (!(*entry)->Rewards) (*entry)->Rewards = NewList<Ref<M::RewardItem>>();
  for (const Ref<M::RewardItem>& r : *(*entry)->Rewards)
    if (r && r->ItemId == rewardItem->ItemId && r->RewardType == rewardItem->RewardType) {
      // One row is kept per item and type: 50 cash followed by 30 leaves a single row of 80. The
      // type has to match too, or cash and experience made by Reward would be added together.
      r->QuantityMin += amount;
      r->QuantityMax += amount;
      r->Quantity += amount;
      return;
    }
  (*entry)->Rewards->push_back(make());
}

void BoosterDropManager::CountBossKill(BossType bossType) {
  if (Ref<KillBossInfo>* entry = bossItems->Find(bossType)) (*entry)->Amount += 1;
}

int32_t BoosterDropManager::GetTotalCashReward() const {
  int32_t sum = 0;
  for (auto e : *bossItems)
    if (e.Value) sum += e.Value->GetCashReward();
  return sum;
}

int32_t BoosterDropManager::GetTotalExpReward() const {
  int32_t sum = 0;
  for (auto e : *bossItems)
    if (e.Value) sum += e.Value->GetExpReward();
  return sum;
}

int32_t BoosterDropManager::TotalCashReward() {
  Ref<BoosterDropManager> m = Instance();
  // GetTotalCashReward reads bossItems without a test of its own, so the map is checked here along
  // with the manager.
  return m && m->bossItems ? m->GetTotalCashReward() : 0;
}

int32_t BoosterDropManager::TotalExpReward() {
  Ref<BoosterDropManager> m = Instance();
  return m && m->bossItems ? m->GetTotalExpReward() : 0;
}
