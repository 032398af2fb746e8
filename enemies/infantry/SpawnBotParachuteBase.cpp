#include "enemies/infantry/SpawnBotParachuteBase.h"

#include "battle/enemy/TUtilities.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/StateController.h"
#include "config/helper/VMF_HelperRecords.h"
#include "enemies/infantry/Aircraft1CMove.h"
#include "enemies/infantry/SpawmBotBase.h"

using VelmorFW::EventDriven::Bind;

namespace {
// The ground layer when the template gives none.
constexpr int kDefaultGround = 2;
}  // namespace

void SpawnBotParachuteBase::OnEnable() {
  // A pooled carrier's load is this life's: what an earlier life left aboard would be dropped (and
  // credited) a second time.
  listBotID->clear();
  soldierLandPos.clear();
  if (!botNet) botNet = GetComponent<BotNetwork>();
  if (groundMask == 0) groundMask = kDefaultGround;
  StartCoroutine(InitBase());
}

void SpawnBotParachuteBase::OnDisable() {
  if (botNet && listening_) botNet->IsDead.RemoveListener(Bind<&SpawnBotParachuteBase::OnBotDead>(this));
  listening_ = false;
}

Routine SpawnBotParachuteBase::InitBase() {
  co_await WaitForSeconds(0.1f);
  if (botNet && !listening_) {
    botNet->IsDead.AddListener(Bind<&SpawnBotParachuteBase::OnBotDead>(this));
    listening_ = true;
  }
  Init();
}

void SpawnBotParachuteBase::Init() {
  GetBotIDsSpawm();
  GetSoldierLandPos(listBotID ? static_cast<int>(listBotID->size()) : 0);
}

void SpawnBotParachuteBase::GetBotIDsSpawm() {
  // A copy: the bot manager writes into the entries it spawns from, and the kind's own load must
  // stay whole for the next carrier.
  if (botNet && botNet->state && botNet->state->HaveCarryAttributes())
    carryAttributes = VMF_Helper::Clone(botNet->state->enemyStats->CarryAttributes);
  Aircraft1CMove::ReadParachuteLoad(carryAttributes, listBotID, parachuteStats);
}

void SpawnBotParachuteBase::GetSoldierLandPos(int count) {
  if (spawnType == SpawnType::Drum)
    Aircraft1CMove::DrumLandPoints(count, soldierLandPos);
  else
    GetListSoldier(count);
}

void SpawnBotParachuteBase::GetListSoldier(int count) {
  Aircraft1CMove::AirlineLandPoints(count, groundMask, TUtilities::TargetTrans(), soldierLandPos);
}

void SpawnBotParachuteBase::StartSpawnBot() { StartCoroutine(StartSpawnBotCoroutine()); }

Routine SpawnBotParachuteBase::StartSpawnBotCoroutine() {
  if (!listBotID || listBotID->empty()) co_return;
  size_t index = 0;
  BattleRandom::Source().Shuffle(soldierLandPos);
  while (!listBotID->empty()) {
    // Nothing leaves a dead carrier or one without a drop line; the wait goes on until the carrier
    // is switched off.
    if (CarrierDead() || soldierLandPos.size() < 2) {
      co_await WaitForSeconds(spawnDelay);
      ++index;
      continue;
    }
    const Ref<BotSpawnConfig> entry = listBotID->front();
    listBotID->erase(listBotID->begin());
    const Vector3 door = spawmPos ? spawmPos->Position() : GetTransform()->Position();
    const Vector3 land = soldierLandPos[index % soldierLandPos.size()];
    if (!Aircraft1CMove::JumpOut(entry, door, land, spawnType == SpawnType::Drum, parachuteStats)) continue;
    co_await WaitForSeconds(spawnDelay);
    ++index;
  }
}

void SpawnBotParachuteBase::OnBotDead(bool isDead) {
  if (isDead) KillBotNotSpawm();
}

void SpawnBotParachuteBase::KillBotNotSpawm() { SpawmBotBase::CreditUnspawned(listBotID, 0); }
