/*
 * Flies a glider bot down a short curved path to its land point and passes its rider on to the
 * ground battle. OnSetLandPos resets the flight and lays the path; Update then steers along it
 * and, by height above the land point, starts the attack and later the landing. The landing
 * schedules DropDone, which frees the rider and reports through dropDoneAc. The death of the
 * glider or of its rider leads to Wreck and OnDead, and a dead glider's Update runs CollapseFall
 * instead of steering. The second class is the rider's side: it seats him under the glider and
 * finishes his landing.
 */
#include "enemies/infantry/Aircraft1CHangglider.h"

#include "battle/enemy/BotAnimatorController.h"
#include "battle/enemy/EnemyNavMesh.h"
#include "battle/enemy/EnemyShooter.h"
#include "battle/enemy/TUtilities.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/BotManager.h"
#include "battle/flow/StateController.h"
#include "battle/player/WeaponParts.h"
#include "battle/projectile/RocketMove.h"
#include "config/gen/battle_maps.h"
#include "enemies/infantry/HumanMoveBase.h"
#include "enemies/infantry/HumanMoveBase_Plus.h"
#include "engine/nav/NavMesh.h"
#include "engine/tween/Tween.h"
#include "services/download/AssetsManager.h"
#include "ui/shell/ModelPlayerMainMenu.h"

using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::Delegate;

namespace {
constexpr float kLandHeight = 2.5f;  // the landing starts this far above the land point
constexpr float kAttackHeight = 10;  // the rider opens fire this far above it
constexpr float kDropDoneDelay = 0.8f;
constexpr int kKillDamage = 10000;
constexpr int kRocketRider = 3;  // the statistics type of a rocket soldier

void Show(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}
float Uniform(float a, float b) { return BattleRandom::Source().Range(a, b); }
int Whole(int a, int b) { return BattleRandom::Source().Range(a, b); }
}  // namespace

// ---- the glider

Aircraft1CHangglider::Aircraft1CHangglider() {
  // These fields belong to the base class, so their glider values are set in the body of the
  // constructor.
  parachuteHp = 200;
  dropSpeed = 20;
  dangerHight = 50;
  shrinkParachute = 1.5f;
}

void Aircraft1CHangglider::OnEnable() {
  // Read while the wreck still hangs in its place, because Wreck detaches it later and OnDisable
  // needs this value to put it back.
  if (deadBody) deadBodyBasePos = deadBody->GetTransform()->LocalPosition();
  Show(liveBody, true);
  Show(deadBody, false);
  Aircraft1CParachute::OnEnable();
  SetOnOffCollider(true);
}

void Aircraft1CHangglider::OnDisable() {
  // Wreck leaves the dead body without a parent. It has to be back under rotaBody at its old local
  // position before the next OnEnable reads that position as the base.
  if (deadBody && rotaBody) {
    deadBody->GetTransform()->SetParent(rotaBody, false);
    deadBody->GetTransform()->SetLocalPosition(deadBodyBasePos);
  }
  // A ReduceSpeed left in the chain would brake the next flight from its first frame.
  endAction.Clear();
  Aircraft1CParachute::OnDisable();
}

bool Aircraft1CHangglider::CallOperation(std::string_view name, const OperationArg& arg) {
  // The names match the strings that StartLanding gives to Invoke. A name not found here goes on
  // to the base class.
  static const OperationTable<Aircraft1CHangglider> table{
      {"DropDone", &Aircraft1CHangglider::DropDone},
      {"KillParachuteAfterDone", &Aircraft1CHangglider::KillParachuteAfterDone}};
  return table.Call(this, name, arg) || Aircraft1CParachute::CallOperation(name, arg);
}

void Aircraft1CHangglider::SetOnOffCollider(bool isOn) {
  for (const Ref<GameObject>& c : collider) Show(c, isOn);
}

void Aircraft1CHangglider::OnSetLandPos(Vector3 landPosIn) {
  moveSpeed = tempMoveSpeed = static_cast<float>(Whole(15, 20));
  humanMoveBase = botNet ? botNet->GetComponent<HumanMoveBase>() : nullptr;
  humanPlus = botNet ? botNet->GetComponent<HumanMoveBase_Plus>() : nullptr;
  botAnimatorController = nullptr;
  enemyShooter = nullptr;
  // A rider with a HumanMoveBase is driven through that component, so the plain controller and
  // shooter stay null and the muzzle calls do nothing for him. For the others the shooter must be
  // found before Muzzle(false), which reaches the flash through it.
  if (botNet && !humanMoveBase) {
    botAnimatorController = botNet->GetComponent<::BotAnimatorController>();
    enemyShooter = botNet->GetComponent<EnemyShooter>();
    Muzzle(false);
  }
  modelPlayer = botNet ? botNet->GetComponentInChildren<ModelPlayerMainMenu>() : nullptr;
  rightHandTargetIK = nullptr;
  if (modelPlayer) {
    rightHandTargetIK = modelPlayer->GetComponent<RightHandTargetIK>();
    if (!rightHandTargetIK) rightHandTargetIK = modelPlayer->GetGameObject()->AddComponent<RightHandTargetIK>();
  }
  posCount = 0;
  countFrame = 0;
  countTimeMakeDamage = 0;
  tempRotaSpeed = 0;
  myTrans = GetTransform();
  isStartLand = isStartAttact = false;
  if (!botNet) return;
  const Vector3 rider = botNet->GetTransform()->Position();
  const float D = Vector3::Distance(landPosIn, rider);
  const float H = rider.y - landPosIn.y;
  // The sign picks the side of the first waypoint, and the second takes the opposite one. With D =
  // 100 and H = 80, p1 is asked for at a distance of 60 to 75 and a height of 60 to 68, and p2 at
  // a distance of 30 to 35 and a height of 24 to 28, with a smaller side offset.
  const float s = BattleRandom::Source().Value() > 0.5f ? 1.0f : -1.0f;
  const Vector3 p1 = TUtilities::GetPosBetween2Point(landPosIn, rider, D * Uniform(0.6f, 0.75f),
                                                     H * Uniform(0.75f, 0.85f), s * static_cast<float>(Whole(10, 15)));
  const Vector3 p2 = TUtilities::GetPosBetween2Point(landPosIn, rider, D * Uniform(0.3f, 0.35f),
                                                     H * Uniform(0.3f, 0.35f), -s * static_cast<float>(Whole(5, 10)));
  // A reused glider flies its new path only.
  MovePos = {p1, p2, landPosIn};
  // Matches posCount 0, the first entry of MovePos.
  currentPos = p1;
}

void Aircraft1CHangglider::SetTempRotaSpeed(float campAngle, float addSpeed) {
  if (++countFrame % 10 != 0) return;
  // Going back to 9 makes the next increment give 10 again, so after nine skipped calls each call
  // recomputes the rate. Until then it keeps the 0 set by OnSetLandPos.
  countFrame = 9;
  const float r = TUtilities::GetRotaSpeed(myTrans, currentPos, tempMoveSpeed, campAngle) + addSpeed;
  // A rate of 80 or more is dropped and the last accepted one stays in use.
  if (r < 80) tempRotaSpeed = r;
}

Ref<GameObject> Aircraft1CHangglider::MuzzleFlash() const { return enemyShooter ? enemyShooter->MuzzleFlash : nullptr; }

void Aircraft1CHangglider::Muzzle(bool on) { Show(MuzzleFlash(), on); }

void Aircraft1CHangglider::RightHandAim(bool on) {
  if (rightHandTargetIK) rightHandTargetIK->RightHandToTarGet = on;
}

void Aircraft1CHangglider::Update() {
  if (!myTrans) return;
  const float dt = Time::DeltaTime();
  // Holds ReduceSpeed once the landing has begun, so the braking runs once per frame from the
  // frame after StartLanding.
  endAction.Invoke();
  if (myBotNet && myBotNet->Dead) {
    CollapseFall(dt);
  } else {
    countTime += dt;
    if (parachuteScale) parachuteScale->SetLocalScale(Vector3::One() * parachuteSize.Evaluate(countTime));
    SetTempRotaSpeed(90, 10);
    const float d = Vector3::Distance(myTrans->Position(), currentPos);
    myTrans->Translate(Vector3::Forward() * (tempMoveSpeed * dt));
    // After landDone the glider is no longer steered and runs out along its last heading.
    if (!landDone && !MovePos.empty()) {
      // The increment comes first, so the first switch goes from entry 0 to entry 1. The modulo
      // keeps the index inside the path.
      if (d < 2) currentPos = MovePos[static_cast<size_t>(++posCount) % MovePos.size()];
      TUtilities::RotaToTarget(myTrans, currentPos, tempRotaSpeed);
      if (rotaBody) TUtilities::TiltBodyOnMoveZ(myTrans, rotaBody, currentPos, 2.5f, 35);
    }
    const float y = myTrans->Position().y;
    HeightToLand = y - landPos.y;
    // With a land point at y = 12 the attack starts below 22 and the landing below 14.5. The two
    // flags let each start once per flight, while the tilt goes on every frame at 5 degrees per
    // second.
    if (y < landPos.y + kLandHeight) {
      if (parachuteScale)
        parachuteScale->SetLocalRotation(parachuteScale->LocalRotation() * Quaternion::Euler(-5 * dt, 0, 0));
      if (!isStartLand) StartLanding();
    }
    if (y < landPos.y + kAttackHeight && !isStartAttact) StartAttack();
  }
  // The visible flash is itself the firing state: while it is active the timer runs, and each time
  // it passes one second a bullet hit is processed and the timer starts again.
  if (Ref<GameObject> flash = MuzzleFlash(); flash && flash->ActiveSelf()) {
    countTimeMakeDamage += dt;
    if (countTimeMakeDamage > 1) {
      countTimeMakeDamage = 0;
      TUtilities::ProcessBulletsHitNonRaycast(botNet, 1);
    }
    if (Ref<Transform> player = TUtilities::TargetTrans()) flash->GetTransform()->LookAt(player->Position());
  }
  const float y = myTrans->Position().y;
  if (y <= landPos.y - 2) {
    tempdropSpeed = tempMoveSpeed = 0;
    // ReduceSpeed has to go together with the speed: run once more, it would take the zero below
    // zero and Translate would move the glider backwards.
    endAction.Remove(Bind<&Aircraft1CHangglider::ReduceSpeed>(this));
  }
  // Frees the rider as soon as he is practically on the ground. DropDone does the same on its
  // timer, so whichever comes first detaches him, with his world position kept.
  if (y <= landPos.y + 0.1f && isStartLand && botNet && botNet->GetTransform()->Parent())
    botNet->GetTransform()->SetParent(Ref<Transform>(), true);
}

// Gives the jump to whichever movement component the rider has, with the plain animator as the
// last choice, then schedules the two later steps and starts the braking.
void Aircraft1CHangglider::StartLanding() {
  isStartLand = true;
  if (humanMoveBase) {
    humanMoveBase->OnHanggliderLand();
  } else if (humanPlus) {
    humanPlus->SetStopDmgOverTime();
    humanPlus->SetBotJumpOut(0, Ref<GameObject>());
  } else {
    if (botAnimatorController && botAnimatorController->animator)
      botAnimatorController->animator->SetTrigger("JumpOutBoat");
    Muzzle(false);
  }
  RightHandAim(false);
  Invoke("DropDone", kDropDoneDelay);
  Invoke("KillParachuteAfterDone", hideTime);
  landDone = true;
  endAction.Add(Bind<&Aircraft1CHangglider::ReduceSpeed>(this));
}

void Aircraft1CHangglider::StartAttack() {
  isStartAttact = true;
  if (botAnimatorController && botAnimatorController->animator) botAnimatorController->animator->Play("BotAttack");
  if (humanPlus) humanPlus->SetBotAttackOnVehicle("Bot_Attack_OnVehicle", 2, 1, 0);
  RightHandAim(true);
  Ref<Korvane::ConfigData::Models::EnemyStats> kind = botNet ? botNet->Kind() : nullptr;
  // A rocket soldier fires one delayed rocket. Other riders with a shooter only get the flash
  // switched on, and Update turns that into damage.
  if (kind && kind->Type == kRocketRider)
    StartCoroutine(FireRocket());
  else if (enemyShooter)
    Muzzle(true);
}

Routine Aircraft1CHangglider::FireRocket() {
  co_await WaitForSeconds(1);
  // Looked up after the wait, since the player or the shooter may have gone during that second.
  Ref<Transform> player = TUtilities::TargetTrans();
  if (!enemyShooter || !enemyShooter->Muzzle || !player) co_return;
  const Ref<Transform>& muzzle = enemyShooter->Muzzle;
  Ref<RocketMove> rocket = TUtilities::SpwamRocket(rocketSource, player, botNet, muzzle->Position(), muzzle->Rotation(),
                                                   false, false, 0, 60, -1, 1);
  if (rocket) rocket->GetTransform()->LookAt(player->Position());
  RightHandAim(false);
}

// Takes off 2 units per second each second: from 17, about 15.4 is left when DropDone runs 0.8 s
// later.
void Aircraft1CHangglider::ReduceSpeed() { tempMoveSpeed -= 2 * Time::DeltaTime(); }

void Aircraft1CHangglider::DropDone() {
  if (botNet) botNet->GetTransform()->SetParent(Ref<Transform>(), true);
  tempdropSpeed = 0;
  SetOnOffCollider(false);
  // dropDoneAc reports that the rider is in place, so a rider who must be moved first has it
  // invoked by OnRiderPlaced at the end of the tween. With a land point at y = 5, a rider at 5.1
  // is reported at once and one at 5.3 is moved to the mesh first.
  if (isFallDead) {
    if (botNet) botNet->BotTakeDamage(true, 1, kKillDamage, false);
    dropDoneAc.Invoke();
  } else if (botNet && botNet->GetTransform()->Position().y > landPos.y + 0.2f) {
    // Stopped above its land point: set down on the nearest mesh point, if there is one near.
    NavMeshHit onMesh;
    if (NavMesh::SamplePosition(botNet->GetTransform()->Position(), onMesh, 50, NavMesh::AllAreas))
      Tween::Move(botNet->GetGameObject(), onMesh.position, 0.12f)
          .OnComplete(Delegate<void()>(Bind<&Aircraft1CHangglider::OnRiderPlaced>(this)));
  } else {
    dropDoneAc.Invoke();
  }
  RightHandAim(false);
  Muzzle(false);
}

void Aircraft1CHangglider::OnRiderPlaced() { dropDoneAc.Invoke(); }

void Aircraft1CHangglider::KillParachuteAfterDone() {
  // A glider shot down before hideTime has passed is left to its fall; this withdraws one that
  // came down alive.
  if (myBotNet && myBotNet->Dead) return;
  if (Ref<BotManager> manager = BotManager::Instance(); manager && myBotNet) manager->HideBot(myBotNet, false, 0);
}

void Aircraft1CHangglider::Wreck() {
  Show(liveBody, false);
  if (deadBody) {
    // Detached with its world position kept, so the wreck no longer moves with the glider.
    // OnDisable takes it back.
    deadBody->GetTransform()->SetParent(Ref<Transform>(), true);
    deadBody->SetActive(true);
  }
  if (explosionSource && myTrans)
    TUtilities::SpawmExplosion(explosionSource, 0, 0, myTrans->Position(), false, TUtilities::ShooterId(botNet), false,
                               50, 20, 1);
}

// A living rider is killed here and OnDead is left to the call that his death brings; going on
// would run it twice. With a rider already dead or absent no such call would come, so OnDead runs
// directly.
void Aircraft1CHangglider::OnMyBotNetDead(bool isDead) {
  if (isDead) {
    Wreck();
    // The rider's death comes back through OnBotNetDead.
    if (botNet && !botNet->Dead) {
      botNet->BotTakeDamage(true, -1, 9999, false);
      return;
    }
  }
  OnDead(isDead);
}

void Aircraft1CHangglider::OnBotNetDead(bool isDead) {
  if (isDead) Wreck();
  OnDead(isDead);
}

// ---- the rider

Ref<GameObject> Aircraft1CEnemyHangglider::ParachuteObj() {
  Ref<GameObject> obj = Aircraft1CEnemyParachute::ParachuteObj();
  if (obj && !aircraft1CHanggliderSc) aircraft1CHanggliderSc = obj->GetComponent<Aircraft1CHangglider>();
  return obj;
}

Ref<GameObject> Aircraft1CEnemyHangglider::GetDuPrefab() {
  const std::string model = parachuteStats ? parachuteStats->Model.ValueOr("") : std::string();
  if (Ref<AssetsManager> assets = AssetsManager::Instance()) return assets->GetHanggliderPrefab(model);
  return BotManager::GetBotPrefabByName(model);
}

void Aircraft1CEnemyHangglider::SetJump(Vector3 landPosIn, const Ref<::BotNetwork>& botNetwork,
                                        const Ref<EnemyStats>& HanggliderStats) {
  StartJump(landPosIn, botNetwork, HanggliderStats, true);
}

// Ignores its arguments, because the glider does the flying and the rider only has to sit on it.
// The navigation agent is switched off before he is parented, as an active agent would keep moving
// his transform.
Routine Aircraft1CEnemyHangglider::Translation(Ref<Transform>, Vector3, Vector3, float, MoveType) {
  co_await WaitForNextFrame();
  Ref<::BotAnimatorController> animator = rider_ ? rider_->GetComponent<::BotAnimatorController>() : nullptr;
  if (animator) {
    animator->ChangeHanggliderController(true);
    if (animator->animator) animator->animator->Play("BoadIdle");
  }
  if (Ref<EnemyNavMesh> nav = rider_ && rider_->state ? rider_->state->NavMeshController() : nullptr) {
    nav->IsSetAgentActive = false;
    nav->EnableNavMeshAgent(false);
  }
  ModelPlayerMainMenu::Switch(GetGameObject(), false);
  Ref<GameObject> obj = ParachuteObj();
  if (obj) obj->SetActive(true);
  if (parachute && parachute->botParent) {
    GetTransform()->SetParent(parachute->botParent, false);
    GetTransform()->SetLocalPositionAndRotation(Vector3::Zero(), Quaternion::Identity());
  }
}

Routine Aircraft1CEnemyHangglider::OnDropDone() {
  Ref<::BotNetwork> bot = rider_;
  if (bot) bot->ShowShadow(true);
  Ref<::BotAnimatorController> animator = bot ? bot->GetComponent<::BotAnimatorController>() : nullptr;
  // A missing rider counts as dead, so the landing still runs through to HandOffLanded.
  const bool dead = !bot || bot->Dead;
  if (humanMoveBase) {
    if (dead) humanMoveBase->SetBotDropDie();
  } else if (humanPlus) {
    if (dead) humanPlus->SetDieOnLand();
  } else {
    ReleasePlainRider(bot, animator, dead);
  }
  co_await HandOffLanded(bot, animator, true);
}
