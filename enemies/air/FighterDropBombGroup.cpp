/*
 * Runs one bombing pass each time the object is enabled. OnEnable places the root ahead of and
 * above the player, and LayBombLine spreads the impact points across that heading. Update then
 * carries moveObj along its local x axis, poses the fighters from curves and releases the next
 * bomb when the carrier is near enough to its impact point. The index countBombDrop links the two
 * halves: impact points are used strictly in list order, so their layout must match the direction
 * of flight.
 */
#include "enemies/air/FighterDropBombGroup.h"

#include "battle/enemy/TUtilities.h"
#include "battle/pool/ObjectPool.h"
#include "battle/projectile/RocketMove.h"
#include "engine/physics/Physics.h"

namespace {
size_t CountOf(const Array<Ref<Transform>>& nodes) { return nodes ? nodes->size() : 0; }

// The depth step of impact point i, by i modulo the number of release points.
float DepthStep(int32_t i, size_t releasePoints) {
  // Guards the modulo below against division by zero.
  if (releasePoints == 0) return 0;
  switch (static_cast<size_t>(i) % releasePoints) {
    case 1:
      return -1;
    case 2:
      return 1;
    case 3:
      return 2;
    case 4:
      return -2;
    default:
      return 0;
  }
}
}  // namespace

void FighterDropBombGroup::OnEnable() {
  countBombDrop = 0;
  // LayBombLine needs separate first, middle and last points, so a strike has at least three
  // bombs.
  if (numberBombDrop <= 2) numberBombDrop = 3;
  countTime = 0;
  if (!target)
    if (Ref<Transform> player = TUtilities::TargetTrans()) target = player->Root();
  if (!target || !moveObj) {
    // Nothing to fly around or nothing that flies: the strike is over before it starts.
    Debug::LogError("FighterDropBombGroup: no player or no formation node on " + GetGameObject()->Name());
    GetGameObject()->SetActive(false);
    return;
  }
  if (CountOf(startBombPos) == 0)
    Debug::LogError("FighterDropBombGroup: no release point on " + GetGameObject()->Name());
  // Only logged: the strike still flies, and LayBombLine skips indexes that have no node.
  if (CountOf(bombLandPos) < static_cast<size_t>(numberBombDrop))
    Debug::LogError("FighterDropBombGroup: fewer impact points than bombs on " + GetGameObject()->Name());
  moveObj->SetLocalPosition({500, 0, 0});
  const Ref<Transform>& self = GetTransform();
  self->SetPosition(target->Position() + target->Forward() * distanceDropBomb + Vector3(0, maxHeight, 0));
  self->SetRotation(target->Rotation());
  // The release distance is at least maxHeight + 20. With maxHeight 30 the default 40 becomes 50,
  // stored squared as 2500 for the check in Update.
  if (distanceFighterDropBomb < maxHeight + 20) distanceFighterDropBomb = maxHeight + 20;
  SqrtDisFighterDropBomb = distanceFighterDropBomb * distanceFighterDropBomb;
  // Has to follow the placing and turning of the root, because the line is built from its position
  // and axes.
  LayBombLine();
}

void FighterDropBombGroup::LayBombLine() {
  const Ref<Transform>& self = GetTransform();
  const Vector3 p = self->Position();
  const Vector3 right = self->Right();
  const Vector3 forward = self->Forward();
  const float half = distanceHorizontalOfBombOnLand * static_cast<float>(numberBombDrop) * 0.5f;
  const Vector3 first = p + right * half;
  const Vector3 last = p - right * half;
  const size_t nodes = CountOf(bombLandPos);
  if (nodes == 0) return;
  // Nodes beyond numberBombDrop stay switched off, and that ends the release: with 10 bombs and 12
  // nodes, Update stops at index 10.
  for (const Ref<Transform>& node : *bombLandPos)
    if (node) node->GetGameObject()->SetActive(false);
  auto place = [&](int32_t i, Vector3 at) {
    if (static_cast<size_t>(i) >= nodes || !(*bombLandPos)[i]) return;
    (*bombLandPos)[i]->SetPosition(at);
    (*bombLandPos)[i]->GetGameObject()->SetActive(true);
  };
  // Index 0 takes the right end because the formation arrives from there and bombs are released in
  // index order.
  place(0, first);
  for (int32_t i = 1; i <= numberBombDrop - 2; ++i) {
    const Vector3 along =
        TUtilities::GetPosBetween2Point(first, last, distanceHorizontalOfBombOnLand * static_cast<float>(i), 0, 0);
    // Middle points are staggered in depth so that the carpet is not a single row. With 5 release
    // points and a spacing of 4, point 6 has remainder 1 and moves 4 back, while point 8 has
    // remainder 3 and moves 8 forward.
    place(i, along + forward * (distanceVehicalOfBombOnLand * DepthStep(i, CountOf(startBombPos))));
  }
  place(numberBombDrop - 1, last);
}

// The caller must have checked that both lists hold entries and that the current impact node
// exists, since they are used here without a test.
void FighterDropBombGroup::ReleaseBomb() {
  const Ref<Transform>& node = (*bombLandPos)[countBombDrop];
  RaycastHit ground;
  // The points are laid at the root's height, so the node is brought down to the ground before the
  // rocket receives it as its target.
  if (Physics::Raycast(node->Position(), Vector3(0, -1, 0), ground, 100, layerMask))
    node->SetPosition(ground.point);
  else
    node->SetPosition(node->Position() + Vector3(0, HeightFighterFly + 5, 0));
  // Release points are used in turn: with 4 of them, bomb 5 leaves from index 1.
  const Ref<Transform>& from = (*startBombPos)[static_cast<size_t>(countBombDrop) % startBombPos->size()];
  Ref<ObjectPool> pool = ObjectPool::Instance();
  if (Ref<GameObject> bomb = pool && bombSource ? pool->PopFromPool(bombSource) : Ref<GameObject>()) {
    if (Ref<RocketMove> rocket = bomb->GetComponent<RocketMove>())
      rocket->SetupRocket(node, BombDamage, BombRadious, true, 1, true,
                          static_cast<int32_t>(RocketMove::ObjectType::Bomb), 90, false, -1, 1);
    if (from) bomb->GetTransform()->SetPositionAndRotation(from->Position(), from->Rotation());
  }
  // Counts even when no bomb came from the pool, so that one failed bomb does not hold up the
  // rest.
  countBombDrop += 1;
}

void FighterDropBombGroup::Update() {
  if (static_cast<size_t>(countBombDrop) < CountOf(bombLandPos) && CountOf(startBombPos) > 0) {
    const Ref<Transform>& node = (*bombLandPos)[countBombDrop];
    // At most one bomb leaves per frame, and a missing or inactive node holds the index where it
    // is.
    if (node && node->GetGameObject()->ActiveSelf() &&
        (node->Position() - moveObj->Position()).SqrMagnitude() <= SqrtDisFighterDropBomb)
      ReleaseBomb();
  }
  countTime += Time::DeltaTime();
  HeightFighterFly = heightFlyCurve.Evaluate(countTime);
  currentBodyRotaValue = bodyRotaCurve.Evaluate(countTime);
  currentHeadRotaValue = headRotaCurve.Evaluate(countTime);
  if (rotaBodys)
    for (const Ref<Transform>& body : *rotaBodys) {
      if (!body) continue;
      const Vector3 local = body->LocalPosition();
      // Only the height is replaced; x and z keep each fighter's place in the formation.
      body->SetLocalPosition({local.x, HeightFighterFly, local.z});
      // The head curve drives pitch and the body curve drives roll.
      body->SetLocalEulerAngles({currentHeadRotaValue, 0, currentBodyRotaValue});
    }
  const Vector3 carrier = moveObj->LocalPosition();
  moveObj->SetLocalPosition({carrier.x - moveSpeed * Time::DeltaTime(), carrier.y, carrier.z});
  // The carrier starts at 500, so at the default speed of 50 the pass lasts 30 seconds.
  if (moveObj->LocalPosition().x < -1000) GetGameObject()->SetActive(false);
}

// This clock is not reset when the model is enabled, so the roll repeats only if the curve itself
// loops.
void FighterDropBomb::Update() {
  if (rotaBody) rotaBody->SetLocalEulerAngles({0, 0, rotaCurve.Evaluate(Time::RealtimeSinceStartup())});
}
