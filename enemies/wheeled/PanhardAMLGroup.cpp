/*
 * Spawns the cars of a group, keeps the group's health equal to the sum of theirs, and shows that
 * sum on a bar. Health events from each car lead to OnHealthChange, which adds everything up anew.
 * The cars in turn ask the group whether one of them is down and report their own knock-out and
 * return. The group stores no such state: each answer comes from the cars' OnRecover flags at that
 * moment.
 */
#include "enemies/wheeled/PanhardAMLGroup.h"

#include "config/gen/battle_maps.h"
#include "config/gen/server.h"
#include "enemies/common/VehicleGroupKit.h"

using VelmorFW::EventDriven::Bind;

// ---- the group

void PanhardAMLGroup::OnEnable() {
  if (!botNet) botNet = GetComponent<BotNetwork>();
  StartCoroutine(Init());
}

void PanhardAMLGroup::OnDisable() {
  for (const Ref<BotNetwork>& car : listened_)
    if (car) car->SocketO_HealthChanged.RemoveListener(Bind<&PanhardAMLGroup::OnHealthChange>(this));
  listened_.clear();
  panhardAML90Moves.clear();
}

Routine PanhardAMLGroup::Init() {
  co_await WaitForSeconds(0.1f);
  if (!botNet) co_return;
  botNet->hidenRedMask = true;
  listBotID = VehicleGroupKit::SpawnList(botNet, carryAttributes, listBotID);
  if (!listBotID || listBotID->empty()) co_return;
  const size_t count = listBotID->size();
  int sum = 0;
  for (size_t i = 0; i < count; ++i) {
    Ref<BotNetwork> car = VehicleGroupKit::SpawnMember(listBotID->front());
    Ref<PanhardAML90Move> move = car ? car->GetComponent<PanhardAML90Move>() : Ref<PanhardAML90Move>();
    if (!move) continue;
    // A group of one lets its car die as a single car would, once the group has gone with it.
    car->isImmortal = count > 1;
    car->UpdateHouse(true, 0);
    car->hidenRedMask = true;
    VehicleGroupKit::PlaceAtSpawnPoint(car);
    // This link is what turns a car's last point of health into a knock-out; without it the car
    // would be killed at once.
    move->PanhardAMLGroup = GetComponent<PanhardAMLGroup>();
    panhardAML90Moves.push_back(move);
    car->SocketO_HealthChanged.AddListener(Bind<&PanhardAMLGroup::OnHealthChange>(this));
    listened_.push_back(car);
    sum += car->Health;
  }
  botNet->Health = sum;
}

// The argument is one car's health and is ignored. A knocked-out car still adds what it has: 400
// and 1 make 401.
void PanhardAMLGroup::OnHealthChange(int) {
  int sum = 0;
  for (const Ref<PanhardAML90Move>& car : panhardAML90Moves)
    if (car) sum += car->GetCurrentHeal();
  VehicleGroupKit::FollowSum(botNet, sum);
}

bool PanhardAMLGroup::GetBonusRecoverBassic() const {
  for (const Ref<PanhardAML90Move>& car : panhardAML90Moves)
    if (car && car->OnRecover) return true;
  return false;
}

// Called by each car that is down, once per second of its wait. The first car still up ends the
// search; finding none kills the group as a side effect.
bool PanhardAMLGroup::GetRecover() {
  for (const Ref<PanhardAML90Move>& car : panhardAML90Moves)
    if (car && !car->OnRecover) return true;
  OnAllChilDead();
  return false;
}

void PanhardAMLGroup::OnAllChilDead() { VehicleGroupKit::KillByForce(botNet); }

void PanhardAMLGroup::OnAChilRecover(Ref<PanhardAML90Move>) {
  // Judged for the whole group, so when one of two downed cars returns, the bonus effects stay on
  // for the cars that are up.
  const bool anyDown = GetBonusRecoverBassic();
  for (const Ref<PanhardAML90Move>& car : panhardAML90Moves)
    if (car) car->SetEffectBonus(anyDown && !car->OnRecover);
}

// ---- the group's bar

Routine PanhardAMLHealBar::Init() {
  co_await WaitForSeconds(0.2f);
  const Ref<BotNetwork::EnemyStats> stats = botNet ? botNet->Kind() : nullptr;
  if (stats) {
    maxHp = stats->health != 0 ? static_cast<float>(stats->health) : 100.0f;
    // Truncated to whole points: a share of 0.25 of 1010 gives 252. A share of 0 leaves lowHp as
    // it was.
    if (stats->lowHealthPercent != 0) lowHp = static_cast<float>(TruncToInt32(stats->lowHealthPercent * maxHp));
  }
  if (botNet && !listeningGroup_) {
    botNet->SocketO_HealthChanged.AddListener(Bind<&PanhardAMLHealBar::OnHealthChanged>(this));
    listeningGroup_ = true;
  }
  SetupHealBarValue();
  // Index of the last bar segment, -1 if there are none.
  oldCurrentBarValue = static_cast<int>(numberHealthBar.size()) - 1;
  SetCurrentHP(maxHp);
  if (notiBarTrans) notiBarTrans->SetLocalScale({kFullWidth, 1.3f, 1});
}

void PanhardAMLHealBar::OnHealthChanged(int currentHealth) {
  // Tests the health kept from before this event, not the value just passed in.
  if (currentHp <= 0) {
    ShowBar(false);
    return;
  }
  // Each change restarts the countdown, so the bar stays up while hits keep coming.
  if (hiddenHealBar) StopCoroutine(hiddenHealBar);
  hiddenHealBar.Reset();
  ShowBar(true);
  SetCurrentHP(static_cast<float>(currentHealth));
  if (GetGameObject()->ActiveInHierarchy()) hiddenHealBar = StartCoroutine(HidenHealthBar());
}

void PanhardAMLHealBar::OnDisable() {
  if (botNet && listeningGroup_)
    botNet->SocketO_HealthChanged.RemoveListener(Bind<&PanhardAMLHealBar::OnHealthChanged>(this));
  // Cleared so that a later Init subscribes again.
  listeningGroup_ = false;
  HealthBarController::OnDisable();
}
