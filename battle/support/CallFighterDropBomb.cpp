#include "battle/support/CallFighterDropBomb.h"

#include "battle/enemy/TUtilities.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/BotNetwork.h"
#include "battle/flow/PlayerManager.h"
#include "battle/pool/ObjectPool.h"
#include "battle/projectile/RocketMove.h"
#include "engine/tween/Tween.h"
#include "framework/Delegate.h"

using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::Delegate;

void CallFighterDropBomb::OnEnable() { StartCoroutine(Init()); }

Routine CallFighterDropBomb::Init() {
  co_await WaitForSeconds(0.1f);
  if (Ref<Transform> player = PlayerIfCallerEnabled()) target = player;
}

Ref<Transform> CallFighterDropBomb::PlayerIfCallerEnabled() const {
  return botNet && botNet->IsActiveAndEnabled() ? PlayerManager::myPlayer : nullptr;
}

void CallFighterDropBomb::SpawmFighter(const Ref<Transform>& targetInput) {
  if (!FighterSource) return;
  if (targetInput) target = targetInput;
  if (!target) target = PlayerIfCallerEnabled();
  if (!target) return;
  const Vector3 start = TUtilities::GetPosAroundTarget(*target, 0, 500, airPlaneHeight);
  const Vector3 end = TUtilities::GetPosAroundTarget(*target, 180, 500, airPlaneHeight);
  Ref<GameObject> fighter = Instantiate(FighterSource, start, Quaternion::Identity());
  fighter->GetTransform()->LookAt(end);
  bombStartPos = fighter->GetTransform();
  // The fighter goes at the end of its move even when its caller was disabled meanwhile (a caller
  // that dies and is put away stops its bombs, but must not leave its fighter behind).
  fighters_.push_back(fighter);
  Tween::Move(fighter, end, moveTime)
      .SetEase(Ease::Linear)
      .OnComplete(Delegate<void()>(Bind<&CallFighterDropBomb::OnFighterArrived>(this)));
  StartCoroutine(FighterRun());
}

// The fighter covers 1000 units in moveTime, so the first bomb falls distanceStartSpawmBomd
// units short of the point above the target.
Routine CallFighterDropBomb::FighterRun() {
  co_await WaitForSeconds(moveTime * (0.5f - distanceStartSpawmBomd / 1000));
  StartCoroutine(SpawmBomb());
}

// Every run lasts moveTime, so the runs end in the order they began.
void CallFighterDropBomb::OnFighterArrived() {
  if (IsDestroyed() || fighters_.empty()) return;
  Ref<GameObject> fighter = std::move(fighters_.front());
  fighters_.pop_front();
  if (fighter) Destroy(fighter);
}

Routine CallFighterDropBomb::SpawmBomb() {
  for (int32_t i = 0; i < numberBombDrops; ++i) {
    // A bomb needs something to fall on: with the target gone this one is not dropped.
    Ref<ObjectPool> pool = ObjectPool::Instance();
    Ref<GameObject> bomb = pool && bombSource && target ? pool->PopFromPool(bombSource) : nullptr;
    if (Ref<RocketMove> rocket = bomb ? bomb->GetComponent<RocketMove>() : nullptr) {
      rocket->SetupRocket(target, botNet, false, true, static_cast<int32_t>(RocketMove::ObjectType::Bomb),
                          BombDropSpeed, false, -1, 1);
      const float turn = static_cast<float>(BattleRandom::Source().Range(-30, 30));
      rocket->SetAddPosTarget(Quaternion::Euler(0, turn, 0) *
                              (target->Forward() * (4.0f * static_cast<float>(numberBombDrops - i))));
    }
    if (bomb && bombStartPos) {
      bomb->GetTransform()->SetPosition(bombStartPos->Position());
      bomb->GetTransform()->LookAt(target->Position());
    }
    co_await WaitForSeconds(dropBombDelay);
  }
}
