/*
 * Turns one key press into a timed chain: the lids open, targets are collected, a salvo leaves and
 * the lids close. Update starts the lid tween, whose completion calls OnLidsOpen; that fills
 * TargetList and schedules CheckFire by name, which either closes the lids or starts the Fire
 * coroutine. TargetList is shared by these steps, so it has to stay filled from the search until
 * the last rocket has left. countTimeCooldown decides whether a press is accepted.
 */
#include "battle/support/MicroMissle.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "battle/flow/BattleRandom.h"
#include "battle/flow/BotManager.h"
#include "battle/flow/BotNetwork.h"
#include "battle/pool/ObjectPool.h"
#include "battle/projectile/ProjectileTemplates.h"
#include "battle/projectile/RocketMove.h"
#include "config/gen/arsenal.h"
#include "config/gen/battle_maps.h"
#include "engine/io/Input.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "framework/Delegate.h"

using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::Delegate;

namespace {
constexpr int32_t kStaticObject = 20;
// The counter stops growing here, so a cooldown has to be at most 50 to be reached.
constexpr float kCounterStop = 50;

// The lid's coordinate on the axis of the kind of animation.
float AxisValue(Vector3 v, int32_t type) { return type == 2 ? v.x : v.y; }
Vector3 WithAxisValue(Vector3 v, int32_t type, float value) {
  (type == 2 ? v.x : v.y) = value;
  return v;
}
}  // namespace

void MicroMissle::Awake() { mytrans = GetTransform(); }

// Without a record the fields keep their present values, either the defaults or those of an
// earlier enabling. A fresh enabling also waits the full cooldown, since the counter starts at 0.
void MicroMissle::OnEnable() {
  Ref<SpecialAccessoryAttributes> record;
  try {
    record = GetSpecialAccessory();
  } catch (const std::exception&) {
    record = nullptr;  // a record that cannot be read counts as none
  }
  acceAttributes = record;
  if (record) {
    ammoAttribute = record->ammoAttribute;
    if (ammoAttribute && ammoAttribute->RadiusDamageAreas && !ammoAttribute->RadiusDamageAreas->empty()) {
      const auto& area = ammoAttribute->RadiusDamageAreas->front();
      dmgConfig = area->PVEDamage;
      // The fraction is cut off: a radius of 3.8 becomes 3.
      radius = static_cast<int32_t>(area->Radius);
    }
    numberRocketPerTurn = record->FireTimePerTurn;
    coolDown = record->CooldownTime;
    maxDistanceCanAttack = record->FireRange;
  }
  TargetList.clear();
  countTimeCooldown = 0;
  // The lids have to stand open at this point, because the first lid's coordinate is kept as the
  // open position of both. With the lids from Build, 0.3 is saved and the call below then sets
  // them to 0.
  if (!topObj.empty() && topObj.front())
    saveXYorZValue = AxisValue(topObj.front()->GetTransform()->LocalPosition(), animTopType);
  SetPositionTopObj(false);
}

// Leaves the lids open so that the next OnEnable reads the open coordinate again. If they stayed
// closed, it would save the closed one and the lids would stop moving.
void MicroMissle::OnDisable() { SetPositionTopObj(true); }

void MicroMissle::SetPositionTopObj(bool isOpen) {
  for (const Ref<GameObject>& lid : topObj) {
    if (!lid) continue;
    // A tween still running would overwrite the position set below.
    Tween::Kill(lid);
    const Ref<Transform>& t = lid->GetTransform();
    t->SetLocalPosition(WithAxisValue(t->LocalPosition(), animTopType, isOpen ? saveXYorZValue : XYorZValueOrigin));
  }
}

void MicroMissle::SetAnimTopObj(bool isOpen, float time, int32_t typeAnim, bool takeTargets) {
  if (typeAnim != 1 && typeAnim != 2) return;
  const float to = isOpen ? saveXYorZValue : XYorZValueOrigin;
  auto move = [&](const Ref<GameObject>& lid) {
    return typeAnim == 1 ? Tween::MoveLocalY(lid, to, time) : Tween::MoveLocalX(lid, to, time);
  };
  if (!topObj.empty() && topObj[0]) {
    TweenHandle first = move(topObj[0]).SetEase(Ease::OutBack);
    // Just the first lid carries the callback, so the target search runs once per opening. Without
    // a first lid, or with a kind of animation other than 1 or 2, the chain ends here and nothing
    // is fired.
    if (takeTargets) first.OnComplete(Delegate<void()>(Bind<&MicroMissle::OnLidsOpen>(this)));
  }
  if (topObj.size() > 1 && topObj[1]) move(topObj[1]).SetEase(Ease::Linear);
}

void MicroMissle::Update() {
  if (countTimeCooldown < kCounterStop) countTimeCooldown += Time::DeltaTime();
  if (!Input::GetKeyDown(KeyCode::X) || countTimeCooldown < coolDown) return;
  // A press that finds no target makes the launcher ready again 3 s later.
  countTimeCooldown = coolDown - 3;
  TargetList.clear();
  SetAnimTopObj(true, animTopTime, animTopType, true);
}

void MicroMissle::OnLidsOpen() {
  // The tween belongs to the lid, so its completion can arrive after this component is destroyed.
  if (IsDestroyed()) return;
  GetListTargetBotnet();
  // The name is looked up in the table in CallOperation; rename both together.
  Invoke("CheckFire", 0.1f);
}

void MicroMissle::GetListTargetBotnet() {
  TargetList.clear();
  Ref<BotManager> manager = BotManager::Instance();
  if (!manager) return;
  // The camera and its view volume once for the whole search, not once a bot; the volume is
  // worked out when the first bot reaches the view test.
  const Ref<Camera> camera = Camera::Main();
  if (!camera) return;
  std::optional<std::array<Plane, 6>> planes;
  for (const Ref<BotNetwork>& bot : manager->Bots) {
    if (!bot) continue;
    Ref<Korvane::ConfigData::Models::EnemyStats> kind = bot->Kind();
    if (!kind || kind->IsFriend || kind->Type == kStaticObject || bot->Dead) continue;
    if (!bot->IsActiveAndEnabled()) continue;
    if (!planes) planes = camera->FrustumPlanes();
    // The tests use the bot's own position, but the list receives its legal transform, which is
    // what the rockets home on. A bot without one is left out.
    if (!CheckBotOnCam(*bot, *camera, *planes) || !CheckDistanceToPlayer(*bot) || !bot->legal) continue;
    TargetList.push_back(bot->legal);
  }
  DistancePrioritySorting();
}

// Inside the view volume and in the middle half of the screen's width.
bool MicroMissle::CheckBotOnCam(const BotNetwork& botnet, const Camera& camera,
                                const std::array<Plane, 6>& planes) const {
  const Vector3 at = botnet.GetTransform()->Position();
  // A negative distance to one plane puts the point outside. Only the bot's origin is tested, so a
  // body that merely reaches into the view does not count.
  for (const Plane& plane : planes)
    if (plane.GetDistanceToPoint(at) < 0) return false;
  // Viewport x runs from 0 to 1 across the screen: 0.3 is 0.2 from the centre and passes, 0.8 is
  // 0.3 away and fails.
  return std::abs(camera.WorldToViewportPoint(at).x - 0.5f) < 0.25f;
}

bool MicroMissle::CheckDistanceToPlayer(const BotNetwork& botnet) const {
  return Vector3::Distance(botnet.GetTransform()->Position(), mytrans->Position()) <= maxDistanceCanAttack;
}

void MicroMissle::DistancePrioritySorting() {
  const Vector3 from = mytrans->Position();
  std::sort(TargetList.begin(), TargetList.end(), [from](const Ref<Transform>& a, const Ref<Transform>& b) {
    // Squared distances sort in the same order and need no square root.
    return (a->Position() - from).SqrMagnitude() < (b->Position() - from).SqrMagnitude();
  });
}

void MicroMissle::CheckFire() {
  if (TargetList.empty()) {
    SetAnimTopObj(false, animTopTime, animTopType, false);
    return;
  }
  countTimeCooldown = 0;
  StartCoroutine(Fire());
}

Routine MicroMissle::Fire() {
  const size_t n = TargetList.size();
  for (int32_t i = 0; i < numberRocketPerTurn; ++i) {
    // Wraps around the sorted list: six rockets on four targets go to 0, 1, 2, 3, 0, 1, so the
    // nearest ones get the extra rockets.
    const Ref<Transform> target = n ? TargetList[static_cast<size_t>(i) % n] : nullptr;
    Ref<ObjectPool> pool = ObjectPool::Instance();
    Ref<GameObject> rocket = target && pool && bombSource ? pool->PopFromPool(bombSource) : nullptr;
    if (Ref<RocketMove> move = rocket ? rocket->GetComponent<RocketMove>() : nullptr) {
      move->SetupRocket(target, static_cast<int32_t>(dmgConfig), radius, true, 1, true,
                        static_cast<int32_t>(RocketMove::ObjectType::SnakeRoket), static_cast<float>(rocketSpd), false,
                        -1, 1);
      if (!rocketPos.empty()) {
        const Ref<Transform>& from =
            rocketPos[static_cast<size_t>(BattleRandom::Source().Range(0, static_cast<int>(rocketPos.size())))];
        if (from) rocket->GetTransform()->SetPosition(from->Position());
      }
      // Has to follow the move to the tube, since the direction depends on where the rocket
      // stands.
      rocket->GetTransform()->LookAt(target->Position());
    }
    // Waits even when no rocket could be taken from the pool, which keeps the rhythm of the salvo.
    co_await waitFor2Rocket;
  }
  co_await WaitForSeconds(1.5f);
  SetAnimTopObj(false, animTopTime, animTopType, false);
}

bool MicroMissle::CallOperation(std::string_view name, const OperationArg& arg) {
  static const OperationTable<MicroMissle> table{{"CheckFire", &MicroMissle::CheckFire}};
  return table.Call(this, name, arg) || SpecialAccessoryBase::CallOperation(name, arg);
}

Ref<MicroMissle> MicroMissle::Build(const Ref<Transform>& parent, float range) {
  ProjectileTemplates::RegisterAll();
  Ref<GameObject> root = GameObject::Create("MicroMissle", parent);
  // Set before the component is added, so that enabling happens only after the lids are in place;
  // OnEnable reads their position.
  root->SetActive(false);
  Ref<MicroMissle> launcher = root->AddComponent<MicroMissle>();
  for (const char* name : {"LidLeft", "LidRight"}) {
    Ref<GameObject> lid = GameObject::Create(name, root->GetTransform());
    lid->GetTransform()->SetLocalPosition({0, 0.3f, 0});
    launcher->topObj.push_back(lid);
  }
  launcher->rocketPos = {GameObject::Create("Tube", root->GetTransform())->GetTransform()};
  launcher->bombSource = Templates::Get(ProjectileTemplates::kEnemyRocket);
  launcher->animTopType = 1;
  launcher->XYorZValueOrigin = 0;
  launcher->maxDistanceCanAttack = range;
  return launcher;
}
