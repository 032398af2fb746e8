/*
 * Turns one kill into chain counters and a score, in a coroutine that can span several frames. A
 * poison death enters through a callback that starts the same coroutine without a collider. The
 * coroutine first waits out the bullet camera, then steps the chains, yields a frame for each mark
 * that applies, and finally computes the score. The counters are members of the shooter, so they
 * carry over from one kill to the next, and they must be stepped before the score terms read them.
 */
#include <algorithm>
#include <cmath>

#include "battle/flow/BotNetwork.h"
#include "battle/flow/D_PlayerLeaderboard.h"
#include "battle/flow/PlayerManager.h"
#include "battle/flow/UIBattleMedalManager.h"
#include "battle/player/CameraManager.h"
#include "battle/player/PlayerShooter.h"
#include "config/gen/battle_maps.h"
#include "engine/physics/Physics.h"

// The kill chains and the kill feed's score of each kill. The marks and medals of a kill show
// nothing in this battle; only the friendly kill shows its medal.

using MedalType = PlayerShooter::MedalType;
using DamageSlot = PlayerShooter::DamageSlot;

namespace {
constexpr int32_t kMaxKillChain = 9;
constexpr int32_t kZoneChainBonusFrom = 3;
constexpr float kZoneChainFactor = 1.2f;
constexpr float kBonusDistanceStep = 75;
constexpr int32_t kDistanceWithoutCollider = 100;

// The through-wall variant counts as the same zone, so a wall headshot continues a headshot chain.
bool IsHead(DamageSlot s) { return s == DamageSlot::Head || s == DamageSlot::WallHead; }
bool IsEye(DamageSlot s) { return s == DamageSlot::Eye || s == DamageSlot::WallEye; }
bool IsHeart(DamageSlot s) { return s == DamageSlot::Heart || s == DamageSlot::WallHeart; }
bool IsBird(DamageSlot s) { return s == DamageSlot::Bird || s == DamageSlot::WallBird; }

// A zone chain after a kill in `slot`: grows on its own zone, else starts over.
void StepChain(int32_t& chain, bool ownZone) { chain = ownZone ? chain + 1 : 0; }

// Truncates each term on its own, so a sum of terms can be lower than the truncated total.
int32_t Term(float k, MedalType t) {
  return static_cast<int32_t>(k * static_cast<float>(UIBattleMedalManager::GetMedal_BonusBattleScore(t)));
}

// A zone's score term; the third kill in a row on the zone scores more and starts its chain over.
int32_t ZoneTerm(float k, MedalType t, int32_t& chain) {
  // The chain already includes this kill. With a medal score of 50 and k = 2, the first two kills
  // give 100 each; the third gives 120 and resets the chain to 0.
  const float f = chain < kZoneChainBonusFrom ? 1.0f : kZoneChainFactor;
  if (chain >= kZoneChainBonusFrom) chain = 0;
  return static_cast<int32_t>(f * k * static_cast<float>(UIBattleMedalManager::GetMedal_BonusBattleScore(t)));
}

// A missing camera manager counts as off, so nobody waits for it.
bool BulletCameraOn() {
  Ref<CameraManager> camera = CameraManager::Instance();
  return camera && camera->Enabled();
}
}  // namespace

// The collider is taken by value because the coroutine outlives the call and needs its own
// reference across the waits.
Routine PlayerShooter::ShowMedal(Ref<Collider> m_TargetCollider, bool isPiercingDamage, bool isFriend, bool isRevenger,
                                 bool killTop1, bool killTop2, bool killTop3, DamageSlot slot, int32_t victimLevel) {
  if (BulletCameraOn()) co_await WaitWhile(&BulletCameraOn);
  // A friendly kill leaves before the chains, so it neither extends nor breaks them, and no new
  // score is set.
  if (isFriend) {
    if (Ref<UIBattleMedalManager> medals = UIBattleMedalManager::Instance())
      medals->ShowMedal(MedalType::KillFriend, true, 0, 0, 0, 0, "");
    if (std::shared_ptr<KillFeedScore> feed = KillFeedScore::Current()) feed->SetShown(true);
    co_return;
  }
  const float now = Time::TimeSinceStart();
  // With a timeout of 10 and the last kill at 100, a kill at 110 still chains, while one at 110.5
  // starts again at 1.
  killChain = now > lastKillTime + killChainTimeout ? 1 : killChain + 1;
  killChain = std::clamp(killChain, 1, kMaxKillChain);
  lastKillTime = now;

  const bool poison = slot == DamageSlot::Poison;
  // A poison kill counts towards the kill chain but leaves the zone chains as they were.
  if (!poison) {
    StepChain(HeadshotChain, IsHead(slot));
    StepChain(EyeshotChain, IsEye(slot));
    StepChain(HeartshotChain, IsHeart(slot));
    StepChain(BirdshotChain, IsBird(slot));
  }
  if (killTop1 || killTop2 || killTop3) co_await ShowKillMark(MedalType::Kingslayer, killTop1, MedalType::Kingslayer);
  if (isPiercingDamage) co_await ShowKillMark(MedalType::Wallbuster, true, MedalType::Wallbuster);
  if (isRevenger) co_await ShowKillMark(MedalType::Caught, true, MedalType::Caught);
  if (!poison) {
    if (IsHead(slot)) co_await ShowKillMark(MedalType::Headshot, true, MedalType::HeadshotThree);
    if (IsEye(slot)) co_await ShowKillMark(MedalType::Eyeshot, true, MedalType::EyeshotThree);
    if (IsHeart(slot)) co_await ShowKillMark(MedalType::Heartshot, true, MedalType::HeartshotThree);
    if (IsBird(slot)) co_await ShowKillMark(MedalType::KillOne, true, MedalType::KillOne);
  } else {
    co_await ShowKillMark(MedalType::KillOne, true, MedalType::KillOne);
  }
  // The chain length itself is the medal's enum value, here 2 to 9, so the clamp above also bounds
  // this cast.
  if (killChain > 1) co_await ShowKillMark(static_cast<MedalType>(killChain), true, MedalType::KillOne);

  if (killChain == kMaxKillChain) killChain = 0;

  // The collider may have gone with its bot while the task waited.
  const bool hasCollider = m_TargetCollider && !m_TargetCollider->IsDestroyed() && cameraTransform;
  const int32_t d = hasCollider ? static_cast<int32_t>(Vector3::Distance(cameraTransform->Position(),
                                                                         m_TargetCollider->GetTransform()->Position()))
                                : kDistanceWithoutCollider;
  // Up to 75 the factor k stays 1; at 150 the bonus is 1 and k is 2. The fallback distance of 100
  // gives about 1.33.
  const float bonus = std::max(0.0f, static_cast<float>(d) / kBonusDistanceStep - 1);
  const float k = bonus + 1;
  int32_t score = Term(k, MedalType::KillOne);
  if (killChain > 1) score += Term(k, static_cast<MedalType>(killChain));
  if (isPiercingDamage) score += Term(k, MedalType::Wallbuster);
  if (IsHead(slot)) score += ZoneTerm(k, MedalType::Headshot, HeadshotChain);
  if (IsEye(slot)) score += ZoneTerm(k, MedalType::Eyeshot, EyeshotChain);
  if (IsHeart(slot)) score += ZoneTerm(k, MedalType::Heartshot, HeartshotChain);
  if (killTop1) score += Term(k, MedalType::Kingslayer);
  if (std::shared_ptr<KillFeedScore> feed = KillFeedScore::Current()) {
    feed->SetScore(score);
    // The score is set for every kill that gets here, but the line shows only for a plain one: a
    // second chained kill hides it.
    feed->SetShown(!killTop1 && !killTop2 && !killTop3 && !isPiercingDamage && !isRevenger && !IsHead(slot) &&
                   !IsEye(slot) && !IsHeart(slot) && !IsBird(slot) && !poison && killChain == 1);
  }
  (void)victimLevel;
}

void PlayerShooter::BotDeadCallBack(const Ref<BotNetwork>& botNetwork) {
  if (!botNetwork || botNetwork->IsDestroyed()) return;
  const int32_t rank = BattleBoardRanks::PlaceOf(botNetwork->Id(), false);
  Ref<Korvane::ConfigData::Models::EnemyStats> stats = botNetwork->Kind();
  // Ranks 0 to 2 become the top-three flags, and an enemy without stats counts as level 1.
  StartCoroutine(ShowMedal(nullptr, false, false, botNetwork->Id() == PlayerManager::KillerId, rank == 0, rank == 1,
                           rank == 2, DamageSlot::Poison, stats ? stats->Level : 1));
}

// The one-frame wait is what makes this body a coroutine, and it delays the score by a frame per
// mark.
Routine PlayerShooter::ShowKillMark(MedalType, bool, MedalType) { co_await WaitForNextFrame(); }

void PlayerShooter::ShowMedal(MedalType, bool, float, int32_t, int32_t, int32_t) {}
