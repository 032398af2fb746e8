/*
 * Plays the skiff crew's animations and ties each figure to a weak point by its place in the list.
 * Hits, deaths, shots and landings arrive as calls or events and start coroutines that set a
 * trigger, wait and then tidy up. A dead crew member's weak point is switched off after its
 * animation, and a landing switches off all of them.
 */
#include "enemies/boats/SkiffHealth.h"

#include "battle/flow/BotNetwork.h"
#include "config/gen/battle_maps.h"

using VelmorFW::EventDriven::Bind;

void SkiffHealth::Start() {
  EnemyHealth::Start();
  SocketO_BotSpawn.Register(Bind<&SkiffHealth::OnBotSpawn>(this));
  if (bot) bot->Fire.AddListener(Bind<&SkiffHealth::SetFire>(this));
  linkedSkiff_ = true;
}

void SkiffHealth::OnDestroy() {
  EnemyHealth::OnDestroy();
  // A skiff destroyed before Start has registered nothing, so there is nothing to undo.
  if (!linkedSkiff_) return;
  SocketO_BotSpawn.UnRegister();
  if (bot) bot->Fire.RemoveListener(Bind<&SkiffHealth::SetFire>(this));
}

void SkiffHealth::Init(const WeaknessList& weaknesses) {
  EnemyHealth::Init(weaknesses);
  if (getAnimator) Animators = SocketI_GetBotAnimator.Call();
  for (size_t i = 0; i < Animators.size(); ++i) {
    const Ref<Animator>& figure = Animators[i];
    if (!figure) continue;
    // PlayAnim may have switched the figure off in an earlier life.
    figure->SetEnabled(true);
    if (i < EnemyIKHandlings.size() && EnemyIKHandlings[i]) EnemyIKHandlings[i]->SetEnabled(true);
    if (figure->IsActiveAndEnabled()) {
      figure->GetTransform()->SetLocalPosition(Vector3::Zero());
      figure->SetTrigger(idle);
    }
  }
}

// Matches by object name: the third entry, "Crew2", gives 2. A null, unnamed or unknown weak point
// gives -1, which callers take as no figure.
int SkiffHealth::FigureIndex(const Ref<WeakPointAttribute>& weakPoint) const {
  if (!weakPoint || weakPoint->Name.IsNullOrEmpty()) return -1;
  for (size_t i = 0; i < Weaknesses.size(); ++i)
    if (Weaknesses[i] && weakPoint->Name == std::string_view(Weaknesses[i]->GetGameObject()->Name()))
      return static_cast<int>(i);
  return -1;
}

void SkiffHealth::TurnOffWeakPoint(const Ref<WeakPointAttribute>& weakPoint, Vector3 bulletEnd) {
  const int index = FigureIndex(weakPoint);
  if (index < 0) {
    // Weak points that belong to no figure get the base class's handling.
    EnemyHealth::TurnOffWeakPoint(weakPoint, bulletEnd);
    return;
  }
  if (IsActiveAndEnabled()) StartCoroutine(PlayAnim(index, die, weakPoint));
  // Published even when the skiff is inactive and no animation can run.
  SocketO_TurnOffWeakPoint.Publish(index);
}

void SkiffHealth::TurnOnWeakPoint(const Ref<WeakPointAttribute>& weakPoint) {
  EnemyHealth::TurnOnWeakPoint(weakPoint);
  const int index = FigureIndex(weakPoint);
  if (index >= 0 && IsActiveAndEnabled()) StartCoroutine(PlayAnim(index, idle, weakPoint));
}

void SkiffHealth::HitWeakPoint(const Ref<WeakPointAttribute>& weakPoint) {
  const int index = FigureIndex(weakPoint);
  if (index >= 0 && IsActiveAndEnabled()) StartCoroutine(PlayAnim(index, hit, weakPoint));
}

// The weak point is passed by value so that the reference outlives the 2 s wait.
Routine SkiffHealth::PlayAnim(int index, int anim, Ref<WeakPointAttribute> weakPoint) {
  // A figure index past the figures the template holds has no figure to play (the template keeps
  // the lists the same length; a shorter one would otherwise read past its end).
  if (!HasFigure(index)) co_return;
  Ref<Animator> figure = Animators[static_cast<size_t>(index)];
  if (static_cast<size_t>(index) < EnemyIKHandlings.size() && EnemyIKHandlings[static_cast<size_t>(index)])
    EnemyIKHandlings[static_cast<size_t>(index)]->SetEnabled(false);
  figure->SetEnabled(true);
  figure->SetTrigger(anim);
  co_await WaitForSeconds(2);
  // The figure may have been destroyed during the wait, so it is tested again.
  if (disableAnimator && figure && !figure->IsDestroyed()) figure->SetEnabled(false);
  // Only a death goes on to switch off the weak point's object.
  if (anim != die || !weakPoint) co_return;
  for (const Ref<Collider>& c : Weaknesses)
    if (c && weakPoint->Name == std::string_view(c->GetGameObject()->Name()) && c->GetGameObject()->ActiveSelf()) {
      c->GetGameObject()->SetActive(false);
      break;
    }
}

void SkiffHealth::OnBotSpawn(int amount) {
  if (IsActiveAndEnabled()) StartCoroutine(PlayAnimJump(amount));
}

Routine SkiffHealth::PlayAnimJump(int amount) {
  for (const Ref<Animator>& figure : Animators) {
    if (amount <= 0) break;
    // Disabled figures are passed over without using up the amount: for 2 soldiers, the first two
    // enabled figures jump.
    if (!figure || !figure->Enabled()) continue;
    figure->SetTrigger(jump);
    --amount;
  }
  co_await WaitForSeconds(waitTime);
  for (const Ref<Collider>& c : Weaknesses)
    if (c) c->GetGameObject()->SetActive(false);
}

void SkiffHealth::SetFire() {
  if (Animators.empty() || !IsActiveAndEnabled()) return;
  StartCoroutine(PlayAnim(0, fire, Ref<WeakPointAttribute>()));
  // Another shot restarts the countdown, so the first figure goes idle waitTime after the last
  // shot, not in the middle of a burst.
  if (coroutineIdle) StopCoroutine(coroutineIdle);
  coroutineIdle = StartCoroutine(DelayPlayIdle());
}

Routine SkiffHealth::DelayPlayIdle() {
  co_await WaitForSeconds(waitTime);
  if (IsActiveAndEnabled()) StartCoroutine(PlayAnim(0, idle, Ref<WeakPointAttribute>()));
}
