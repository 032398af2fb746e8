/*
 * Moves a boat along a sampled curve to its root position with soldiers spawned onto its seats,
 * then through a wait and a sinking. OnEnable starts a coroutine that prepares the run and hands
 * over to MoveInAction, which releases the soldiers, checks whether they still live and schedules
 * the sinking by name. OnSankAction finishes both a landed boat and a destroyed one. Run and
 * sinking share the clock timeCount, so a handover between them zeroes it, after reading whatever
 * it still needs from it. The effect class listens for OnBoadMoveInDone and calls OnDead when the
 * boat is killed.
 */
#include "enemies/boats/Thuyen1CMove.h"

#include <algorithm>

#include "battle/enemy/EnemyMove.h"
#include "battle/enemy/TUtilities.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/BotManager.h"
#include "battle/flow/StateController.h"
#include "config/gen/battle_maps.h"
#include "config/helper/VelmorExtensionsRecords.h"
#include "enemies/common/CurveCarrier.h"
#include "enemies/infantry/D_DeadByExplosion.h"
#include "enemies/infantry/HumanMoveBase.h"
#include "enemies/infantry/HumanMoveBase_Plus.h"
#include "engine/tween/Tween.h"
#include "framework/VMF_Helper.h"

using VelmorFW::EventDriven::Bind;

namespace {
constexpr int kKillDamage = 10000;
constexpr float kCleanAfter = 2;  // seconds from the jump-out to forgetting the soldiers
}  // namespace

bool Thuyen1CMove::CallOperation(std::string_view name, const OperationArg& arg) {
  // The keys are the strings that MoveInAction passes to Invoke, so a key and its Invoke string
  // must change together. A name not found here goes on to the base class.
  static const OperationTable<Thuyen1CMove> table{{"SetBoadStartSank", &Thuyen1CMove::SetBoadStartSank},
                                                  {"CleanListBot", &Thuyen1CMove::CleanListBot}};
  return table.Call(this, name, arg) || VehicleMoveBase::CallOperation(name, arg);
}

// Relies on the seats sharing one parent: SpawmBot shuffles BotStartPos, so the front seat differs
// from run to run while the group must stay the same. Gives an empty reference without a first
// seat.
Ref<Transform> Thuyen1CMove::SeatGroup() const {
  return BotStartPos.empty() || !BotStartPos.front() ? Ref<Transform>() : BotStartPos.front()->Parent();
}

void Thuyen1CMove::OnEnable() {
  VehicleMoveBase::OnEnable();
  waitForSecs = 0.05f;
  // Undoes the 2-unit drop that OnDead gives the seat group; otherwise the next use would seat its
  // soldiers too low.
  if (Ref<Transform> seats = SeatGroup()) seats->SetLocalPosition(Vector3::Zero());
  SpawnBoted = false;
  cleanPending = false;
  if (moveBody) {
    moveBody->GetGameObject()->SetActive(false);
    // The body has to stand at local zero here, because StartBoad measures the attack point in the
    // body's own frame.
    moveBody->SetLocalPosition(Vector3::Zero());
  }
  StartCoroutine(StartBoad());
}

void Thuyen1CMove::OnDisable() {
  VehicleMoveBase::OnDisable();
  if (moveBody) moveBody->GetGameObject()->SetActive(false);
  KillBotOnEnemyPos();
}

void Thuyen1CMove::Update() {
  // The clock advances before the base update, so a phase run from there reads this frame's time.
  timeCount += Time::DeltaTime();
  VehicleMoveBase::Update();
}

Routine Thuyen1CMove::StartBoad() {
  co_await WaitForSeconds(0.1f);
  // Without an attack point the boat keeps the localPositionZ it already has, -380 by default, and
  // runs in unrotated.
  if (botNet && botNet->House && botNet->House->AttackPoint) {
    const Vector3 attack = VelmorExtensions::ToVector3(botNet->House->AttackPoint);
    // The root must turn before the next measurement, which depends on its heading. With the body
    // aligned to the root and unscaled, an attack point 300 units straight behind gives
    // localPositionZ = -300, the start of the run.
    myTrans->SetRotation(Quaternion::Euler(0, TUtilities::GetAngleOfTwoPoinY(attack, myTrans->Position()), 0));
    if (moveBody) localPositionZ = moveBody->InverseTransformPoint(attack).z;
  } else {
    myTrans->SetRotation(Quaternion::Identity());
  }
  SetMoveInBySpeed();
  // Drops the time counted during the wait above, so the run is sampled from 0.
  timeCount = 0;
  if (moveBody) {
    moveBody->SetLocalPosition({0, 0, localPositionZ});
    moveBody->GetGameObject()->SetActive(true);
  }
  vehicleAction.Add(Bind<&Thuyen1CMove::MoveInAction>(this));
  StartCoroutine(SpawmBot());
}

void Thuyen1CMove::SetMoveInBySpeed() { CurveCarrier::RebuildRunIn(moveInCurve, localPositionZ, botNet); }

Routine Thuyen1CMove::SpawmBot() {
  listBotValue.clear();
  BattleRandom::Source().Shuffle(BotStartPos);
  Ref<Korvane::ConfigData::Models::EnemyStats> kind = botNet ? botNet->Kind() : nullptr;
  // The kind's list is cloned, so this boat holds its own copy. A kind without a list leaves
  // carryAttributes as it was.
  if (kind && kind->CarryAttributes && !kind->CarryAttributes->empty())
    carryAttributes = VMF_Helper::Clone(kind->CarryAttributes);
  if (!carryAttributes || carryAttributes->empty()) co_return;
  listBotID = TUtilities::GetListBotSpawnConfigCarryAttributes(carryAttributes);
  if (!listBotID || listBotID->empty() || BotStartPos.empty()) co_return;
  Ref<BotManager> manager = BotManager::Instance();
  if (!manager) co_return;
  for (size_t i = 0; i < listBotID->size(); ++i) {
    // Seats are reused in turn when soldiers outnumber them: with 4 seats, soldiers 4 and 5 go to
    // seats 0 and 1. An empty seat entry skips its soldier rather than moving him to another seat.
    const Ref<Transform>& seat = BotStartPos[i % BotStartPos.size()];
    if (!seat) continue;
    Ref<BotNetwork> bot = manager->SpawnBot((*listBotID)[i], seat->Position(), BotManager::SpawnType::None, seat);
    if (!bot) continue;
    BotValue value;
    value.botTrans = bot->GetTransform();
    value.botNet = bot;
    value.botNav = bot->GetComponent<NavMeshAgent>();
    value.humanMove = bot->GetComponent<HumanMoveBase>();
    value.humanPlus = bot->GetComponent<HumanMoveBase_Plus>();
    // One driver is chosen per soldier, HumanMoveBase first, then HumanMoveBase_Plus, else the
    // boat works the animator itself. BotJumpOut tests in the same order, so a soldier leaves by
    // the driver that seated him.
    if (value.humanMove) {
      value.humanMove->SetStartOnBoad();
    } else if (value.humanPlus) {
      value.humanPlus->ChangeAnimOverride(1, overrideController2);
      value.humanPlus->SetBotStartOnCar("Bot_OnVehicle_Idle", 0, Ref<BotNetwork>(), -1);
      value.botTrans->SetLocalRotation(Quaternion::Euler(0, 180, 0));
    } else {
      value.botAtor = bot->GetComponent<Animator>();
      value.botAnimatorController = bot->GetComponent<BotAnimatorController>();
      if (value.botAnimatorController) value.botAnimatorController->ChangeBoadController(true, boadController);
      if (value.botAtor) value.botAtor->Play("BoadIdle");
      // An enabled agent would steer the transform itself and pull the soldier off the moving
      // seat.
      if (value.botNav) value.botNav->SetEnabled(false);
      value.botTrans->SetLocalPosition(Vector3::Zero());
      value.botTrans->SetLocalRotation(Quaternion::Euler(0, 180, 0));
    }
    listBotValue.push_back(value);
    // Spreads the spawning over time: at 0.05 s each, the tenth soldier appears about 0.45 s after
    // the first. listBotValue is therefore still growing while the run has already begun.
    co_await WaitForSeconds(waitForSecs);
  }
}

void Thuyen1CMove::MoveInAction() {
  const float t = timeCount;
  if (moveBody) {
    moveBody->SetLocalPosition({0, 0, moveInCurve.Evaluate(t)});
    moveBody->SetLocalRotation(Quaternion::Euler(rotaCurve.Evaluate(t), 0, 0));
  }
  const float end = CurveCarrier::EndTime(moveInCurve);
  // SpawnBoted makes this happen once per run. With a run of 12 s and timeJumpOut 2, the soldiers
  // are released on the first frame at or past 10 s.
  if (!SpawnBoted && t >= end - timeJumpOut) {
    SpawnBoted = true;
    jumpOutClock = t;
    cleanPending = true;
    OnBoadMoveInDone.Invoke();
    BotJumpOut();
  }
  // The list is forgotten 2 s after the jump-out, on the boat's own clock: with the default
  // timeJumpOut of 2 s that falls on the landing frame, where it must come after the frame's
  // all-dead check, or a boat whose soldiers went ashore would be destroyed as it lands.
  const bool landed = t >= end;
  if (!landed && cleanPending && t >= jumpOutClock + kCleanAfter) CleanListBot();
  CheckAllBotDead();
  // The check just above can kill the boat in this same frame, and a dead boat must not go on to
  // schedule its landing steps.
  if (!landed || IsBotDead()) return;
  if (navMeshObstacle) navMeshObstacle->SetEnabled(true);
  // Second call of the event in a run; the first came with the jump-out.
  OnBoadMoveInDone.Invoke();
  vehicleAction.Remove(Bind<&Thuyen1CMove::MoveInAction>(this));
  timeCount = 0;
  Invoke("SetBoadStartSank", 10);
  // Uses the local t, since timeCount is already zeroed. A jump-out at 11.5 s and a landing at 12
  // s leave 1.5 s to wait; a jump-out at 10 s leaves 0.
  if (cleanPending) Invoke("CleanListBot", std::max(0.0f, jumpOutClock + kCleanAfter - t));
}

void Thuyen1CMove::BotJumpOut() {
  BattleRandom::Source().Shuffle(listBotValue);
  for (const BotValue& bot : listBotValue) {
    if (bot.humanMove) {
      bot.humanMove->StartJumpOutBoad();
    } else if (bot.humanPlus) {
      bot.humanPlus->SetBotJumpOut(BattleRandom::Source().Range(0.2f, 0.6f), Ref<GameObject>());
    } else if (bot.botNet && !bot.botNet->Dead) {
      StartCoroutine(JumpOutOldBot(bot));
    }
  }
}

// Takes the soldier by value, because the list may be cleared while this waits. Life is tested
// again after the waits, as he can die or be destroyed during them.
Routine Thuyen1CMove::JumpOutOldBot(BotValue bot) {
  co_await WaitForSeconds(BattleRandom::Source().Range(0.0f, 0.5f));
  auto alive = [&bot] { return bot.botNet && !bot.botNet->IsDestroyed() && !bot.botNet->Dead; };
  if (alive() && bot.botAtor) bot.botAtor->SetTrigger("JumpOutBoat");
  // Gives the animator time to enter the jump state, so that the length read next is that of the
  // jump. With a 2 s clip the soldier is detached 1.25 s after that reading.
  co_await WaitForSeconds(0.5f);
  const float length =
      bot.botAtor && bot.botAtor->LayerCount() > 0 ? bot.botAtor->GetCurrentAnimatorStateInfo(0).length : 0;
  co_await WaitForSeconds(length - 0.75f);
  if (!alive()) co_return;
  bot.botTrans->SetParent(Ref<Transform>(), true);
  if (bot.botAnimatorController) bot.botAnimatorController->ChangeBoadController(false, boadController);
  EnemyMove::Of(*bot.botNet->GetGameObject())->SetMoveImmediate(0);
}

void Thuyen1CMove::CleanListBot() {
  cleanPending = false;
  listBotValue.clear();
}

void Thuyen1CMove::CheckAllBotDead() {
  bool anyAlive = false;
  for (const BotValue& bot : listBotValue) {
    // A missing soldier counts as dead, so an empty list leaves anyAlive false. Runs each frame of
    // the run-in, and stops mattering once MoveInAction removes itself: deaths ashore after
    // landing no longer touch the boat.
    if (!bot.botNet || bot.botNet->Dead) {
      if (bot.botNet) bot.botNet->ShowShadow(false);
      continue;
    }
    anyAlive = true;
  }
  if (anyAlive || !botNet || botNet->Dead) return;
  // An empty boat, or one whose soldiers all died aboard, is destroyed and counted as the
  // player's kill.
  botNet->BotTakeDamage(true, 1, kKillDamage, false);
}

void Thuyen1CMove::SetBoadStartSank() {
  // A boat killed during the 10 s wait is already sinking through OnDead; going on would restart
  // its clock.
  if (IsBotDead()) return;
  timeCount = 0;
  vehicleAction.Clear();
  vehicleAction.Add(Bind<&Thuyen1CMove::OnSankAction>(this));
}

void Thuyen1CMove::OnSankAction() {
  const float t = timeCount;
  if (moveBody) {
    const Vector3 p = moveBody->LocalPosition();
    // Only the height follows the curve, so a boat destroyed halfway in sinks where it was hit.
    moveBody->SetLocalPosition({p.x, sankCurve.Evaluate(t), p.z});
  }
  const int keys = sankCurve.Length();
  // The sinking ends at the last key but one: keys at 0, 3 and 5 s finish it at 3 s.
  const float end = keys >= 2 ? sankCurve[keys - 2].time : CurveCarrier::EndTime(sankCurve);
  if (t < end) return;
  // No kill is counted for a boat that sank after landing; it leaves through the bot manager, as
  // a carrier that has done its work does, so the round knows it is gone.
  const bool sankAfterLanding = botNet && !botNet->Dead;
  if (botNet) {
    botNet->HaveBotSpawn = false;
    botNet->Dead = true;
  }
  vehicleAction.Remove(Bind<&Thuyen1CMove::OnSankAction>(this));
  timeCount = 0;
  // Puts the body back at the start of the run, at height 0, before the boat is put away.
  if (moveBody) moveBody->SetLocalPosition({0, 0, localPositionZ});
  Ref<BotManager> manager = sankAfterLanding ? BotManager::Instance() : Ref<BotManager>();
  if (manager)
    manager->HideBot(botNet, false, 0);
  else
    GetGameObject()->SetActive(false);
}

void Thuyen1CMove::OnDead(bool /*ByGun*/) {
  if (Ref<Transform> seats = SeatGroup()) Tween::MoveLocalY(seats->GetGameObject(), -2, 1);
  // Hands over the clock's value before it is zeroed below, since KillListBot compares it with the
  // end of the run.
  StartCoroutine(KillListBot(timeCount));
  if (navMeshObstacle) navMeshObstacle->SetEnabled(false);
  vehicleAction.Clear();
  timeCount = 0;
  // A body already 5 or more below its normal height does not start the sinking again.
  if (moveBody && moveBody->LocalPosition().y > -5) vehicleAction.Add(Bind<&Thuyen1CMove::OnSankAction>(this));
}

Routine Thuyen1CMove::KillListBot(float clock) {
  const float end = CurveCarrier::EndTime(moveInCurve);
  const Vector3 aboard = moveBody ? moveBody->Position() : myTrans->Position();
  // Killing a soldier can reach back into the boat; walk a copy.
  const std::vector<BotValue> bots = listBotValue;
  for (const BotValue& bot : bots) {
    if (!bot.botNet || bot.botNet->IsDestroyed() || bot.botNet->Dead || !bot.botTrans) continue;
    if (clock >= end) {
      if (bot.humanMove) {
        bot.humanMove->SetDeadOnJeepExPlosion();
        bot.botNet->BotTakeDamage(true, 1, kKillDamage, false);
        bot.botTrans->SetParent(Ref<Transform>(), true);
        Tween::MoveLocalY(bot.botTrans->GetGameObject(), bot.botTrans->LocalPosition().y - 3, 1);
      } else {
        const bool right = TUtilities::IsRight(*myTrans, *bot.botTrans);
        bot.botTrans->SetParent(Ref<Transform>(), true);
        // With the parent gone, local rotation is world rotation, so the soldier ends on a world
        // heading of -90 or 90 degrees, by the side he was on.
        bot.botTrans->SetLocalRotation(Quaternion::Euler(0, right ? -90.0f : 90.0f, 0));
        bot.botNet->DeadByExplosion = 3;
        bot.botNet->BotTakeDamage(true, 1, kKillDamage, false);
      }
    } else if (Vector3::Distance(bot.botTrans->Position(), aboard) <= 3) {
      // Still aboard (within 3 m of the boat's body, which is where the seats are while it runs
      // in): the soldier dies with the boat, whatever its kind, so that it is counted and never
      // left standing on a sinking wreck.
      if (bot.humanMove) {
        bot.humanMove->SetAnimDead(7, 5);
        bot.botNet->BotTakeDamage(true, 1, kKillDamage, false);
        bot.botTrans->SetParent(Ref<Transform>(), true);
      } else {
        bot.botTrans->SetParent(Ref<Transform>(), true);
        if (Ref<D_DeadByExplosion> dead = bot.botNet->GetComponent<D_DeadByExplosion>()) dead->SwitchDead(5);
        bot.botNet->BotTakeDamage(true, 1, kKillDamage, false);
      }
    }
  }
  co_await WaitForEndOfFrame();
}

void Thuyen1CMove::KillBotOnEnemyPos() {
  Scene* scene = GetGameObject()->GetScene();
  // Disabling also happens while a scene is torn down, when soldiers should be neither killed nor
  // moved to another parent.
  if (!scene || !scene->IsLoaded() || scene->IsUnloading()) return;
  for (const Ref<Transform>& seat : BotStartPos) {
    if (!seat || seat->ChildCount() == 0) continue;
    Ref<BotNetwork> bot = seat->GetGameObject()->GetComponentInChildren<BotNetwork>(true);
    if (!bot || bot->Dead) continue;
    bot->BotTakeDamage(true, 1, kKillDamage, false);
    // Detached after the kill, so the seat is empty when the boat is used again.
    bot->GetTransform()->SetParent(Ref<Transform>(), true);
    bot->GetGameObject()->SetActive(false);
  }
}

// ---- effect

void Thuyen1CEffect::OnEnable() {
  AirPlaneEffectBase::OnEnable();
  if (thuyen1CMove) thuyen1CMove->OnBoadMoveInDone.Add(Bind<&Thuyen1CEffect::OnBoadMiveInDone>(this));
}

void Thuyen1CEffect::OnDisable() {
  if (thuyen1CMove) thuyen1CMove->OnBoadMoveInDone.Remove(Bind<&Thuyen1CEffect::OnBoadMiveInDone>(this));
  AirPlaneEffectBase::OnDisable();
}

void Thuyen1CEffect::InitiBot() {
  if (boadSound) boadSound->SetEnabled(true);
}

void Thuyen1CEffect::OnBoadMiveInDone() {
  if (!boadSound) return;
  // The callback keeps its own reference and tests it at each step, because the source can be
  // destroyed during the fade.
  Ref<AudioSource> sound = boadSound;
  Tween::Value(GetGameObject(), 1, 0, 1, [sound](float v) {
    if (!sound || sound->IsDestroyed()) return;
    sound->SetVolume(v);
    if (v < 0.05f) sound->SetEnabled(false);
  });
}

void Thuyen1CEffect::botDieByGun() {
  if (boadSound) boadSound->SetVolume(1);
  Explode();
}

void Thuyen1CEffect::botDieByRocket() { Explode(); }

void Thuyen1CEffect::Explode() {
  if (thuyen1CMove) thuyen1CMove->OnDead(false);
  HeliExplosionNoDamage();
  // SpawnBoted still holds after OnDead, which leaves it alone. OnDead does not move the body
  // either, so the explosion appears where the boat was hit.
  const bool jumpedOut = thuyen1CMove && thuyen1CMove->SpawnBoted;
  const Vector3 at = moveBody ? moveBody->Position() : GetTransform()->Position();
  TUtilities::SpawmExplosion(explosionObject, botNet, at, 0, true, false, 1, jumpedOut ? 5 : 7, 1);
}
