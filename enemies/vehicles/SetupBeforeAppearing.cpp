/*
 * Runs a carrier's fly-past and hands over to the boss it carries. OnEnable reads the carried
 * units into listBotID, places the carrier and starts a tween whose completion calls KillBot.
 * KillBot records the position, destroys and hides the carrier and schedules SpawnMechBoss by
 * name, which spawns the first entry of the list at that position. Without a player OnEnable goes
 * straight to KillBot.
 */
#include "enemies/vehicles/SetupBeforeAppearing.h"

#include "battle/enemy/TUtilities.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/BotManager.h"
#include "battle/flow/PlayerManager.h"
#include "battle/flow/StateController.h"
#include "engine/tween/Tween.h"
#include "framework/VMF_Helper.h"

using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::Delegate;

void SetupBeforeAppearing::Awake() {
  if (rotabody) rotabody->SetLocalEulerAngles(Vector3::Zero());
  target = PlayerManager::myPlayer;
}

void SetupBeforeAppearing::OnEnable() {
  Ref<Transform> self = GetTransform();
  // A pooled carrier brings only what its present statistics carry.
  carryAttributes = nullptr;
  listBotID = NewList<Ref<BotSpawnConfig>>();
  if (botNet && botNet->state && botNet->state->HaveCarryAttributes()) {
    // The list is built from a clone, not from the attributes object that enemyStats holds.
    carryAttributes = VMF_Helper::Clone(botNet->state->enemyStats->CarryAttributes);
    listBotID = TUtilities::GetListBotSpawnConfigCarryAttributes(carryAttributes);
  }
  // Awake may have run before the player existed, so the target is looked up again.
  if (!target) target = PlayerManager::myPlayer;
  if (!target) {
    // No player to fly past: the boss comes where the carrier stands.
    Debug::LogError("SetupBeforeAppearing: no local player for the entrance of " + GetGameObject()->Name());
    KillBot();
    return;
  }
  const Ref<Transform> root = target->Root();
  // A draw of 0 keeps the angle positive and the other draw negates it, so 90 becomes 90 or -90.
  const float side = BattleRandom::Source().Range(0, 2) == 0 ? 1.0f : -1.0f;
  self->SetPosition(TUtilities::GetPosAroundTarget(*root, side * static_cast<float>(angle),
                                                   static_cast<float>(distance), static_cast<float>(height)));
  const Vector3 from = root->Position(), ahead = root->Forward();
  // The height is added to the player's own height and the slope of the facing is ignored. A
  // player at (10, 2, 5) facing +z with height 20 gives (10, 22, 105).
  endDestination = {from.x + ahead.x * kRunLength, from.y + static_cast<float>(height), from.z + ahead.z * kRunLength};
  self->LookAt(endDestination);
  // A tween on the carrier itself ends silently if the carrier is destroyed first.
  Tween::Move(GetGameObject(), endDestination, kRunSeconds)
      .OnComplete(Delegate<void()>(Bind<&SetupBeforeAppearing::KillBot>(this)));
}

void SetupBeforeAppearing::OnDisable() { Tween::Kill(GetGameObject()); }

void SetupBeforeAppearing::Update() {
  // Multiplying on the right turns the rotor about its own axis, by a fixed step per frame
  // whatever the frame time.
  if (rotabody) rotabody->SetLocalRotation(rotabody->LocalRotation() * Quaternion::AngleAxis(kSpinPerFrame, {0, 0, 1}));
}

void SetupBeforeAppearing::KillBot() {
  // Stored first because SpawnMechBoss runs after the delay, when the carrier has already been
  // hidden.
  lastPosition_ = GetTransform()->Position();
  if (botNet) {
    botNet->BotTakeDamage(false, 0, kCrashDamage, false);
    TUtilities::SpawmExplosion(explosionSource, botNet, lastPosition_, 0, false, false, 1, 0, 1);
  }
  Invoke("SpawnMechBoss", kBossDelay);
  Tween::Kill(GetGameObject());
  GetGameObject()->SetActive(false);
}

void SetupBeforeAppearing::SpawnMechBoss() {
  Ref<BotManager> manager = BotManager::Instance();
  // The list stays empty when the bot has no carried attributes, so the entrance then ends without
  // a boss.
  if (!manager || !listBotID || listBotID->empty()) {
    Debug::LogError("SetupBeforeAppearing: " + GetGameObject()->Name() + " carries no boss to spawn");
    return;
  }
  mechBossNet = manager->SpawnBot(listBotID->front(), lastPosition_, BotManager::SpawnType::None, nullptr);
}

bool SetupBeforeAppearing::CallOperation(std::string_view name, const OperationArg& arg) {
  // The key must match the string KillBot passes to Invoke; names not in the table go on to
  // Component.
  static const OperationTable<SetupBeforeAppearing> table{{"SpawnMechBoss", &SetupBeforeAppearing::SpawnMechBoss}};
  return table.Call(this, name, arg) || Component::CallOperation(name, arg);
}
