/*
 * Drives the two riders of the boss car, each split into a controller and an animation side. The
 * car calls the controllers, which set animator parameters and follow the rider's health; the
 * animation sides offer their methods by name through CallOperation and there launch the rocket or
 * the grenades. The clown and the car share two flags on the car, isClownAppear and
 * isClowmAttackRocket, which decide whether he may fire and whether a hit knocks him down. How
 * much a rider is hurt is steered by scales written into his statistics at each change of pose.
 */
#include "enemies/wheeled/RoadKinRiders.h"

#include "battle/enemy/TUtilities.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/BotManager.h"
#include "battle/flow/PlayerManager.h"
#include "battle/projectile/Grenade_Launcher_Move.h"
#include "battle/projectile/RocketMove.h"
#include "enemies/wheeled/RoadKinMove.h"
#include "engine/physics/Physics.h"

using VelmorFW::EventDriven::Bind;

namespace {
// What the riders' hurt looks are worth against the player's shots.
constexpr float kClownCovered = 0.4f, kClownExposed = 0.8f;
// The gunner is all but immune to the player's rocket launcher except while he shoots.
constexpr float kGunnerRiding = 0.000000001f, kGunnerShooting = 0.4f, kGunnerIdle = 0.000001f;

void SetBodyScale(const Ref<BotNetwork>& bot, float scale) {
  if (bot && bot->Kind()) bot->Kind()->BodyScaleDamage = scale;
}
void SetBazookaScale(const Ref<BotNetwork>& bot, float scale) {
  if (bot && bot->Kind()) bot->Kind()->BazookaScaleDamage = scale;
}
// A missing bot counts as dead, so the callers need no null test of their own.
bool Dead(const Ref<BotNetwork>& bot) { return !bot || bot->Dead; }
// The rider's own spawn list: carry attribute 0 of its statistics.
void TakeCarryList(const Ref<BotNetwork>& bot, List<Ref<Korvane::ConfigData::Models::CarryAttribute>>& attributes,
                   List<Ref<Korvane::ConfigData::Models::BotSpawnConfig>>& list) {
  // Afterwards the list is at least an empty one, which lets the spawn methods ask empty()
  // directly.
  attributes = NewList<Ref<Korvane::ConfigData::Models::CarryAttribute>>();
  list = TUtilities::GetListBotInCarryAttributesItem(bot, 0, attributes);
  if (!list) list = NewList<Ref<Korvane::ConfigData::Models::BotSpawnConfig>>();
}
}  // namespace

// ---- the clown

void ClownOnRoadKinController::OnEnable() {
  if (!botNet) botNet = GetComponent<BotNetwork>();
  isDead_ = false;
  // The baseline for TakeDamge, which recognises a hit by comparing with the health last seen.
  lastHealth_ = botNet ? botNet->Health : 0;
  SetBodyScale(botNet, kClownCovered);
  Listen(true);
}

void ClownOnRoadKinController::OnDisable() { Listen(false); }

// Does nothing if the wanted state already holds. That matters at death, where HideLater stops
// listening and then hides the object, which brings OnDisable and a second call.
void ClownOnRoadKinController::Listen(bool on) {
  if (!botNet || on == listening_) return;
  if (on)
    botNet->SocketO_HealthChanged.AddListener(Bind<&ClownOnRoadKinController::OnTakeDamge>(this));
  else
    botNet->SocketO_HealthChanged.RemoveListener(Bind<&ClownOnRoadKinController::OnTakeDamge>(this));
  listening_ = on;
}

// Shares one animator bool with LeaningOver. The car calls LeaningOver at every driven step in
// phases 2 and 3, so standing lasts only while it is stopped.
void ClownOnRoadKinController::StandUp() {
  if (botAtor) botAtor->SetBool("StandUp", true);
}
void ClownOnRoadKinController::LeaningOver() {
  if (botAtor) botAtor->SetBool("StandUp", false);
}
void ClownOnRoadKinController::LieDown() {
  if (botAtor) botAtor->SetTrigger("LieDown");
}
void ClownOnRoadKinController::AttackAnim() {
  if (botAtor && !Dead(botNet)) botAtor->SetTrigger("Attack");
}
void ClownOnRoadKinController::ActiveBody(bool active) {
  if (bodyRoot) bodyRoot->SetActive(active);
}

void ClownOnRoadKinController::OnTakeDamge(int) {
  if (Dead(botNet)) {
    // Further health messages after his death must not start the fall and the hiding again.
    if (isDead_) return;
    isDead_ = true;
    DeadAnim();
    return;
  }
  StartCoroutine(TakeDamge());
}

Routine ClownOnRoadKinController::TakeDamge() {
  // The hub tells of a health already changed: the health before it is the one last told.
  const int before = lastHealth_;
  // Stored before the wait, so a second hit within the 0.2 seconds compares with its own starting
  // value. Example: last seen 500, now 450; before is 500, and after the wait 450 is lower, so he
  // lies down. A message without a loss of health fails the test.
  lastHealth_ = botNet ? botNet->Health : 0;
  co_await WaitForSeconds(0.2f);
  // He does not lie down while a rocket attack is pending, as that would cut into its animation,
  // nor before the car has handed him its link.
  if (!botNet || !botRoadKin || botNet->Dead || botNet->Health >= before || botRoadKin->isClowmAttackRocket) co_return;
  LieDown();
}

void ClownOnRoadKinController::DeadAnim() {
  if (botAtor) botAtor->SetTrigger("isDead");
  // Both timers run from the moment of death, side by side; the hiding does not wait for the fall.
  StartCoroutine(FallOff());
  StartCoroutine(HideLater());
}

Routine ClownOnRoadKinController::FallOff() {
  co_await WaitForSeconds(kFallOff);
  // Let go of the car, he stays behind where he is instead of riding on as a corpse.
  GetTransform()->SetParent({}, true);
}

Routine ClownOnRoadKinController::HideLater() {
  co_await WaitForSeconds(kHideAfterDeath);
  Listen(false);
  // Hiding the object ends every task of his as well.
  GetGameObject()->SetActive(false);
}

// ---- the clown's animation side

void ClownAnimationController::OnEnable() {
  if (!target) target = PlayerManager::myPlayer;
  valueRota = 0;
  TakeCarryList(botNet, carryAttributes, listBotID);
  StartCoroutine(TakeCar());
}

Routine ClownAnimationController::TakeCar() {
  // Gives the controller time to receive its car. If the link is still missing then, AttackRocket
  // fetches it later.
  co_await WaitForSeconds(0.1f);
  if (clown) botRoadKin = clown->botRoadKin;
}

void ClownAnimationController::DisableAtor() {
  if (botAtor) botAtor->SetEnabled(false);
}

void ClownAnimationController::BazokaOnLeftHand() {
  if (!bazokaObject) return;
  bazokaObject->SetLocalPosition(kLauncherPosition);
  bazokaObject->SetLocalEulerAngles(kInHandAngles);
  bazokaObject->SetParent(leftHandToe, true);
}

void ClownAnimationController::BazokaOnSpine() {
  if (bazokaObject) bazokaObject->SetParent(spine2, true);
}

// Puts the launcher on his back and raises the share of damage he takes until AttackRocket lowers
// it again. The local pose is set after the change of parent, so that it is measured from spine2.
void ClownAnimationController::SetBazokaOnSpine() {
  SetBodyScale(botNet, kClownExposed);
  if (bazokaObject) {
    bazokaObject->SetParent(spine2, true);
    bazokaObject->SetLocalPosition(kLauncherPosition);
    bazokaObject->SetLocalEulerAngles(kOnBackAngles);
  }
  valueRota = 0;
}

// Fires only if he is alive and done appearing. Lowering isClowmAttackRocket after the launch lets
// hits knock him down again; if no launch is tried the flag stays as it is. His damage scale drops
// back in both cases.
void ClownAnimationController::AttackRocket() {
  if (clown && !botRoadKin) botRoadKin = clown->botRoadKin;
  if (!botNet || !botRoadKin) return;
  if (!botNet->Dead && !botRoadKin->isClownAppear) {
    SpwanCurveRocket(startTransAttack);
    botRoadKin->isClowmAttackRocket = false;
  }
  SetBodyScale(botNet, kClownCovered);
}

// The rocket is a bot of its own, the first entry of his carry list, and is set up here with the
// clown's botNet and the player as target.
void ClownAnimationController::SpwanCurveRocket(const Ref<Transform>& startPos) {
  Ref<BotManager> manager = BotManager::Instance();
  if (!manager || !startPos || !target) return;
  if (listBotID->empty()) {
    Debug::LogError("ClownAnimationController: the clown carries no rocket");
    return;
  }
  const Vector3 from = startPos->Position();
  Ref<BotNetwork> rocketBot = manager->SpawnBot((*listBotID)[0], from, BotManager::SpawnType::None, {});
  if (!rocketBot) return;
  rocketBot->GetTransform()->SetPositionAndRotation(from, Quaternion::Identity());
  Ref<RocketMove> rocket = rocketBot->GetComponent<RocketMove>();
  if (!rocket) return;
  rocket->SetupRocket(target, botNet, false, true, static_cast<int32_t>(RocketMove::ObjectType::CurveRocket),
                      kRocketSpeed, false, -1, 1);
  // The path has three points: the launcher, a raised point on the launcher's side of the player
  // at kCurveShare of the distance, and the player. The player's position is taken at launch, so
  // the path's end does not follow him.
  const Vector3 player = target->Position();
  const float bearing = TUtilities::GetAngleYOfDirAndPoin(*target, from);
  const float distance = Vector3::Distance(from, player);
  rocket->SetListPos(
      {from, TUtilities::GetPosAroundTarget(*target, bearing, kCurveShare * distance, kCurveHeight), player});
}

void ClownAnimationController::OnAnimatorIK(int) {
  if (!botAtor || !target) return;
  // valueRota serves as the weight of the look: at 0 the animation alone moves the head, and the
  // player's position has no effect.
  botAtor->SetLookAtWeight(static_cast<float>(valueRota), 1, 1, 1, 1);
  botAtor->SetLookAtPosition(target->Position());
}

bool ClownAnimationController::CallOperation(std::string_view name, const OperationArg& arg) {
  // Methods are found here by their exact name, so renaming a method must leave its string alone.
  // Names not in the table go on to Component.
  static const OperationTable<ClownAnimationController> table{
      {"DisableAtor", &ClownAnimationController::DisableAtor},
      {"BazokaOnLeftHand", &ClownAnimationController::BazokaOnLeftHand},
      {"BazokaOnSpine", &ClownAnimationController::BazokaOnSpine},
      {"SetBazokaOnSpine", &ClownAnimationController::SetBazokaOnSpine},
      {"AttackRocket", &ClownAnimationController::AttackRocket},
      {"SetRotaTotarget", &ClownAnimationController::SetRotaTotarget},
      {"OnAnimatorIK", &ClownAnimationController::OnAnimatorIK}};
  return table.Call(this, name, arg) || Component::CallOperation(name, arg);
}

// ---- the gunner

void JunkyarkOnRoadKinController::OnEnable() {
  if (!botNet) botNet = GetComponent<BotNetwork>();
  // He is carried as a child of the car, so an agent of his own would pull him off his seat.
  if (botAgent) botAgent->SetEnabled(false);
  // Must be cleared before the publish below, whose handler raises it for a dead bot.
  isDead = false;
  if (botNet && !listening_) {
    botNet->SocketO_HealthChanged.AddListener(Bind<&JunkyarkOnRoadKinController::OnHealthChange>(this));
    listening_ = true;
    botNet->SocketO_HealthChanged.Publish(1);
  }
  // The lowest scale holds from the spawn until his first shooting; after that JunkyarkIdleOnBoad
  // sets a slightly higher one between attacks.
  SetBazookaScale(botNet, kGunnerRiding);
}

void JunkyarkOnRoadKinController::OnDisable() {
  if (botNet && listening_)
    botNet->SocketO_HealthChanged.RemoveListener(Bind<&JunkyarkOnRoadKinController::OnHealthChange>(this));
  listening_ = false;
}

void JunkyarkOnRoadKinController::OnHealthChange(int) {
  // Acts on the first message that finds him dead. The car reads isDead at its next stop and then
  // fires rockets in place of the gun.
  if (!Dead(botNet) || isDead) return;
  isDead = true;
  if (junkyarkAnimator) junkyarkAnimator->SetTrigger("isDead");
}

// Opens the time in which the launcher can really hurt him. The call to JunkyarkIdleOnBoad has to
// bring the same parameter, or the shooting animation stays on.
void JunkyarkOnRoadKinController::StartAttackMuzzle(const std::string& parameter) {
  SetBazookaScale(botNet, kGunnerShooting);
  if (junkyarkAnimator) junkyarkAnimator->SetBool(parameter, true);
}

void JunkyarkOnRoadKinController::JunkyarkIdleOnBoad(const std::string& parameter) {
  SetBazookaScale(botNet, kGunnerIdle);
  if (junkyarkAnimator) junkyarkAnimator->SetBool(parameter, false);
}

void JunkyarkOnRoadKinController::ThrowGrenadeLauncherAnim() {
  if (junkyarkAnimator && !Dead(botNet)) junkyarkAnimator->SetTrigger("Throw");
}

// ---- the gunner's animation side

void Junkyark_Animation_Controller::OnEnable() {
  if (!target) target = PlayerManager::myPlayer;
  myTrans = GetTransform();
  valueRota = 0;
  TakeCarryList(botNet, carryAttributes, listBotID);
}

void Junkyark_Animation_Controller::ThrowGrenadeLauncher() {
  if (Dead(botNet) || !grenadeLauncherLocation) return;
  StartCoroutine(JunkyArkThrowGrenadeLauncher(kGrenadesOnTurn, kGrenadeDelay, grenadeLauncherLocation->Position()));
}

Routine Junkyark_Animation_Controller::JunkyArkThrowGrenadeLauncher(int quantityOnTurn, float delayTime,
                                                                    Vector3 spawnPos) {
  // The first grenade leaves at once and the delay lies only between two: three grenades would
  // leave at 0, 1 and 2 delays. A gunner killed in between throws no more.
  for (int i = 0; i < quantityOnTurn; ++i) {
    if (i > 0) co_await WaitForSeconds(delayTime);
    if (Dead(botNet)) co_return;
    SpawnGrenadeLauncher(spawnPos);
  }
}

// Ignores the position passed in and reads the location again, as the car may have moved since the
// throw began.
void Junkyark_Animation_Controller::SpawnGrenadeLauncher(Vector3) {
  Ref<BotManager> manager = BotManager::Instance();
  if (!manager || !grenadeLauncherLocation) return;
  if (listBotID->empty()) {
    Debug::LogError("Junkyark_Animation_Controller: the gunner carries no grenade");
    return;
  }
  // Drawn anew for each grenade, so that those of one throw scatter.
  const Vector3 landing = GetEndPosMine();
  Ref<BotNetwork> grenade =
      manager->SpawnBot((*listBotID)[0], grenadeLauncherLocation->Position(), BotManager::SpawnType::None, {});
  if (!grenade) return;
  if (Ref<Grenade_Launcher_Move> flight = grenade->GetComponent<Grenade_Launcher_Move>()) flight->Setup(landing);
}

// Picks a landing point near the player: an angle of up to 45 degrees to the side that IsRight
// selects, at kLandingDistance, then a ray straight down to find the ground. When the ray hits
// nothing, or there is no player, the last landing point is used again.
Vector3 Junkyark_Animation_Controller::GetEndPosMine() {
  if (!target || !myTrans) return grenadeLauncherOnLandPos;
  const int angle = TUtilities::IsRight(*target, *myTrans) ? BattleRandom::Source().Range(0, 45)
                                                           : BattleRandom::Source().Range(-45, 0);
  // The ray starts above the player's surroundings so that it meets raised ground from the top and
  // not from inside.
  const Vector3 above =
      TUtilities::GetPosAroundTarget(*target, static_cast<float>(angle), kLandingDistance, kLandingRayHeight);
  RaycastHit hit;
  if (Physics::Raycast(above, Vector3::Down(), hit, 1000, groundMask)) grenadeLauncherOnLandPos = hit.point;
  return grenadeLauncherOnLandPos;
}

void Junkyark_Animation_Controller::ActiveWeapon() {
  if (wweapon) wweapon->SetActive(true);
}
void Junkyark_Animation_Controller::DisableWeapon() {
  if (wweapon) wweapon->SetActive(false);
}

void Junkyark_Animation_Controller::OnAnimatorIK(int) {
  if (!botAtor || !target) return;
  botAtor->SetLookAtWeight(static_cast<float>(valueRota), 1, 1);
  botAtor->SetLookAtPosition(target->Position());
}

bool Junkyark_Animation_Controller::CallOperation(std::string_view name, const OperationArg& arg) {
  // Built once and shared by all gunners; as with the clown, the strings are the names by which
  // these methods are called.
  static const OperationTable<Junkyark_Animation_Controller> table{
      {"ThrowGrenadeLauncher", &Junkyark_Animation_Controller::ThrowGrenadeLauncher},
      {"ActiveWeapon", &Junkyark_Animation_Controller::ActiveWeapon},
      {"DisableWeapon", &Junkyark_Animation_Controller::DisableWeapon},
      {"SetRotaTotarget", &Junkyark_Animation_Controller::SetRotaTotarget},
      {"ResetRota", &Junkyark_Animation_Controller::ResetRota},
      {"OnAnimatorIK", &Junkyark_Animation_Controller::OnAnimatorIK}};
  return table.Call(this, name, arg) || Component::CallOperation(name, arg);
}
