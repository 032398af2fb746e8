/*
 * Takes the bomb from its drop to its blast through a chain of timed steps: OnEnable schedules
 * InitBomb, whose throw tween ends in PopUp, which ends in TowardTarget. From the landing on,
 * Update also runs CheckDistance through moveAction. Ondead is the single way to the blast,
 * reached from CheckDistance or from the bot's IsDead event, and it cuts off whatever step is
 * still running.
 */
#include "enemies/mechs/SpiderBombMove.h"

#include <algorithm>

#include "battle/Bezier.h"
#include "battle/enemy/TUtilities.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/PlayerManager.h"
#include "engine/tween/Tween.h"

using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::Delegate;

namespace {
constexpr const char* kFresnel = "_Fresnelpower";
// The two ends of the light's pulse. OnEnable sets the lower one, so the first rise starts without
// a jump.
constexpr float kLightLow = 0.3f, kLightHigh = 0.9f;
}  // namespace

void SpiderBombMove::OnEnable() {
  mytrans = GetTransform();
  hasCrawlEnd = false;
  // The throw sets the position directly, so the agent stays off until PopUp; an enabled agent
  // would pull the bomb to the mesh.
  if (botAgent) botAgent->SetEnabled(false);
  if (bombBox) bombBox->SetActive(false);
  target = PlayerManager::myPlayer;
  if (ator) ator->Rebind();
  // The flag keeps the listener from being added twice and lets both Ondead and OnDisable remove
  // it, whichever comes first.
  if (botnet && !listening_) {
    botnet->IsDead.AddListener(Bind<&SpiderBombMove::Ondead>(this));
    listening_ = true;
  }
  PlaySound(startSound, 1);
  mytrans->SetLocalScale(sacleYWhenStart);
  SetFresnel(kLightLow);
  Invoke("InitBomb", 0.1f);
}

void SpiderBombMove::OnDisable() {
  if (botnet && listening_) botnet->IsDead.RemoveListener(Bind<&SpiderBombMove::Ondead>(this));
  listening_ = false;
  moveAction.Clear();
  // A bomb disabled within its first 0.1 s is then not thrown.
  CancelInvoke();
}

void SpiderBombMove::Update() {
  if (!moveAction.Empty()) moveAction.Invoke();
}

void SpiderBombMove::InitBomb() {
  if (ator) ator->SetTrigger("Drop");
  const float angle = static_cast<float>(BattleRandom::Source().Range(-60, 60));
  const Vector3 ahead = TUtilities::GetPosAroundTarget(*mytrans, angle, kThrowDistance, 0);
  if (Physics::Raycast(ahead, Vector3::Down(), landPos, 100, groundLayer)) {
    const Vector3 at = mytrans->Position();
    const float d = Vector3::Distance(at, landPos.point);
    // Start, raised middle and landing point of the curve. For a throw of 20 m the middle point is
    // built with 10 and 6.
    listPos = {at, TUtilities::GetPosBetween2Point(at, landPos.point, 0.5f * d, 0.3f * d, 0), landPos.point};
  }
  Tween::Value(GetGameObject(), 0, 1, 0.8f,
               std::function<void(float)>(Delegate<void(float)>(Bind<&SpiderBombMove::ThrowStep>(this))))
      .OnComplete(Delegate<void()>(Bind<&SpiderBombMove::StartPopUp>(this)));
  if (botAgent) botAgent->speed = static_cast<float>(BattleRandom::Source().Range(15, 30));
}

void SpiderBombMove::ThrowStep(float fraction) {
  // A bomb that found no ground on its first throw has no path and stays where it was dropped.
  if (listPos.size() >= 3) mytrans->SetPosition(BezierTrans::GetBezierPointFirstLast(fraction, listPos));
}

void SpiderBombMove::StartPopUp() { StartCoroutine(PopUp()); }

Routine SpiderBombMove::PopUp() {
  // Added before the waits, so a bomb that lands within blast distance goes off without finishing
  // its pop-up.
  moveAction.Add(Bind<&SpiderBombMove::CheckDistance>(this));
  co_await WaitForSeconds(0.2f);
  if (botAgent) botAgent->SetEnabled(true);
  mytrans->SetLocalScale(Vector3::One());
  if (ator) ator->SetTrigger("Appear");
  PlaySound(popOutSound, 1);
  co_await WaitForSeconds(1);
  if (bombBox) bombBox->SetActive(true);
  TowardTarget();
}

// Sets the destination once, so the bomb does not follow a player who moves on afterwards. The
// tests run in order and need the agent that PopUp enabled. If one fails, hasCrawlEnd stays false
// and the bomb pulses where it is, until the player comes into range or it is shot.
void SpiderBombMove::TowardTarget() {
  RaycastHit ground;
  NavMeshHit onMesh;
  // The ground under the player may be off the mesh (a turret's tower): the crawl ends at the
  // nearest point of the mesh to it.
  if (target && botAgent && botAgent->Enabled() &&
      Physics::Raycast(target->Position(), Vector3::Down(), ground, 100, groundLayer) &&
      NavMesh::SamplePosition(ground.point, onMesh, kCrawlEndSearch, NavMesh::AllAreas) &&
      botAgent->SetDestination(onMesh.position)) {
    crawlEnd = onMesh.position;
    hasCrawlEnd = true;
  }
  if (ator) ator->SetTrigger("FollowTarget");
  if (!bombSound.empty() && bombSound[0]) bombSound[0]->Play();
  Flicker(0.5f);
}

// One pulse: a rise over the period, then FlickerFall 0.1 s shorter, then FlickerNext with a
// period 0.1 s shorter. From 0.5 this gives rises of 0.5, 0.4, 0.3, 0.2 and 0.1, where it stays,
// with the fall down to about 0.
void SpiderBombMove::Flicker(float period) {
  if (!bombBoxFlicker) return;
  flickerPeriod = period;
  Tween::Value(bombBoxFlicker->GetGameObject(), kLightLow, kLightHigh, period,
               std::function<void(float)>(Delegate<void(float)>(Bind<&SpiderBombMove::SetFresnel>(this))))
      .OnComplete(Delegate<void()>(Bind<&SpiderBombMove::FlickerFall>(this)));
}

// Reached only through Flicker, which has already checked the renderer.
void SpiderBombMove::FlickerFall() {
  Tween::Value(bombBoxFlicker->GetGameObject(), kLightHigh, kLightLow, std::max(0.0f, flickerPeriod - 0.1f),
               std::function<void(float)>(Delegate<void(float)>(Bind<&SpiderBombMove::SetFresnel>(this))))
      .OnComplete(Delegate<void()>(Bind<&SpiderBombMove::FlickerNext>(this)));
}

void SpiderBombMove::FlickerNext() { Flicker(std::max(0.1f, flickerPeriod - 0.1f)); }

void SpiderBombMove::SetFresnel(float value) {
  if (!bombBoxFlicker) return;
  if (MaterialRef m = bombBoxFlicker->GetMaterial()) m->SetFloat(kFresnel, value);
}

void SpiderBombMove::CheckDistance() {
  if (!target) return;
  const Vector3 at = mytrans->Position();
  // Height counts here: a player 9 m straight above is out of range even when the bomb has arrived
  // below. The test for the crawl's end compares x and z only.
  const float d = Vector3::Distance(at, target->Position());
  if (d >= kBlastNear && d <= kBlastFar) {
    Ondead(true);
    return;
  }
  // A crawl that ends farther than the blast distance (the player stands high above the mesh)
  // would leave the bomb waiting for ever: it blows up where its crawl ends.
  if (hasCrawlEnd && d > kBlastFar && Vector3::Distance({at.x, 0, at.z}, {crawlEnd.x, 0, crawlEnd.z}) <= kArrived)
    Ondead(true);
}

// IsDead may also report false, which is ignored. The listener goes before the explosion, so a
// death signalled during the blast cannot run this again. Deactivating comes last, once the
// position has been used.
void SpiderBombMove::Ondead(bool obj) {
  if (!obj) return;
  StopAllCoroutines();
  Tween::Kill(GetGameObject());
  // The pulse runs on the renderer's object, so killing the bomb's own tweens does not reach it.
  if (bombBoxFlicker) Tween::Kill(bombBoxFlicker->GetGameObject());
  if (botnet && listening_) botnet->IsDead.RemoveListener(Bind<&SpiderBombMove::Ondead>(this));
  listening_ = false;
  TUtilities::SpawmExplosion(explosionSource, botnet, mytrans->Position(), 0, false, false, 1, 0, 1);
  moveAction.Clear();
  GetGameObject()->SetActive(false);
}

void SpiderBombMove::PlaySound(const AudioClipRef& sound, float volume) {
  if (sound && bombSound.size() > 1 && bombSound[1]) bombSound[1]->PlayOneShot(sound, volume);
}

bool SpiderBombMove::CallOperation(std::string_view name, const OperationArg& arg) {
  // OnEnable invokes InitBomb by this name; the two strings must stay equal.
  static const OperationTable<SpiderBombMove> table{{"InitBomb", &SpiderBombMove::InitBomb}};
  return table.Call(this, name, arg) || Component::CallOperation(name, arg);
}
