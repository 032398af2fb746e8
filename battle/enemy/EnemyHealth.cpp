/*
 * Keeps an enemy's weak-point objects in step with the weakness records of its configuration,
 * matching the two by object name. Init shows the colliders that have a record, a coroutine
 * switches off a spent one, the restore event refills and shows it again, and the hub's death
 * message hides them all. A separate component adds a share of the maximum health to the hub at a
 * fixed interval.
 */
#include "battle/enemy/EnemyHealth.h"

#include "battle/flow/BotNetwork.h"
#include "battle/flow/BulletCamera.h"
#include "battle/flow/StateController.h"
#include "battle/pool/ObjectPool.h"
#include "config/gen/battle_maps.h"
#include "framework/Delegate.h"

using VelmorFW::EventDriven::Bind;

namespace {
// The caller checks the list for null; records without a name match nothing.
bool HasRecordNamed(const EnemyHealth::WeaknessList& list, const std::string& name) {
  for (const auto& w : *list)
    if (w && !w->Name.IsNullOrEmpty() && w->Name == std::string_view(name)) return true;
  return false;
}
}  // namespace

void EnemyHealth::Awake() {
  bot = GetGameObject()->GetComponentInChildren<BotNetwork>(true);
  // Renderers listed earlier are dropped, so Init and OnAim work on those added after Awake.
  MeshRenderers.clear();
}

void EnemyHealth::Start() {
  if (bot) bot->IsDead.AddListener(Bind<&EnemyHealth::SetIsDead>(this));
  SocketO_Aim.Register(Bind<&EnemyHealth::OnAim>(this));
  linked_ = true;
}

void EnemyHealth::OnDestroy() {
  // An object destroyed before its Start has registered nothing, so there is nothing to undo.
  if (!linked_) return;
  if (bot) bot->IsDead.RemoveListener(Bind<&EnemyHealth::SetIsDead>(this));
  SocketO_Aim.UnRegister();
}

bool EnemyHealth::CallOperation(std::string_view name, const OperationArg& arg) {
  static const OperationTable<EnemyHealth> table{{"RestoreWeakPointEvent", &EnemyHealth::RestoreWeakPointEvent}};
  return table.Call(this, name, arg) || Component::CallOperation(name, arg);
}

// Refills the records alone; a collider that is off stays off until Init or TurnOnWeakPoint shows
// it.
void EnemyHealth::SetDefaultHealth(const WeaknessList& weaknesses) {
  if (!weaknesses) return;
  for (const auto& w : *weaknesses)
    if (w) w->CurrentHealth = w->MaxHealth;
}

// A null list switches off every collider and leaves the renderers alone. A record flagged
// NoChange costs the object of its name its renderer, which takes that out of OnAim's reach.
void EnemyHealth::Init(const WeaknessList& weaknesses) {
  for (const Ref<Collider>& c : Weaknesses) {
    if (!c) continue;
    c->GetGameObject()->SetActive(weaknesses && HasRecordNamed(weaknesses, c->GetGameObject()->Name()));
  }
  if (!weaknesses) return;
  for (const Ref<Renderer>& r : MeshRenderers) {
    if (!r) continue;
    for (const auto& w : *weaknesses)
      if (w && !w->Name.IsNullOrEmpty() && w->Name == std::string_view(r->GetGameObject()->Name()) && w->NoChange) {
        Destroy(r);
        break;
      }
  }
}

Ref<Collider> EnemyHealth::FindCollider(const Str& name) const {
  for (const Ref<Collider>& c : Weaknesses)
    if (c && name == std::string_view(c->GetGameObject()->Name())) return c;
  return {};
}

void EnemyHealth::TurnOffWeakPoint(const Ref<WeakPointAttribute>& weakPoint, Vector3 bulletEnd) {
  if (IsActiveAndEnabled()) StartCoroutine(TurnOffWeakPointAsync(weakPoint, bulletEnd));
}

// The arguments are held by value because they must outlive the caller during the wait. Several
// hits may wait here together; the first to resume switches the object off, and the ActiveSelf
// test keeps the others from publishing or drawing a second effect.
Routine EnemyHealth::TurnOffWeakPointAsync(Ref<WeakPointAttribute> weakPoint, Vector3 bulletEnd) {
  // The shot the bullet camera follows lands first: the weak point goes off once it is done.
  while (BulletCameraOn()) co_await WaitForNextFrame();
  if (Weaknesses.empty() || !weakPoint) co_return;
  Ref<Collider> c = FindCollider(weakPoint->Name);
  if (c && c->GetGameObject()->ActiveSelf()) {
    OffWeakPoint.Publish(c->GetTransform());
    c->GetGameObject()->SetActive(false);
    DrawImpactBlood(bulletEnd);
  }
}

// Shows the object without touching the record's CurrentHealth.
void EnemyHealth::TurnOnWeakPoint(const Ref<WeakPointAttribute>& weakPoint) {
  if (!weakPoint) return;
  if (Ref<Collider> c = FindCollider(weakPoint->Name)) c->GetGameObject()->SetActive(true);
}

// Health is refilled only when the collider exists and is already off, so a point still waiting
// for the bullet camera keeps its spent record and can come back on a later event.
void EnemyHealth::RestoreWeakPointEvent() {
  try {
    if (!bot || !bot->state || !bot->state->enemyStats || !bot->state->enemyStats->Weaknesses) return;
    for (const auto& w : *bot->state->enemyStats->Weaknesses) {
      if (!w || w->Name.IsNullOrEmpty() || !w->Respawn || w->CurrentHealth >= 1) continue;
      Ref<Collider> c = FindCollider(w->Name);
      if (c && !c->GetGameObject()->ActiveSelf()) {
        w->CurrentHealth = w->MaxHealth;
        c->GetGameObject()->SetActive(true);
      }
    }
  } catch (const std::exception&) {
  }
}

void EnemyHealth::SetIsDead(bool isDead) {
  if (isDead && IsActiveAndEnabled()) StartCoroutine(DelayHideWeakPoint());
}

// The 2 s count from the end of the bullet camera, not from the death.
Routine EnemyHealth::DelayHideWeakPoint() {
  while (BulletCameraOn()) co_await WaitForNextFrame();
  co_await WaitForSeconds(2.0f);
  for (const Ref<Collider>& c : Weaknesses)
    if (c) c->GetGameObject()->SetActive(false);
}

void EnemyHealth::DrawImpactBlood(Vector3 position) {
  if (!BloodImpact) return;
  Ref<ObjectPool> pool = ObjectPool::Instance();
  if (!pool) return;
  if (Ref<GameObject> effect = pool->PopFromPool(BloodImpact))
    effect->GetTransform()->SetPositionAndRotation(position, Quaternion::Identity());
}

void EnemyHealth::OnAim(bool active) {
  // Objects switched off are passed over, so their renderers keep the state they had.
  for (const Ref<Renderer>& r : MeshRenderers)
    if (r && r->GetGameObject()->ActiveSelf()) r->SetEnabled(active);
}

// ---- regeneration

void RecoverHP::OnEnable() {
  // Ends any loop left from an earlier enable, so that one regeneration runs at a time.
  StopAllCoroutines();
  StartCoroutine(SetUp());
}

void RecoverHP::OnDisable() { StopAllCoroutines(); }

Routine RecoverHP::SetUp() {
  co_await WaitForSeconds(0.1f);
  co_await AutoRecover();
}

// Loops until the component is disabled. A dead, full or not yet configured bot skips its turn and
// is looked at again after the next interval.
Routine RecoverHP::AutoRecover() {
  for (;;) {
    co_await WaitForSeconds(recoverRateTime);
    if (!botNet || botNet->Dead || !botNet->state || !botNet->state->enemyStats) continue;
    int max = botNet->state->enemyStats->health;
    if (botNet->Health >= max) continue;
    if (recoverHpEffectSource)
      if (Ref<ObjectPool> pool = ObjectPool::Instance())
        if (Ref<GameObject> effect = pool->PopFromPool(recoverHpEffectSource))
          if (spawmRecoverHpEffectPos) effect->GetTransform()->SetPosition(spawmRecoverHpEffectPos->Position());
    // The share is cut to a whole number: 0.01 of 250 is 2.5 and adds 2, while 0.01 of 50 adds 0.
    botNet->Health += TruncToInt32(pecentHpRecoverPerTime * static_cast<float>(max));
    botNet->SocketO_HealthChanged.Publish(botNet->Health);
  }
}
