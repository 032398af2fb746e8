/*
 * Fires volleys of rockets from a row of tubes and offers a separate countdown panel that can
 * trigger the same volley. The launcher first waits for a main camera, then creates its charge
 * panel and shows the tubes. Its Update turns a full charge into one FireRocket call, which picks
 * tube and delay for each rocket and spawns it now or through a coroutine. Tube positions are
 * fixed at the moment of firing, but the aim is read from the camera when a rocket actually
 * spawns. The countdown panel keeps its own timer and calls FireRocket directly.
 */
#include "battle/support/StraightBazokaController.h"

#include <algorithm>
#include <cmath>

#include "battle/pool/ObjectPool.h"
#include "battle/projectile/Grenade.h"
#include "battle/support/SpecialAccessoryUI.h"
#include "config/gen/arsenal.h"
#include "config/gen/battle_maps.h"
#include "engine/io/Input.h"
#include "engine/render/Camera.h"
#include "engine/text/Culture.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"

namespace {
// Rounded to the nearest whole number, halves to even.
int32_t RoundEven(float v) { return static_cast<int32_t>(std::nearbyint(v)); }

// The delays are seconds from the volley's start; four slots cap a volley at four rockets.
struct Volley {
  int rockets;
  float delays[4];
};
// The volley of each quality; any other quality fires nothing.
const Volley* VolleyOf(int32_t quality) {
  // Rows are ordered by quality from 1, so a new quality needs both a row and a wider bound below.
  // Quality 3 fires at 0, 0.5 and 1 s; quality 4 fires two at once and two more after 0.5 s.
  static const Volley volleys[] = {{1, {0}}, {2, {0, 0}}, {3, {0, 0.5f, 1}}, {4, {0, 0, 0.5f, 0.5f}}};
  return quality >= 1 && quality <= 4 ? &volleys[quality - 1] : nullptr;
}
}  // namespace

// ---- the tubes

void StraightBazokaLaunchPos::OnEnable() {
  countLaunch = 0;
  BasePos.clear();
  // A null tube still gets an entry, which keeps BasePos and LaunchPositions matched by index.
  for (const Ref<Transform>& tube : LaunchPositions) BasePos.push_back(tube ? tube->LocalPosition() : Vector3());
}

Ref<Transform> StraightBazokaLaunchPos::FireRocketOn() {
  if (LaunchPositions.empty()) return GetTransform();
  // Turns wrap around: with three tubes, shots 0, 1, 2, 3 use tubes 0, 1, 2, 0. A null tube uses
  // up its turn and the component's own transform stands in.
  const size_t k = static_cast<size_t>(countLaunch) % LaunchPositions.size();
  ++countLaunch;
  const Ref<Transform>& tube = LaunchPositions[k];
  if (!tube) return GetTransform();
  const Vector3 home = k < BasePos.size() ? BasePos[k] : tube->LocalPosition();
  // The old slide is stopped and the recoil measured from the stored home, not from where the tube
  // is now. Otherwise a tube fired again in mid-slide would settle further back with each shot.
  Tween::Kill(tube->GetGameObject());
  tube->SetLocalPosition(home - Vector3(0, 0, 1));
  Tween::MoveLocal(tube->GetGameObject(), home, reloadTime);
  return tube;
}

// ---- the launcher

void StraightBazokaController::Init() { GetMainCam(); }

// Retries every 0.1 s until a main camera exists; the rest runs after that, so the panel is
// created once the camera is known.
void StraightBazokaController::GetMainCam() {
  if (!MainCamTrans)
    if (Ref<Camera> camera = Camera::Main()) MainCamTrans = camera->GetTransform();
  if (!MainCamTrans) {
    Invoke("GetMainCam", 0.1f);
    return;
  }
  Ref<UI_SpecialEquipment> panel = UI_SpecialEquipment::Instance();
  if (panel && ui_Source) {
    Ref<GameObject> hud = Instantiate(ui_Source->GetGameObject(), panel->GetTransform());
    specialAccessoryUI = hud->GetComponent<SpecialAccessoryUI>();
    // The record is read inside this block, so without a panel or its source the tubes stay hidden
    // too.
    specialAccessoryAttributes = GetSpecialAccessory();
    if (specialAccessoryUI && specialAccessoryAttributes && !panel->GetShootButtonTransform().empty()) {
      specialAccessoryUI->SetParameterUI(specialAccessoryAttributes->DelayTime, Quality(),
                                         specialAccessoryAttributes->HoldFireTime);
      specialAccessoryUI->TurnOnSpecialAccessoryChargeUI(panel->GetShootButtonTransform());
      specialAccessoryUI->SetCanvasGroupOnHaveSpecialAccessory();
    }
  }
  // Without a record the tubes stay hidden.
  if (straightBazokaLaunchPos && specialAccessoryAttributes) straightBazokaLaunchPos->GetGameObject()->SetActive(true);
}

void StraightBazokaController::Update() {
  if (!specialAccessoryUI || !specialAccessoryUI->GetCanAttack()) return;
  // Cleared before firing, so one full charge gives one volley, even if FireRocket finds nothing
  // to fire.
  specialAccessoryUI->SetCanAttack(false);
  FireRocket();
}

void StraightBazokaController::FireRocket() {
  if (!straightBazokaLaunchPos || !accessoryAttributes) return;
  const Volley* volley = VolleyOf(Quality());
  if (!volley) return;
  // All in this frame: a rocket that leaves later still counts now, from where its tube is now.
  for (int i = 0; i < volley->rockets; ++i) {
    // FireRocketOn has already pulled the tube back, so the rocket starts from the recoiled
    // position, one unit behind home.
    SpawnRocket(straightBazokaLaunchPos->FireRocketOn(), volley->delays[i]);
    if (specialAccessoryUI) specialAccessoryUI->UpdateCurrentBullet();
  }
}

// Passes on a position rather than the transform, so a delayed rocket is not shifted by the tube
// sliding home in the meantime.
void StraightBazokaController::SpawnRocket(const Ref<Transform>& launchPos, float delay) {
  const Vector3 from = launchPos->Position();
  if (delay <= 0) {
    SpawnRocketNomal(from);
  } else {
    StartCoroutine(SpawnRocketLater(from, delay));
  }
}

Routine StraightBazokaController::SpawnRocketLater(Vector3 from, float delay) {
  co_await WaitForSeconds(delay);
  SpawnRocketNomal(from);
}

void StraightBazokaController::SpawnRocketNomal(Vector3 from) {
  Ref<ObjectPool> pool = ObjectPool::Instance();
  Ref<GameObject> copy = pool && rocketSource ? pool->PopFromPool(rocketSource) : nullptr;
  if (!copy) return;
  Ref<GravityRocket> rocket = copy->GetComponent<GravityRocket>();
  // A copy that cannot be aimed is switched off so that it does not stay in the scene.
  if (!rocket || !MainCamTrans) {
    copy->SetActive(false);
    return;
  }
  // Read at spawn time, so a rocket delayed by 0.5 s follows where the view points by then.
  const Vector3 aim = MainCamTrans->Position() + MainCamTrans->Forward() * 10000;
  copy->GetTransform()->SetPosition(from);
  Ref<SpecialAccessoryAttributes> a = accessoryAttributes;
  if (!a) {
    copy->GetTransform()->LookAt(aim + Vector3::Up() * 1500);
    // The fallback stands for a record with TargetAngleY 15, since 15 * 100 is the same lift of
    // 1500.
    rocket->SetupRocket(aim, 60, 200, 6);
    return;
  }
  // Position is set first because LookAt depends on it. The nose points above the aim: a lift of
  // 1500 over 10000 is about 8.5 degrees for a level view. SetupRocket gets the unlifted aim.
  copy->GetTransform()->LookAt(aim + Vector3::Up() * (a->TargetAngleY * 100));
  float damage = 0, radius = 0;
  if (a->ammoAttribute && a->ammoAttribute->RadiusDamageAreas && !a->ammoAttribute->RadiusDamageAreas->empty()) {
    // Just the first damage area counts; without one, damage and radius stay 0.
    damage = a->ammoAttribute->RadiusDamageAreas->front()->PVEDamage;
    radius = a->ammoAttribute->RadiusDamageAreas->front()->Radius;
  }
  // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
  rocket->SetupRocket(aim, a->MaxVelocity, RoundEven(damage), RoundEven(radius));
}

bool StraightBazokaController::CallOperation(std::string_view name, const OperationArg& arg) {
  // Maps the name that GetMainCam passes to Invoke onto the method, so the two spellings must stay
  // the same. Unknown names go on to the base class.
  static const OperationTable<StraightBazokaController> table{{"GetMainCam", &StraightBazokaController::GetMainCam}};
  return table.Call(this, name, arg) || SpecialAccessoryBase::CallOperation(name, arg);
}

// ---- the countdown-and-fire panel

void StraightBazokaUI::Reset() {
  // Leaves CurrentDelay alone; Setup and SetFire set it themselves before calling this.
  BlinkButtonValue = 0;
  if (Button_ButtonFire) Button_ButtonFire->GetGameObject()->SetActive(false);
  if (Image_ButtonFire) Image_ButtonFire->color = Color::White();
  CountHoldTime = 0;
  if (Text_IconTime) Text_IconTime->SetText("");
  if (Image_IconFiller) Image_IconFiller->SetFillAmount(1);
}

void StraightBazokaUI::Setup(const Ref<StraightBazokaController>& launcher, float delayTime, float HoldTime) {
  MaxDelay = CurrentDelay = delayTime;
  HoldTimeToFire = HoldTime;
  straightBazoka = launcher;
  Reset();
  // The flag keeps a repeated Setup from adding a second listener, which would fire two volleys
  // per click.
  if (Button_ButtonFire && !bound_) {
    Button_ButtonFire->onClick.AddListener(
        UiCall<>::Bind<&StraightBazokaUI::SetFire>(GetComponent<StraightBazokaUI>()));
    bound_ = true;
  }
}

// Removes the listener with the same binding Setup added. Setup is the place that binds, so a
// panel enabled again needs another Setup call to react to clicks.
void StraightBazokaUI::OnDisable() {
  if (Button_ButtonFire && bound_)
    Button_ButtonFire->onClick.RemoveListener(
        UiCall<>::Bind<&StraightBazokaUI::SetFire>(GetComponent<StraightBazokaUI>()));
  bound_ = false;
}

void StraightBazokaUI::SetFire() {
  // Restarting the countdown first means the hold branch in Update is closed from the next frame
  // on.
  CurrentDelay = MaxDelay;
  Reset();
  if (straightBazoka) straightBazoka->FireRocket();
}

void StraightBazokaUI::GetBlinkValue() {
  BlinkButtonValue += Time::DeltaTime() * BlinkSpeed * static_cast<float>(blinkDir);
  blinkcount += 1;
  // The range is checked on every sixth call. At 0.05 per call the value climbs from 0 to 1.2 and
  // is set to -1; six calls later it is -0.7 and is set to 1, then 1.3 and back to -1. As Update
  // clamps it to 0..1, the colour then switches between the two ends every six frames.
  if (blinkcount > 5) {
    if (BlinkButtonValue < 0) {
      BlinkButtonValue = 1;
    } else if (BlinkButtonValue > 1) {
      BlinkButtonValue = -1;
    }
    blinkcount = 0;
  }
}

void StraightBazokaUI::Update() {
  CurrentDelay -= Time::DeltaTime();
  // With 5 of 20 seconds left the filler shows 0.25. The lower bound matters because CurrentDelay
  // keeps falling below 0 while the panel waits.
  if (Image_IconFiller) Image_IconFiller->SetFillAmount(MaxDelay > 0 ? std::max(0.0f, CurrentDelay / MaxDelay) : 0);
  if (CurrentDelay <= 3 && Button_ButtonFire) Button_ButtonFire->GetGameObject()->SetActive(true);
  if (CurrentDelay <= 0) {
    if (Text_IconTime) Text_IconTime->SetText("");
    GetBlinkValue();
    if (Image_ButtonFire)
      Image_ButtonFire->color = Color::Lerp(ColorsBlink[0], ColorsBlink[1], Mathf::Clamp01(BlinkButtonValue));
    if (Input::GetButton("Fire")) {
      CountHoldTime += Time::DeltaTime();
      if (CountHoldTime >= HoldTimeToFire) SetFire();
    } else {
      // Releasing the button drops the time gathered so far, so the hold must be unbroken.
      CountHoldTime = 0;
    }
  } else if (CurrentDelay <= 3) {
    if (Text_IconTime) Text_IconTime->SetText(NumberFormat::Format(static_cast<double>(CurrentDelay), "F1"));
  } else if (Text_IconTime) {
    Text_IconTime->SetText("");
  }
}
