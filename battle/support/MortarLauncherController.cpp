/*
 * Splits the mortar in two: the panel keeps the cooldown, and the controller asks it each frame
 * whether to place the marker and whether it may fire. Start reads the record first, then creates
 * the hidden marker and the panel, and no attack can begin without both. An attack is a coroutine
 * that restarts the cooldown, launches the shells around the marker and holds isAttack until the
 * last shell is about to land. Build assembles a barrel rig and the templates that Start later
 * draws on.
 */
#include "battle/support/MortarLauncherController.h"

#include <string>

#include "battle/enemy/TUtilities.h"
#include "battle/flow/BattleRandom.h"
#include "battle/pool/ObjectPool.h"
#include "battle/projectile/C_RangeDamage.h"
#include "battle/projectile/MortalBullet.h"
#include "battle/projectile/ProjectileTemplates.h"
#include "config/gen/arsenal.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Render.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/Delegate.h"

using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::Delegate;

// ---- the cooldown panel

Ref<MortarLauncer_UI> MortarLauncer_UI::Instance() {
  // Searches the scenes only while no panel is remembered; OnEnable normally fills this in first.
  if (!_Instance) _Instance = FindObjectOfType<MortarLauncer_UI>();
  return _Instance;
}

void MortarLauncer_UI::OnEnable() { _Instance = GetComponent<MortarLauncer_UI>(); }

void MortarLauncer_UI::FadeBorder(float to) {
  if (!boderHighlight) return;
  // Starts from the present alpha, so a fade that reverses another one halfway does not jump.
  Tween::Value(boderHighlight->GetGameObject(), boderHighlight->Alpha(), to, 0.5f,
               Delegate<void(float)>(Bind<&CanvasGroup::SetAlpha>(boderHighlight)));
}

// Clears the flag despite its name. countTime was already put to 0 when the last countdown ended,
// so the next Update counts from the beginning.
void MortarLauncer_UI::SetIsCountingDone() {
  isCountingDone = false;
  FadeBorder(0);
}

void MortarLauncer_UI::Update() {
  // A panel without a fill image never counts, and the mortar then never becomes ready. Once the
  // countdown is done this return also leaves isStartCountdown true, which keeps the marker
  // following the view while the mortar waits for an enemy.
  if (isCountingDone || !fillImage) return;
  // The clamp lets the remaining time end at exactly 0, which the test further down relies on.
  countTime = Mathf::Clamp(countTime + Time::DeltaTime(), 0.0f, cooldownTime);
  // A cooldown of 0 is over at once (and would divide by zero).
  fillImage->SetFillAmount(cooldownTime > 0 ? (cooldownTime - countTime) / cooldownTime : 0);
  const float remaining = cooldownTime - countTime;
  // A cooldown shorter than 4 s has the flag on from its first frame.
  if (remaining >= 4) {
    isStartCountdown = false;
    return;
  }
  isStartCountdown = true;
  // The fraction is dropped: with a cooldown of 10 and 7.5 s counted, 2.5 s remain, the fill is
  // 0.25 and the text reads 2. During the last second it reads 0.
  if (countTimeTxt) countTimeTxt->SetText(std::to_string(static_cast<int>(remaining)));
  if (remaining > 0) return;
  isCountingDone = true;
  countTime = 0;
  if (countTimeTxt) countTimeTxt->SetText("");
  FadeBorder(1);
}

// ---- the mortar

void MortarLauncherController::Start() {
  // Without a record specialAccessoryAttributes stays empty, and Update then does nothing.
  if (Ref<SpecialAccessoryAttributes> a = GetSpecialAccessory()) {
    specialAccessoryAttributes = a;
    mortarLauncherDamage = static_cast<float>(a->PVEDamage);
    cooldownTime = a->CooldownTime;
    bulletSpeed = a->MaxVelocity;
    firingRate = static_cast<float>(a->FiringRate);
    spreadArena = a->SpreadArena;
    fireRange = a->FireRange;
  }
  if (motarLauncherAtkAnimation && !motarLauncherAtkAnimation->GetAttackPositions().empty())
    attackPositions = motarLauncherAtkAnimation->GetAttackPositions();
  Ref<ObjectPool> pool = ObjectPool::Instance();
  if (rangeDamageSource && pool) {
    // One marker is taken from the pool for the mortar's whole use; afterwards it is only moved,
    // shown and hidden.
    rangeDamage = pool->PopFromPool(rangeDamageSource);
    if (rangeDamage) {
      rangeDamage->SetActive(false);
      c_rangeDamage = rangeDamage->GetComponent<C_RangeDamage>();
    }
  }
  Ref<UI_SpecialEquipment> panel = UI_SpecialEquipment::Instance();
  if (panel && mortarLauncher_UI) {
    Ref<GameObject> hud = Instantiate(mortarLauncher_UI, panel->GetTransform());
    mortarLauncerUi = hud->GetComponent<MortarLauncer_UI>();
    // The panel gets the cooldown from the record, so the record has to be read before this.
    if (mortarLauncerUi) mortarLauncerUi->SetCooldownTime(cooldownTime);
  }
  if (Ref<Camera> camera = Camera::Main()) cameraTransform = camera->GetTransform();
  isAttack = false;
}

void MortarLauncherController::ShowMarker(bool on) {
  if (rangeDamage) rangeDamage->SetActive(on);
}

void MortarLauncherController::Update() {
  // With 4 s or more left there is no ray cast and the marker is not touched. That is why, after a
  // shot with such a cooldown, it stays at the target until the attack hides it.
  if (!mortarLauncerUi || !mortarLauncerUi->StartCountdown() || !cameraTransform || !specialAccessoryAttributes) return;
  RaycastHit hit;
  if (!Physics::Raycast(cameraTransform->Position(), cameraTransform->Forward(), hit, fireRange, layerMask)) {
    ShowMarker(false);
    return;
  }
  if (!rangeDamage) return;
  // Left alone when it has not moved (a moved transform costs the next ray cast a physics update).
  if (rangeDamage->GetTransform()->Position() != hit.point) rangeDamage->GetTransform()->SetPosition(hit.point);
  // Shown after the move, so it does not appear for a frame at its old place.
  ShowMarker(true);
  // The enemy search last: it walks every bot.
  if (mortarLauncerUi->GetIsCountingDone() && !isAttack && c_rangeDamage && c_rangeDamage->HaveBotInRange()) {
    // The panel still reports ready until the coroutine restarts the cooldown 0.2 s later; this
    // flag keeps the frames between from starting a second attack.
    isAttack = true;
    if (motarLauncherAtkAnimation) motarLauncherAtkAnimation->ReadyAttackAnimation();
    StartCoroutine(MortalLauncherAttack());
  }
}

Routine MortarLauncherController::MortalLauncherAttack() {
  co_await WaitForSeconds(0.2f);
  if (mortarLauncerUi) mortarLauncerUi->SetIsCountingDone();
  // Quality 4 gives 8 shells; with six launch points they leave from 0 to 5, then 0 and 1.
  const int shells = 2 * Quality();
  BattleStream& random = BattleRandom::Source();
  Ref<ObjectPool> pool = ObjectPool::Instance();
  for (int i = 0; i < shells && !attackPositions.empty() && rangeDamage; ++i) {
    Ref<GameObject> shell = pool && mortarRocketSource ? pool->PopFromPool(mortarRocketSource) : nullptr;
    if (!shell) continue;
    // A template with fewer launch points than shells fires the extra shells from the first ones again.
    const Ref<Transform>& from = attackPositions[static_cast<size_t>(i) % attackPositions.size()];
    if (!from) continue;
    shell->GetTransform()->SetPositionAndRotation(from->Position(), from->Rotation());
    // Each shell draws its own angle and a whole distance of 0, 1 or 2, measured from where the
    // marker is now, not where it was when the attack began.
    const Vector3 landing =
        TUtilities::GetPosAroundTarget(*rangeDamage->GetTransform(), static_cast<float>(random.Range(0, 360)),
                                       static_cast<float>(random.Range(0, 3)), 0);
    const float d = Vector3::Distance(from->Position(), landing);
    // Both offsets grow with the distance, so near and far shots keep the same shape of arc: 40
    // units give 20 and 5.
    const Vector3 control = TUtilities::GetPosBetween2Point(from->Position(), landing, d * 0.5f, d * 0.125f, 0);
    // Holds a time from here on: 36 units at 18 per second take 2 s, and the shell is given 1 / 2
    // = 0.5.
    bulletSpeed = d / bulletSpeedUp;
    if (Ref<MortalBullet> bullet = shell->GetComponent<MortalBullet>()) {
      ShowMuzzleFlash(from);
      bullet->SetAttack(true);
      bullet->SetSpeedUp(1 / bulletSpeed);
      bullet->SetvalueOnEnable(from, landing, control, static_cast<int>(mortarLauncherDamage),
                               static_cast<int>(spreadArena));
    }
  }
  // Used as a number of seconds, despite the name: how long the barrels stay up after the shots.
  co_await WaitForSeconds(firingRate);
  if (motarLauncherAtkAnimation) motarLauncherAtkAnimation->CompleteAttackAnimation();
  // Uses the flight time of the last shell fired: 2 s gives a wait of 1.5 s. Until it is over
  // isAttack blocks a new attack, even if the cooldown has ended.
  co_await WaitForSeconds(bulletSpeed - 0.5f);
  isAttack = false;
  ShowMarker(false);
}

void MortarLauncherController::ShowMuzzleFlash(const Ref<Transform>& muzzle) {
  Ref<ObjectPool> pool = ObjectPool::Instance();
  Ref<GameObject> smoke = pool && muzzleSmoke && muzzle ? pool->PopFromPool(muzzleSmoke) : nullptr;
  // The flash is optional; without a smoke prefab the shell still flies.
  if (!smoke) return;
  smoke->GetTransform()->SetPositionAndRotation(muzzle->Position(), muzzle->Rotation());
  if (Ref<ParticleSystem> particles = smoke->GetComponent<ParticleSystem>()) particles->Play();
}

namespace {
constexpr int kBarrels = 6;

Ref<GameObject> BuildHud() {
  Ref<GameObject> hud = RectTransform::Create("MortarLauncherHud");
  Ref<MortarLauncer_UI> ui = hud->AddComponent<MortarLauncer_UI>();
  ui->fillImage = RectTransform::Create("Fill", hud->GetTransform())->AddComponent<Image>();
  ui->countTimeTxt = RectTransform::Create("Count", hud->GetTransform())->AddComponent<Text>();
  ui->boderHighlight = RectTransform::Create("Border", hud->GetTransform())->AddComponent<CanvasGroup>();
  // Dark at first, because a new panel starts by counting down.
  ui->boderHighlight->SetAlpha(0);
  return hud;
}
}  // namespace

Ref<MortarLauncherController> MortarLauncherController::Build(const Ref<Transform>& parent) {
  ProjectileTemplates::RegisterAll();
  // Registered once, so later mortars reuse the same template.
  if (!Templates::Contains(kHudTemplate)) Templates::Register(kHudTemplate, BuildHud);
  Ref<GameObject> root = GameObject::Create("MortarLauncher", parent);
  root->SetActive(false);
  Ref<MortarLauncherController> mortar = root->AddComponent<MortarLauncherController>();
  Ref<MotarLauncherAtkAnimation> barrels = root->AddComponent<MotarLauncherAtkAnimation>();
  Ref<Transform> mount = GameObject::Create("Mount", root->GetTransform())->GetTransform();
  barrels->mortarParrentTransforms = {mount};
  for (int i = 0; i < kBarrels; ++i) {
    Ref<Transform> barrel = GameObject::Create("Barrel", mount)->GetTransform();
    // Spaces the barrels 0.08 apart from -0.24 to 0.16; the first three go to the left group and
    // the last three to the right.
    barrel->SetLocalPosition({0.08f * static_cast<float>(i - kBarrels / 2), 0, 0});
    (i < kBarrels / 2 ? barrels->mortarChildLeftTransforms : barrels->mortarChildRightTransforms).push_back(barrel);
    Ref<Transform> mouth = GameObject::Create("Mouth", barrel)->GetTransform();
    mouth->SetLocalPosition({0, 0.4f, 0});
    barrels->attackPositions.push_back(mouth);
  }
  mortar->motarLauncherAtkAnimation = barrels;
  mortar->mortarRocketSource = Templates::Get(ProjectileTemplates::kMortarShell);
  mortar->rangeDamageSource = Templates::Get(ProjectileTemplates::kMortarMarker);
  mortar->mortarLauncher_UI = Templates::Get(kHudTemplate);
  return mortar;
}
