/*
 * Leads a formation of torpedo bombers that ride as children of one flying leader, and spawns such
 * planes. In each frame the path step comes first, then the members bank towards curPos, then the
 * gun volley and the torpedo drop are decided. The flags tie these together: a volley sends the
 * formation to behindPos2 and allows a new drop, and a drop clears Shoot. On the spawning side,
 * InitPlane builds the list of planes and SpawnBot places and parents them.
 */
#include "enemies/air/SwordFishBehaviour.h"

#include <algorithm>

#include "battle/enemy/TUtilities.h"
#include "battle/flow/BotManager.h"
#include "battle/flow/StateController.h"
#include "config/gen/battle_maps.h"
#include "enemies/air/SwordfishMove.h"
#include "framework/HUtilities.h"
#include "framework/VMF_Helper.h"

using VelmorFW::EventDriven::Bind;

namespace {
// The entries from `from` on, each one plane, credited as killed with whatever they carry: the
// round's kill table counts them.
void CreditUnflown(const List<Ref<SwordfishFlyAsGroup::BotSpawnConfig>>& list, size_t from) {
  Ref<BotManager> manager = BotManager::Instance();
  if (!manager || !list) return;
  auto batch = New<SwordfishFlyAsGroup::CarryAttribute>();
  batch->Amount = 1;
  batch->BotStatConfig = NewList<Ref<SwordfishFlyAsGroup::BotSpawnConfig>>();
  for (size_t i = from; i < list->size(); ++i) {
    if (!(*list)[i]) continue;
    // Cloned because the weight is forced to 1 here and the list's own entry has to keep its
    // weight.
    Ref<SwordfishFlyAsGroup::BotSpawnConfig> one = (*list)[i]->Clone();
    one->WeightCount = 1;
    batch->BotStatConfig->push_back(one);
  }
  manager->KillBot(NewList<Ref<SwordfishFlyAsGroup::CarryAttribute>>({batch}));
}
}  // namespace

// ---- the leader

void SwordFishBehaviour::Start() {
  myTrans = GetTransform();
  turretTrans = TUtilities::TargetTrans();
  attackPoint1 = PathPoint(-60, 35, 200);
  attackPoint2 = PathPoint(50, 35, 200);
  behindPos1 = PathPoint(150, 50, 120);
  behindPos2 = PathPoint(-150, 50, 120);
  fakePoint = PathPoint(180, 45, 80);
  const Ref<Transform> root = turretTrans ? turretTrans->Root() : Ref<Transform>();
  if (root) {
    dropPos = HUtilities::GetPosFromDirectionAndDistance(30, Vector3::Up(), root);
    firePos = Vector3(root->Position().x, 30, root->Position().z);
  } else {
    dropPos = Vector3(0, 30, 0);
    firePos = dropPos;
  }
  currentPos = GetCurrentPos::FakePos;
  listSwordFish.clear();
  // Members are collected once, so a plane has to be a child before Start runs; one parented later
  // gets no orders and its death is not heard.
  for (const Ref<Transform>& child : myTrans->Children()) {
    Ref<SwordfishMove> member = child ? child->GetGameObject()->GetComponent<SwordfishMove>() : Ref<SwordfishMove>();
    // A child that is no torpedo bomber is no member.
    if (!member) continue;
    // The members bank with the turns of the leader they ride on.
    if (!member->swordfishBehaviour) member->swordfishBehaviour = GetGameObject()->GetComponent<SwordFishBehaviour>();
    listSwordFish.push_back(member);
    if (member->botNet) member->botNet->IsDead.AddListener(Bind<&SwordFishBehaviour::CheckMasterMind>(this));
  }
}

// A member may outlive the leader, and its event would then call into a destroyed object.
void SwordFishBehaviour::OnDestroy() {
  for (const Ref<SwordfishMove>& member : listSwordFish)
    if (member && member->botNet)
      member->botNet->IsDead.RemoveListener(Bind<&SwordFishBehaviour::CheckMasterMind>(this));
}

// The order matters: while Shoot is set, ShootBullet turns currentPos to BehindPos2 before
// DropBoom tests it, so nothing is dropped.
void SwordFishBehaviour::Update() {
  SetCurrentPos();
  RotateBodyZ(curPos);
  ShootBullet();
  DropBoom();
}

void SwordFishBehaviour::RotateBodyZ(Vector3 targetPos) {
  for (const Ref<SwordfishMove>& member : listSwordFish)
    if (member) member->RotateOnZ(targetPos);
}

void SwordFishBehaviour::Rebalance() {
  for (const Ref<SwordfishMove>& member : listSwordFish)
    if (member) member->ReBalanceRotation();
}

void SwordFishBehaviour::ShootBullet() {
  if (!turretTrans || !myTrans) return;
  const float g = Vector3::Angle(turretTrans->Position() - myTrans->Position(), myTrans->Forward());
  if (g <= 5 && HUtilities::isFrontofTarget(turretTrans, myTrans)) {
    Rebalance();
    // volleyOrdered_ covers the 0.3 seconds until DelayCall sets Shoot; without it each frame on
    // aim would order the volley again.
    if (!Shoot && !volleyOrdered_) {
      volleyOrdered_ = true;
      for (auto it = listSwordFish.rbegin(); it != listSwordFish.rend(); ++it)
        if (*it) (*it)->SetAttackGun();
      StartCoroutine(DelayCall(0.3f));
      isDropBoom = false;
    }
  }
  if (!Shoot) return;
  // Rewritten in each frame while Shoot is set, which is also the way out of the FirePos leg. On
  // arrival SetCurrentPos has already chosen AttackPos1; this puts BehindPos2 back, Shoot is
  // cleared below, and the next frame's step moves on.
  currentPos = GetCurrentPos::BehindPos2;
  if (HUtilities::ArriveToDestination(myTrans, behindPos2)) {
    Shoot = false;
    for (const Ref<SwordfishMove>& member : listSwordFish)
      if (member) member->attackOnCurrentTurn = false;
  }
}

Routine SwordFishBehaviour::DelayCall(float time) {
  co_await WaitForSeconds(time);
  Shoot = true;
  volleyOrdered_ = false;
}

void SwordFishBehaviour::DropBoom() {
  // isDropBoom allows one drop until the next volley clears it.
  if (currentPos != GetCurrentPos::DropPos || isDropBoom || !turretTrans || !myTrans) return;
  if (Vector3::Distance(myTrans->Position(), turretTrans->Position()) > 80) return;
  if (!HUtilities::isFrontofTarget(turretTrans, myTrans)) return;
  Rebalance();
  for (auto it = listSwordFish.rbegin(); it != listSwordFish.rend(); ++it)
    if (*it) (*it)->SetAttackBazoka();
  isDropBoom = true;
  Shoot = false;
}

void SwordFishBehaviour::CheckMasterMind(bool isDead) {
  // The count covers all children, so a plane must be detached before its IsDead is raised;
  // otherwise the last death still finds one child and the formation stays.
  if (!isDead || IsDestroyed() || !myTrans || myTrans->ChildCount() != 0) return;
  // The formation's own bot leaves the battle through the bot manager, without a kill, so that
  // the share of the spawn cap its spawn took is given back; then its object goes for good (the
  // leader sets itself up once, so a formation is never pooled).
  Ref<BotManager> manager = BotManager::Instance();
  // Started on the manager because this object is destroyed in the statement that follows.
  if (Ref<BotNetwork> own = GetGameObject()->GetComponent<BotNetwork>(); own && manager)
    manager->StartCoroutine(manager->WaitAndHide(own, false, false, 0));
  Destroy(GetGameObject());
}

// ---- the spawner

std::vector<Vector3> SwordfishFlyAsGroup::posBotSpawn(int number) {
  // The argument is the number of planes less one: 2 gives three slots, one 9 units ahead and one
  // 9 units to each side. Outside 0 to 5 there is a single slot, too few for a larger group.
  switch (number) {
    case 0:
      return {{0, 0, 9}};
    case 1:
      return {{-9, 0, 0}, {9, 0, 0}};
    case 2:
      return {{0, 0, 9}, {-9, 0, 0}, {9, 0, 0}};
    case 3:
      return {{0, 0, 9}, {-9, 0, 0}, {9, 0, 0}, {0, 0, -9}};
    case 4:
      return {{0, 0, 9}, {-9, 0, 0}, {9, 0, 0}, {-9, 0, -9}, {9, 0, -9}};
    case 5:
      return {{0, 0, 9}, {-9, 0, 0}, {9, 0, 0}, {0, 0, -9}, {18, 0, -18}, {-18, 0, -18}};
    default:
      return {{0, 0, 0}};
  }
}

void SwordfishFlyAsGroup::InitPlane() {
  // When the bot carries nothing, a list already set on this component is used instead.
  if (bot && bot->state && bot->state->HaveCarryAttributes())
    lsCarryAttributes = VMF_Helper::Clone(bot->state->enemyStats->CarryAttributes);
  if (lsCarryAttributes) botList = TUtilities::GetListBotSpawnConfigCarryAttributes(lsCarryAttributes);
  SpawnBot();
}

void SwordfishFlyAsGroup::SpawnBot() {
  const int n = botList ? static_cast<int>(botList->size()) : 0;
  if (n == 0) return;
  // The slot tables end at six planes: the first six fly, the rest count as shot down.
  const int flying = std::min(n, kMostMembers);
  // With eight entries, 0 to 5 fly and 6 and 7 are credited.
  if (n > flying) {
    Debug::LogWarning("a torpedo-bomber formation has slots for " + std::to_string(kMostMembers) + " planes, not " +
                      std::to_string(n) + ": the rest are credited as killed");
    CreditUnflown(botList, static_cast<size_t>(flying));
  }
  pos = posBotSpawn(flying - 1);
  Ref<BotManager> manager = BotManager::Instance();
  if (!manager) return;
  const Ref<Transform> parent = bot ? bot->GetTransform() : GetTransform();
  // Counts down, so slot 0 is filled last and botOb ends as that plane if it spawns.
  for (int i = flying - 1; i >= 0; --i) {
    const Vector3 slot = pos[static_cast<size_t>(i)];
    Ref<BotNetwork> member =
        manager->SpawnBot((*botList)[i], GetTransform()->TransformPoint(slot), BotManager::SpawnType::None, {});
    if (!member) continue;
    botOb = member;
    // Keeps the world position, since TransformPoint has already put the plane at its slot.
    member->GetTransform()->SetParent(parent, true);
    if (Ref<SwordfishMove> mover = member->GetComponent<SwordfishMove>()) mover->SetAirPlaneOnGroup(slot);
  }
}
