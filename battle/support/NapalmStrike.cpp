/*
 * Flies a group of jets over a point and drops one load of bombs per strike. Fire looks up the
 * player's strike data, shows the jets and adds JetMove to jetMoveAction, which Update invokes
 * each frame while it is not empty. JetMove moves the jets, lets DropBombOnUpdate release the load
 * when the lead jet is near enough, and ends the flight through SetupJet, which hides the jets at
 * their start and empties the action. The first entry of jetsTrans is the lead: the others are
 * placed from it and the drop distance is measured from it.
 */
#include "battle/support/NapalmStrike.h"

#include <algorithm>

#include "battle/enemy/TUtilities.h"
#include "battle/flow/BotManager.h"
#include "battle/flow/BotNetwork.h"
#include "battle/pool/ObjectPool.h"
#include "battle/projectile/ProjectileTemplates.h"
#include "battle/projectile/RocketMove.h"
#include "config/gen/arsenal.h"
#include "config/gen/battle_maps.h"
#include "config/helper/Config.h"
#include "config/server/ExtendedPlayerData.h"
#include "framework/VMF_Helper.h"

namespace M = Korvane::ConfigData::Models;
using VelmorFW::EventDriven::Bind;

namespace {
// Bot kinds that never attract bombs: they do not stand on the battlefield.
bool Grounded(const Ref<BotNetwork>& bot, float ceiling) {
  if (!bot || bot->Dead) return false;
  Ref<M::EnemyStats> kind = bot->Kind();
  // A bot without a kind record is not ruled out here.
  if (kind && (kind->IsStaticObject() || kind->IsStaticDropObject())) return false;
  return bot->GetTransform()->Position().y < ceiling;
}
}  // namespace

void NapalmStrike::OnEnable() {
  timeCount = 0;
  SetupJet();
}

// Ends a flight in progress; the next enabling puts the jets back at the start.
void NapalmStrike::OnDisable() { jetMoveAction.Clear(); }

void NapalmStrike::Update() {
  if (!jetMoveAction.Empty()) jetMoveAction.Invoke();
}

void NapalmStrike::SetupJet() {
  bombDropPos.clear();
  jetMoveAction.Clear();
  if (jetAtor) jetAtor->SetEnabled(false);
  if (!jetsTrans.empty() && jetsTrans[0] && startJetPos) {
    timeCount = 0;
    const Ref<Transform>& lead = jetsTrans[0];
    // The lead has to be placed first, because the others take their position from it.
    lead->SetPositionAndRotation(startJetPos->Position(), startJetPos->Rotation());
    lead->GetGameObject()->SetActive(false);
    float side = 1;
    for (size_t k = 1; k < jetsTrans.size(); ++k) {
      if (!jetsTrans[k]) continue;
      // Places the jets in turn at 15 and -15 to the sides and 25 back, along the parent's axes.
      // The side flips only for jets that exist, so an empty entry does not upset the alternation.
      jetsTrans[k]->SetLocalPosition(lead->LocalPosition() + Vector3(15 * side, 0, -25));
      jetsTrans[k]->SetRotation(startJetPos->Rotation());
      jetsTrans[k]->GetGameObject()->SetActive(false);
      side = -side;
    }
  }
  if (jetdown) jetdown->SetActive(true);
}

void NapalmStrike::Fire() { FireCode(); }

void NapalmStrike::FireCode() {
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  supporterAttribute = player ? player->GetNapalmStrike() : nullptr;
  // Without strike data the jets stay hidden and no flight starts. DropBombOnUpdate reads this
  // data without a check, so it has to be set before JetMove is added.
  if (!supporterAttribute) return;
  // Allows the new strike its one drop.
  bombDroped = false;
  for (const Ref<Transform>& jet : jetsTrans)
    if (jet) jet->GetGameObject()->SetActive(true);
  jetMoveAction.Add(Bind<&NapalmStrike::JetMove>(this));
  if (Ref<BotManager> bots = BotManager::Instance())
    for (const Ref<Transform>& legal : legals)
      if (legal) bots->SocketO_BotSpawn.Publish(legal);
}

void NapalmStrike::JetMove() {
  timeCount += Time::DeltaTime();
  for (const Ref<Transform>& jet : jetsTrans) {
    if (!jet) continue;
    Vector3 euler = jet->LocalEulerAngles();
    // Only the roll follows the curve; pitch and yaw keep the course set at the start.
    euler.z = hoverZCurve.Evaluate(timeCount);
    jet->SetLocalEulerAngles(euler);
    jet->SetPosition(jet->Position() + jet->Forward() * (JetMoveSpeed * Time::DeltaTime()));
  }
  // Comes after the move, so the distance is that of this frame, and before the reset, which would
  // put the jets back at the start.
  DropBombOnUpdate();
  if (timeCount > hidenTime) SetupJet();
}

void NapalmStrike::DropBombOnUpdate() {
  Ref<Transform> local = TUtilities::TargetTrans();
  if (bombDroped || jetsTrans.empty() || !jetsTrans[0] || !local) return;
  // A distance in space, so height counts: jets passing 50 above the target never come closer than
  // 50, and DropBombDistan has to be larger than that.
  if (Vector3::Distance(jetsTrans[0]->Position(), local->Position()) >= DropBombDistan) return;
  // Set before anything can fail, so the drop is attempted once per strike, even if it yields no
  // bomb.
  bombDroped = true;
  GetBombDropPos();
  Ref<ObjectPool> pool = ObjectPool::Instance();
  while (!bombDropPos.empty() && pool) {
    Ref<Transform> point = bombDropPos.front();
    // The point is removed before the bomb is requested, so the loop also ends when the pool gives
    // nothing.
    bombDropPos.erase(bombDropPos.begin());
    Ref<GameObject> bomb = pool->PopFromPool(BombPrefab, false, true);
    Ref<RocketMove> rocket = bomb ? bomb->GetComponent<RocketMove>() : nullptr;
    if (!rocket) continue;
    rocket->SetupRocket(point, supporterAttribute->Damage, supporterAttribute->Range, true, 1, true,
                        static_cast<int32_t>(RocketMove::ObjectType::BombNapalm), 80, true, -1, 1);
    rocket->SetAutoExplosion(10);
    // The bombs leave from the jets in turn: with three jets, 0, 1, 2, then 0 again. The turn
    // carries on into the next drop.
    const Ref<Transform>& jet = jetsTrans[static_cast<size_t>(curentJet) % jetsTrans.size()];
    if (jet) bomb->GetTransform()->SetPositionAndRotation(jet->Position(), jet->Rotation());
    curentJet = (curentJet + 1) % static_cast<int32_t>(jetsTrans.size());
  }
}

// Fills bombDropPos with the points that have the most enemies in range, or with random ones when
// no bot qualifies. No points or a quantity of 0 leaves it empty.
void NapalmStrike::GetBombDropPos() {
  bombDropPos.clear();
  const int32_t quantity = supporterAttribute ? supporterAttribute->Quantity : 0;
  if (bombs.empty() || quantity <= 0) return;
  Ref<Transform> local = TUtilities::TargetTrans();
  std::vector<Ref<BotNetwork>> candidates;
  if (Ref<BotManager> manager = BotManager::Instance(); manager && local)
    for (const Ref<BotNetwork>& bot : manager->Bots)
      if (Grounded(bot, local->Position().y + 5)) candidates.push_back(bot);
  if (candidates.empty()) {
    auto points = NewList<Ref<Transform>>();
    points->assign(bombs.begin(), bombs.end());
    const List<Ref<Transform>> picked = VMF_Helper::PickRandom(points, quantity);
    bombDropPos.assign(picked->begin(), picked->end());
    return;
  }
  // The same range is handed to the bombs, so a point is rated by the enemies within that
  // distance.
  const float range = static_cast<float>(supporterAttribute->Range);
  std::vector<FindBombDropPosValue> counted;
  for (const Ref<Transform>& point : bombs) {
    if (!point) continue;
    FindBombDropPosValue value{0, point};
    for (const Ref<BotNetwork>& bot : candidates)
      if (Vector3::Distance(bot->GetTransform()->Position(), point->Position()) < range) ++value.numberEnemy;
    counted.push_back(value);
  }
  if (counted.empty()) return;
  // Stable, so points with equal counts keep their order in bombs; with the points from Build the
  // centre wins a tie.
  std::stable_sort(counted.begin(), counted.end(), [](const FindBombDropPosValue& a, const FindBombDropPosValue& b) {
    return a.numberEnemy > b.numberEnemy;
  });
  // Starts over from the best point when there are more bombs than points: 12 bombs on 9 points
  // give the best three a second one. Points without enemies are used too, after the others.
  for (int32_t i = 0; i < quantity; ++i)
    bombDropPos.push_back(counted[static_cast<size_t>(i) % counted.size()].DropPos);
}

Ref<NapalmStrike> NapalmStrike::Build(GameObject& point, Vector3 turret, float approach, float height) {
  Ref<NapalmStrike> strike = point.AddComponent<NapalmStrike>();
  const Ref<Transform>& at = point.GetTransform();
  const Vector3 centre = at->Position();
  Vector3 facing = centre - turret;
  // Keeps the approach level, whatever the heights of the point and the turret.
  facing.y = 0;
  // A point straight above or below the turret gives no direction to normalise, so a fixed one is
  // used.
  if (facing.SqrMagnitude() < 1e-6f) facing = Vector3::Forward();
  facing = facing.Normalized();
  // The jets come in from beyond the point and fly over it toward the turret.
  Ref<GameObject> start = GameObject::Create("StartJetPos", at);
  // With the turret at the origin, the point at (0, 0, 100), approach 200 and height 50, the start
  // is (0, 50, 300) and the jets fly back toward the turret.
  start->GetTransform()->SetPosition(centre + facing * approach + Vector3(0, height, 0));
  start->GetTransform()->LookAt(centre + Vector3(0, height, 0));
  strike->startJetPos = start->GetTransform();
  for (int k = 0; k < 3; ++k)
    strike->jetsTrans.push_back(GameObject::Create("Jet_" + std::to_string(k), at)->GetTransform());
  strike->jetdown = GameObject::Create("JetDown", at);
  // A centre point and a ring of eight on the ground around it.
  strike->bombs.push_back(GameObject::Create("Bomb_0", at)->GetTransform());
  strike->bombs.back()->SetPosition(centre);
  for (int k = 0; k < 8; ++k) {
    Ref<Transform> p = GameObject::Create("Bomb_" + std::to_string(k + 1), at)->GetTransform();
    // Steps of 45 degrees give 0 to 315, each 14 from the centre.
    p->SetPosition(TUtilities::GetPosWithAngleAnDistanceGolbal(centre, 45.0f * static_cast<float>(k), 14, 0));
    strike->bombs.push_back(p);
  }
  // Both ends of the curve are 0, so these jets fly without roll.
  strike->hoverZCurve = AnimationCurve::EaseInOut(0, 0, 10, 0);
  strike->BombPrefab = Templates::Get(ProjectileTemplates::kNapalmBomb);
  // An active point has run its enable before the jets existed.
  strike->SetupJet();
  return strike;
}
