/*
 * Lets one soldier slide from an aircraft to the ground on his own rope, then hands him back to
 * his navigation agent. SetJump creates or reuses the rope object, gives it both hubs and the rope
 * points, and a coroutine hangs the soldier on it a frame later. The rope moves itself in Update
 * and fires dropDoneAc on reaching the landing height. That starts OnDropDone, which unhooks the
 * soldier before the rope is hidden, since a child would be hidden with it. The death of either
 * hub turns the slide into a straight fall.
 */
#include "enemies/rotor/BellUHRope.h"

#include "battle/enemy/BotAnimatorController.h"
#include "battle/enemy/EnemyNavMesh.h"
#include "battle/flow/BotManager.h"
#include "battle/flow/BotNetwork.h"
#include "battle/flow/StateController.h"
#include "ui/shell/ModelPlayerMainMenu.h"

using VelmorFW::EventDriven::Bind;

namespace {
constexpr float kGroundRay = 200;
constexpr float kNoGroundDrop = 100;
constexpr float kLandAbove = 0.05f;
constexpr float kSectionReach = 0.05f;
constexpr int kOffMeshDamage = 10000;
}  // namespace

// ---- the rope

void BellUHRope::OnEnable() {
  myTrans = GetTransform();
  FindGround();
}

// The ray reaches 200 down. With no ground hit, the landing point is taken 100 below, so a fall
// still ends and is reported. landPosY lies 0.05 above the point: ground at 12 gives 12.05.
void BellUHRope::FindGround() {
  if (!myTrans) myTrans = GetTransform();
  const Vector3 from = myTrans->Position();
  if (Physics::Raycast(from, Vector3::Down(), dropPosHit, kGroundRay, groundMask))
    landPos = dropPosHit.point;
  else
    landPos = from - Vector3(0, kNoGroundDrop, 0);
  landPosY = landPos.y + kLandAbove;
}

// Adds or removes the death listener on both hubs. The flag keeps the calls paired, so a repeated
// call neither doubles a listener nor removes one twice.
void BellUHRope::Listen(bool on) {
  if (on == listening_) return;
  for (const Ref<BotNetwork>& hub : {botNet, airPlaneNet}) {
    if (!hub) continue;
    if (on)
      hub->IsDead.AddListener(Bind<&BellUHRope::OnHubDead>(this));
    else
      hub->IsDead.RemoveListener(Bind<&BellUHRope::OnHubDead>(this));
  }
  listening_ = on;
}

void BellUHRope::SetBotNet(const Ref<BotNetwork>& botNetwork, std::vector<RopeController::RopeSection> ropeSections,
                           const Ref<BotNetwork>& airNet) {
  // Must come before the hubs are replaced, because the old ones could no longer be unsubscribed
  // afterwards.
  Listen(false);
  botNet = botNetwork;
  airPlaneNet = airNet;
  allRopeSections = std::move(ropeSections);
  currentPosIndex = 0;
  landDone = false;
  Listen(true);
  SetEnabled(true);
}

void BellUHRope::OnHubDead(bool dead) {
  if (dead) FindGround();
}

void BellUHRope::OnDisable() { Listen(false); }

void BellUHRope::Update() {
  const float dt = Time::DeltaTime();
  const bool dead = (botNet && botNet->Dead) || (airPlaneNet && airPlaneNet->Dead);
  if (dead) {
    myTrans->SetPosition(myTrans->Position() + Vector3::Down() * (dropSpeed * dt));
  } else if (currentPosIndex < static_cast<int>(allRopeSections.size())) {
    const Vector3 to = allRopeSections[static_cast<size_t>(currentPosIndex)].pos;
    myTrans->SetPosition(Vector3::MoveTowards(myTrans->Position(), to, slideDownSpeed * dt));
    // The reach equals the landing margin, so a last point lying on the ground brings the rope low
    // enough to count as landed.
    if (Vector3::Distance(myTrans->Position(), to) < kSectionReach) ++currentPosIndex;
  }
  // Checked after both kinds of movement, so a fall reports its landing through the same chain as
  // a slide.
  if (myTrans->Position().y <= landPosY && !landDone) {
    landDone = true;
    dropDoneAc.Invoke();
  }
}

// ---- the soldier's side

Ref<GameObject> BellUHEnemyRope::GetDuPrefab() { return BotManager::GetBotPrefabByName(kRopeTemplate); }

Ref<GameObject> BellUHEnemyRope::ParachuteObj() {
  if (ropeObj_) return ropeObj_;
  Ref<GameObject> prefab = GetDuPrefab();
  if (!prefab) return {};
  ropeObj_ = Instantiate(prefab, GetTransform()->Position(), Quaternion::Identity());
  bellUHRope = ropeObj_->GetComponent<BellUHRope>();
  if (bellUHRope) bellUHRope->dropDoneAc.Add(Bind<&BellUHEnemyRope::ProgressDropDone>(this));
  parachute = ropeObj_->GetComponent<Parachute>();
  return ropeObj_;
}

// Before the first jump there is no rope and nothing to do. Later the chain is cleared first,
// because ParachuteObj has already added this handler and a second copy would run the landing
// twice.
void BellUHEnemyRope::OnEnable() {
  if (!bellUHRope) return;
  bellUHRope->dropDoneAc.Clear();
  bellUHRope->dropDoneAc.Add(Bind<&BellUHEnemyRope::ProgressDropDone>(this));
}

void BellUHEnemyRope::OnDisable() {
  EnemyParachute::OnDisable();
  if (bellUHRope) bellUHRope->dropDoneAc.Remove(Bind<&BellUHEnemyRope::ProgressDropDone>(this));
  Destroy(this);
}

void BellUHEnemyRope::SetJump(const Ref<::BotNetwork>& botNetwork,
                              std::vector<RopeController::RopeSection> ropeSections,
                              const Ref<::BotNetwork>& airPlaneNet) {
  hub_ = botNetwork;
  state_ = botNetwork ? botNetwork->state.Value() : Ref<::StateController>();
  Ref<GameObject> rope = ParachuteObj();
  if (!rope || !bellUHRope) return;
  rope->GetTransform()->SetPosition(GetTransform()->Position());
  bellUHRope->SetBotNet(botNetwork, std::move(ropeSections), airPlaneNet);
  // A soldier is hung on the rope only when it starts more than 1 from its landing point.
  // Translation ignores the positions, value and move type passed here; BellUHRope::Update does
  // the moving.
  if (Vector3::Distance(bellUHRope->landPos, rope->GetTransform()->Position()) > 1)
    StartCoroutine(
        Translation(rope->GetTransform(), rope->GetTransform()->Position(), bellUHRope->landPos, 0, MoveType::Speed));
}

Routine BellUHEnemyRope::Translation(Ref<Transform>, Vector3, Vector3, float, MoveType) {
  co_await WaitForNextFrame();
  if (hub_) {
    if (Ref<::BotAnimatorController> ator =
            hub_->GetGameObject()->GetComponentInChildren<::BotAnimatorController>(true))
      ator->ChangeParachuteController(true);
  }
  if (Ref<EnemyNavMesh> nav = state_ ? state_->NavMeshController() : Ref<EnemyNavMesh>()) {
    nav->IsSetAgentActive = false;
    nav->EnableNavMeshAgent(false);
  }
  ModelPlayerMainMenu::Switch(GetGameObject(), false);
  if (ropeObj_) ropeObj_->SetActive(true);
  if (parachute && parachute->botParent) {
    GetTransform()->SetParent(parachute->botParent, false);
    GetTransform()->SetLocalPosition(Vector3::Zero());
  }
}

void BellUHEnemyRope::ProgressDropDone() { StartCoroutine(OnDropDone()); }

Routine BellUHEnemyRope::OnDropDone() {
  Ref<Transform> me = GetTransform();
  me->SetParent(Ref<Transform>(), true);
  me->SetRotation(Quaternion::Identity());
  co_await WaitForNextFrame();
  if (ropeObj_) ropeObj_->SetActive(false);
  Ref<::BotAnimatorController> ator = hub_
                                          ? hub_->GetGameObject()->GetComponentInChildren<::BotAnimatorController>(true)
                                          : Ref<::BotAnimatorController>();
  // Asked anew after each wait, because the soldier can be killed while the coroutine is
  // suspended.
  const auto alive = [this] { return hub_ && !hub_->Dead; };
  if (alive() && ator) ator->SetCrouch();
  co_await WaitForSeconds(0.3f);
  Ref<EnemyNavMesh> nav = state_ ? state_->NavMeshController() : Ref<EnemyNavMesh>();
  if (alive()) {
    if (ator) ator->ChangeParachuteController(false);
    if (nav) {
      nav->IsSetAgentActive = true;
      nav->EnableNavMeshAgent(true);
      nav->SetMoveDestination();
      co_await WaitForNextFrame();
      // The agent gets one frame after being enabled before its place on the mesh is judged.
      if (alive() && (!nav->IsnavMeshAgentEnabled() || !nav->IsOnNavMesh()))
        hub_->BotTakeDamage(true, 1, kOffMeshDamage, false);
    }
  }
  // Down, alive or not: the model's hand goes back on its weapon.
  ModelPlayerMainMenu::Switch(GetGameObject(), true);
}
