/*
 * Drives the menu effects from three sources: per-frame Update methods, coroutines that wait
 * before showing something, and tweens that start their successor on completion. Most state is a
 * reference set on the component, tested before use because the object behind it may be missing or
 * destroyed. Enabling usually starts or resets an effect, so the order of activation and set-up
 * calls matters.
 */
#include "ui/shell/UiEffects.h"

#include <algorithm>

#include "config/helper/ConfigDataHelper.h"
#include "ui/shell/LayoutHelpers.h"

// ---- frame runner ----

void TrailBorder::OnEnable() {
  myRectTrans = GetComponent<RectTransform>();
  if (!imageBorderRectTrans) {
    if (Ref<Transform> parent = GetTransform()->Parent()) imageBorderRectTrans = parent->GetComponent<RectTransform>();
  }
  if (!trail) trail = GetComponent<TrailRenderer>();
  if (trail) trail->SetEnabled(false);
  if (effectObj) effectObj->SetActive(false);
  // SetMove measures the border, so the first run is left to the end of the frame; the effect
  // object stays hidden until the marker stands on its start corner.
  StartCoroutine(DelayedStart());
}

Routine TrailBorder::DelayedStart() {
  co_await WaitForEndOfFrame();
  SetMove(moveState);
  if (effectObj) effectObj->SetActive(true);
}

// Runs one edge and chains the next through the tween's completion. moveState is not written here,
// so enabling the component again starts from the configured edge, not from where the marker
// stopped.
void TrailBorder::SetMove(MoveState state) {
  if (imageBorderRectTrans && myRectTrans) {
    const float w = imageBorderRectTrans->Width(), h = imageBorderRectTrans->Height();
    const float hx = (w - reducePix) / 2, hy = (h - reducePix) / 2;
    // With w = 400, h = 200 and the defaults, hx is 199 and hy is 99: 398 units in 4 s against 198
    // units in 2 s, about 99 units a second on both. A zero height falls back to the vertical time
    // instead of dividing by it.
    const float across = h != 0 ? (w / h) * timeToEndEged : timeToEndEged;
    const Ref<GameObject>& self = GetGameObject();
    // The next edge starts only while this component still exists.
    Ref<TrailBorder> me = GetComponent<TrailBorder>();
    auto next = [me](MoveState s) {
      return [me, s] {
        if (me) me->SetMove(s);
      };
    };
    switch (state) {
      case MoveState::Top:
        myRectTrans->SetAnchoredPosition({hx, hy});
        Tween::MoveLocalX(self, -hx, across).OnComplete(next(MoveState::Left));
        break;
      case MoveState::Left:
        myRectTrans->SetAnchoredPosition({-hx, hy});
        Tween::MoveLocalY(self, -hy, timeToEndEged).OnComplete(next(MoveState::Bottom));
        break;
      case MoveState::Bottom:
        myRectTrans->SetAnchoredPosition({-hx, -hy});
        Tween::MoveLocalX(self, hx, across).OnComplete(next(MoveState::Right));
        break;
      case MoveState::Right:
        myRectTrans->SetAnchoredPosition({hx, -hy});
        Tween::MoveLocalY(self, hy, timeToEndEged).OnComplete(next(MoveState::Top));
        break;
    }
  }
  if (trail) trail->SetEnabled(false);
}

void TrailBorder::OnDisable() {
  if (effectObj) effectObj->SetActive(false);
  // The tween calls SetMove again when it completes, so the chain has to be cut here or the marker
  // would keep running while disabled.
  Tween::Kill(GetGameObject());
}

// ---- row pop-in ----

namespace {
// Takes the group by value because the coroutine outlives the call that started it. The row jumps
// to full alpha after the wait; only its scale is animated.
Routine PopIn(Ref<CanvasGroup> group, float wait, float scaleTime) {
  group->SetAlpha(0);
  group->GetTransform()->SetLocalScale({0.5f, 0.5f, 0.5f});
  co_await WaitForSeconds(wait);
  // The row may have been destroyed during the wait.
  if (!group) co_return;
  group->SetAlpha(1);
  Tween::Scale(group->GetGameObject(), Vector3::One(), scaleTime);
  co_await WaitForNextFrame();
}
}  // namespace

void C_RowEffectStart::OnComponentAwake() {
  CanvasGroup = GetComponent<::CanvasGroup>();
  if (!CanvasGroup) CanvasGroup = GetGameObject()->AddComponent<::CanvasGroup>();
}

void C_RowEffectStart::OnComponentCreate() {
  if (!CanvasGroup) return;
  // The wait grows with the place among the siblings: index 3 waits 3 * 0.05 = 0.15 s.
  StartCoroutine(PopIn(CanvasGroup, timeWait * static_cast<float>(GetTransform()->GetSiblingIndex()), timeScale));
}

void RowEffectStart::Awake() {
  if (!CanvasGroup) CanvasGroup = GetComponentInChildren<::CanvasGroup>(true);
}

void RowEffectStart::Start() {
  const auto ratio = AspectRatio::OfScreen();
  if (ratio == std::pair{16, 9})
    indexDontRun = indexDontRun169;
  else if (ratio == std::pair{4, 3})
    indexDontRun = indexDontRun43;
  const int index = GetTransform()->GetSiblingIndex();
  // With a limit of 4, rows 0 to 3 start after 0, 0.05, 0.10 and 0.15 s, and row 4 is left
  // untouched. Screens of other ratios keep the value set in indexDontRun.
  if (!CanvasGroup || index >= indexDontRun) return;
  StartCoroutine(PopIn(CanvasGroup, timeWait * static_cast<float>(index), timeScale));
}

// ---- star flight and circling ----

void StarMoveOnStarInfo::SetupStartStart(float x, float y, Ref<RectTransform> target, Ref<RectTransform> parent) {
  if (!myTrans) myTrans = GetComponent<RectTransform>();
  if (!myTrans || !target) return;
  myTrans->SetAnchoredPosition({x, y});
  targetTrans = std::move(target);
  // The star keeps its place on screen while moving under the target's parent. startPos must be
  // read after this, so that start and target are in the same coordinates for Update.
  myTrans->SetParent(targetTrans->Parent(), true);
  startPos = myTrans->AnchoredPosition();
  lastParent = std::move(parent);
}

void StarMoveOnStarInfo::Update() {
  if (!targetTrans || !myTrans) return;
  movetime += Time::DeltaTime();
  // Clamping makes a late last frame land exactly on the target. The target's position is read
  // anew each frame, so a moving target is followed.
  const float t = std::clamp(movetime, 0.0f, 1.0f);
  const Vector2 to = targetTrans->AnchoredPosition();
  myTrans->SetAnchoredPosition({startPos.x + (to.x - startPos.x) * t, startPos.y + (to.y - startPos.y) * t});
  if (movetime >= 1) {
    if (lastParent) myTrans->SetParent(lastParent, true);
    targetTrans = nullptr;
    GetGameObject()->SetActive(false);
  }
}

void StarRotate::Update() {
  // The angle is applied per frame, not scaled by time: a value of 1 adds up to 60 a second at 60
  // frames per second.
  if (Target) GetTransform()->RotateAround(Target->GetTransform()->Position(), axis, angle);
}

void Rotate::Update() {
  if (Turret) GetTransform()->RotateAround(Turret->GetTransform()->Position(), axis, angle);
}

// ---- late image, flare, looping fill ----

void AnimatorHelpper::OnEnable() {
  if (!ator) return;
  ator->SetEnabled(false);
  StartCoroutine(ShowLate());
}

Routine AnimatorHelpper::ShowLate() {
  co_await WaitForSeconds(1);
  if (ator) ator->SetEnabled(true);
}

// The method is named by a string, which must stay equal to the entry in the table of
// CallOperation.
void UpgradeFlare::OnEnable() { InvokeRepeating("Follow", 0, 0.001f); }

void UpgradeFlare::Follow() {
  // A half-full bar puts the flare at x = 126.
  if (upgradeFill && flareImage) flareImage->SetAnchoredPosition({upgradeFill->FillAmount() * 252, 0});
}

bool UpgradeFlare::CallOperation(std::string_view name, const OperationArg& arg) {
  static const OperationTable<UpgradeFlare> table{{"Follow", &UpgradeFlare::Follow}};
  return table.Call(this, name, arg) || Component::CallOperation(name, arg);
}

void LoopFillAmout::OnEnable() {
  if (!SetImage) SetEnabled(false);
}

void LoopFillAmout::Update() {
  if (!SetImage || !SetImage->Enabled()) return;
  const float t = countTime + Time::DeltaTime();
  // Passing the end restarts at a full image and drops the excess time. With FillSpeed 5, a
  // countTime of 1 gives a fill of 0.8. FillSpeed must be above zero, as it is the divisor.
  countTime = t > FillSpeed ? 0 : t;
  SetImage->SetFillAmount(1 - countTime / FillSpeed);
}

// ---- input lock and press highlight ----

void LockDuringEffect::Awake() {
  if (Ref<GameObject> obj = GameObject::Find("EventSystem")) eventSystem = obj->GetComponent<EventSystem>();
}

void LockDuringEffect::StartLocking() {
  // Locks are not counted: one StopLocking ends the lock however many times StartLocking was
  // called.
  if (eventSystem) eventSystem->SetEnabled(false);
}

void LockDuringEffect::StopLocking() {
  if (eventSystem) eventSystem->SetEnabled(true);
}

void GraphicAntiAliasing::OnPointerDown(PointerEventData&) {
  if (imageFlash) imageFlash->GetGameObject()->SetActive(true);
}

void GraphicAntiAliasing::OnPointerUp(PointerEventData&) {
  if (imageFlash) imageFlash->GetGameObject()->SetActive(false);
}

// ---- star display ----

void C_StarHelper::OnComponentCreate() {
  const float alpha = ConfigDataHelper::UseStar() ? 1.0f : 0.0f;
  for (const Ref<CanvasGroup>& group : canvasGroups)
    if (group) group->SetAlpha(alpha);
  // The setting is applied once; dropping the references means a later change of it does not reach
  // these groups.
  canvasGroups.clear();
}
