/*
 * Connects animation clips with the bot in both directions. The bot's events reach the components
 * through listeners added in OnEnable and removed in OnDisable, and become animator parameters,
 * with death held back in a coroutine until the bullet camera is off. In the other direction, clip
 * events arrive by name in CallOperation, which the aircraft and the boat answer by unloading
 * their troops, and the aircraft also by leaving the battle. Both hide their bot through RunHide.
 */
#include "enemies/air/ClipDrivenMovers.h"

#include "battle/enemy/EnemyCarry.h"
#include "battle/flow/BotManager.h"
#include "battle/flow/BulletCamera.h"
#include "battle/flow/StateController.h"
#include "battle/player/SupportSounds.h"
#include "config/gen/battle_maps.h"

using VelmorFW::EventDriven::Bind;

namespace {
// The hiding task runs on the calling component; without a manager or a bot none is started.
void RunHide(Component& runner, const Ref<BotNetwork>& bot, bool isWaiting, float waitTime) {
  if (Ref<BotManager> manager = BotManager::Instance(); manager && bot)
    runner.StartCoroutine(manager->WaitAndHide(bot, isWaiting, true, waitTime));
}
}  // namespace

// ---- the aircraft on a clip

void AirCraftAnimatorController::Awake() {
  // The bot's own carry replaces one set beforehand, even when the bot has none, and only then is
  // an air drop looked for.
  if (bot) carry = bot->carry;
  if (!carry && bot) airDrop = bot->GetComponent<FriendAirDrop>();
}

void AirCraftAnimatorController::OnEnable() {
  // The flag pairs each AddListener with one RemoveListener, so a repeated enable cannot make one
  // death run the handler twice.
  if (bot && !listening_) {
    bot->IsDead.AddListener(Bind<&AirCraftAnimatorController::SetIsDead>(this));
    listening_ = true;
  }
}

void AirCraftAnimatorController::OnDisable() {
  if (bot && listening_) bot->IsDead.RemoveListener(Bind<&AirCraftAnimatorController::SetIsDead>(this));
  listening_ = false;
}

void AirCraftAnimatorController::SetIsDead(bool v) { StartCoroutine(DelayUpdateHealth(v)); }

// Only true has an effect. The value is held in the coroutine during the wait, so the trigger
// comes late, when the camera has finished.
Routine AirCraftAnimatorController::DelayUpdateHealth(bool v) {
  while (BulletCameraOn()) co_await WaitForNextFrame();
  // IsDead is this component's animator parameter hash, not the bot's event of the same name.
  if (v && animator) animator->SetTrigger(IsDead);
}

void AirCraftAnimatorController::SpawnBot() {
  // carry goes before airDrop, and with neither the clip event does nothing.
  if (carry)
    carry->SpawnBot();
  else if (airDrop)
    airDrop->SpawnBot();
}

void AirCraftAnimatorController::OnOutOfSpawn() { HideBot(bot, true, 0); }

void AirCraftAnimatorController::HideBot(const Ref<BotNetwork>& botBeHide, bool isWaiting, float waitTime) {
  RunHide(*this, botBeHide, isWaiting, waitTime);
}

bool AirCraftAnimatorController::CallOperation(std::string_view name, const OperationArg& arg) {
  // The clips find methods by these strings, so a key has to go on matching the clip events even
  // if its method is renamed. A name not in the table is passed to the base class.
  static const OperationTable<AirCraftAnimatorController> table{
      {"SpawnBot", &AirCraftAnimatorController::SpawnBot}, {"OnOutOfSpawn", &AirCraftAnimatorController::OnOutOfSpawn}};
  return table.Call(this, name, arg) || Component::CallOperation(name, arg);
}

// ---- the plane on a clip

void PlaneAnimatorController::Awake() {
  animator = GetComponentInChildren<Animator>();
  bot = GetComponentInChildren<BotNetwork>();
}

void PlaneAnimatorController::OnEnable() {
  if (bot && !listening_) {
    bot->Fire.AddListener(Bind<&PlaneAnimatorController::SetFire>(this));
    bot->IsDead.AddListener(Bind<&PlaneAnimatorController::SetIsDead>(this));
    listening_ = true;
  }
}

void PlaneAnimatorController::OnDisable() {
  if (bot && listening_) {
    bot->Fire.RemoveListener(Bind<&PlaneAnimatorController::SetFire>(this));
    bot->IsDead.RemoveListener(Bind<&PlaneAnimatorController::SetIsDead>(this));
  }
  listening_ = false;
}

void PlaneAnimatorController::SetFire() {
  if (animator) animator->SetTrigger(IsFire);
}

void PlaneAnimatorController::SetIsDead(bool v) { StartCoroutine(DelayUpdateHealth(v)); }

Routine PlaneAnimatorController::DelayUpdateHealth(bool v) {
  while (BulletCameraOn()) co_await WaitForNextFrame();
  // This is a bool where the aircraft and the boat use a trigger, so false also counts: it clears
  // the death flag and turns the sound back on.
  if (animator) animator->SetBool(IsDead, v);
  if (planeAudio) planeAudio->SetEnabled(!v);
}

// ---- the boat on a clip

void BoatAnimatorController::Awake() {
  if (!bot) return;
  carry = bot->carry;
  // A moveSpeed of 2 plays the voyage in half the time. A speed of 0 is passed over, since it
  // would freeze the clip.
  Ref<Korvane::ConfigData::Models::EnemyStats> kind = bot->Kind();
  // The voyage is a clip, so the kind's speed scales its playback.
  if (animator && kind && kind->moveSpeed != 0) animator->SetSpeed(kind->moveSpeed);
}

void BoatAnimatorController::OnEnable() {
  if (bot && !listening_) {
    bot->IsDead.AddListener(Bind<&BoatAnimatorController::SetIsDead>(this));
    bot->SocketO_OutOfSpawn.AddListener(Bind<&BoatAnimatorController::OnOutOfSpawn>(this));
    listening_ = true;
  }
  // BoatStop halves the volume, so a boat that sails again needs it restored.
  if (audioSource) audioSource->SetVolume(1);
}

void BoatAnimatorController::OnDisable() {
  if (bot && listening_) {
    bot->IsDead.RemoveListener(Bind<&BoatAnimatorController::SetIsDead>(this));
    bot->SocketO_OutOfSpawn.RemoveListener(Bind<&BoatAnimatorController::OnOutOfSpawn>(this));
  }
  listening_ = false;
}

void BoatAnimatorController::SetIsDead(bool v) { StartCoroutine(DelayUpdateHealth(v)); }

Routine BoatAnimatorController::DelayUpdateHealth(bool v) {
  // The sound stops at once, while the death animation waits for the bullet camera.
  if (v && audioSource) audioSource->SetEnabled(false);
  while (BulletCameraOn()) co_await WaitForNextFrame();
  if (v && animator) animator->SetTrigger(IsDead);
}

void BoatAnimatorController::OnOutOfSpawn() {
  // The trigger goes first so that the hide animation can play during botHideTime, the wait given
  // to the hiding task.
  if (animator) animator->SetTrigger(IsHide);
  HideBot(bot, true, botHideTime);
}

void BoatAnimatorController::HideBot(const Ref<BotNetwork>& botBeHide, bool isWaiting, float waitTime) {
  RunHide(*this, botBeHide, isWaiting, waitTime);
}

void BoatAnimatorController::BoatStop() {
  if (audioSource) audioSource->SetVolume(0.5f);
  if (carry) carry->SpawnBot();
}

// Replaces the speed that Awake took from the kind: 1 returns the clip to its normal pace and 0
// holds it still.
void BoatAnimatorController::SetAnimatorSpeed(int speed) {
  if (animator) animator->SetSpeed(static_cast<float>(speed));
}

bool BoatAnimatorController::CallOperation(std::string_view name, const OperationArg& arg) {
  static const OperationTable<BoatAnimatorController> table{
      {"BoatStop", &BoatAnimatorController::BoatStop}, {"SetAnimatorSpeed", &BoatAnimatorController::SetAnimatorSpeed}};
  return table.Call(this, name, arg) || Component::CallOperation(name, arg);
}
